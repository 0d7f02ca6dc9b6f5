#pragma once
// Frames of a headless host, each followed by a short real sleep (a peer
// answers in real time), until pred holds or realSeconds of real time pass.
// True as soon as pred holds (it is checked before the first frame).

#include <chrono>
#include <functional>
#include <thread>

#include "engine/testing/TestHost.h"

namespace Client::test {

inline bool PumpHostUntil(engine::TestHost& host, const std::function<bool()>& pred, double realSeconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    host.Step(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace Client::test
