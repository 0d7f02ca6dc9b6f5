#pragma once
// Frames of a headless host, each followed by a short real sleep (a peer
// answers in real time), until pred holds or realSeconds of real time pass.
// True as soon as pred holds (it is checked before the first frame).

#include <chrono>
#include <functional>
#include <thread>

#include "engine/scene/Clock.h"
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

// The same with the host's clock standing still: the frames let the answers in
// while no game time passes, so the timers and tweens a test counts do not move
// by however long the peer took to answer on a loaded machine.
inline bool PumpHostUntilClockStill(engine::TestHost& host, const std::function<bool()>& pred, double realSeconds) {
  struct StillClock {
    engine::ManualClock& clock;
    const double step = clock.frameStep();
    explicit StillClock(engine::ManualClock& c) : clock(c) { clock.set_frameStep(0); }
    ~StillClock() { clock.set_frameStep(step); }
  } still(host.clock());
  return PumpHostUntil(host, pred, realSeconds);
}

}  // namespace Client::test
