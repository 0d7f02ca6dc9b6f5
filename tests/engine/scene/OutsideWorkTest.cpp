#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/scene/Engine.h"
#include "engine/scene/OutsideWork.h"
#include "engine/testing/TestHost.h"

using namespace engine;

namespace {
double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

// A headless loop between frames: it waits for a worker's posted outcome, not longer,
// and not at all when no work is open or an outcome is already posted.
TEST(OutsideWork, TheLoopWaitsForTheOutcomeOfOpenWork) {
  TestHost host;
  Engine& eng = host.engine();
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(OutsideWork::Wait(5.0));
  EXPECT_LT(SecondsSince(start), 1.0);

  std::atomic<bool> answered{false};
  std::thread worker([work = OutsideWork::Open(), &answered]() mutable {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    Engine::PostToCurrent([&answered] { answered = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));  // still open after its post
  });
  EXPECT_EQ(OutsideWork::openCount(), 1);
  start = std::chrono::steady_clock::now();
  EXPECT_TRUE(OutsideWork::Wait(5.0));
  const double waited = SecondsSince(start);
  EXPECT_GE(waited, 0.1);
  EXPECT_LT(waited, 1.5);  // woken by the post, not by the end of the work
  EXPECT_FALSE(answered);
  host.Step();
  EXPECT_TRUE(answered);
  // The work is still open and nothing new is posted: the next wait lasts until the work ends.
  EXPECT_TRUE(OutsideWork::Wait(5.0));
  worker.join();
  EXPECT_EQ(OutsideWork::openCount(), 0);

  // The main thread's own posts run at the next frame anyway: they do not end a wait.
  eng.Post([] {});
  OutsideWork::Ticket held = OutsideWork::Open();
  start = std::chrono::steady_clock::now();
  EXPECT_FALSE(OutsideWork::Wait(0.2));
  EXPECT_GE(SecondsSince(start), 0.15);
}

// Work that never ends (a request without a time-out) holds the loop once; later waits
// return at once until some work opens or ends.
TEST(OutsideWork, WorkThatMadeAWaitGiveUpIsNotWaitedForAgain) {
  TestHost host;
  OutsideWork::Ticket hanging = OutsideWork::Open();
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(OutsideWork::Wait(0.2));
  EXPECT_GE(SecondsSince(start), 0.15);
  start = std::chrono::steady_clock::now();
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(OutsideWork::Wait(0.2));
  EXPECT_LT(SecondsSince(start), 1.0);  // ten waits of 0.2 s would take 2 s

  // New work is waited for again, until it ends (`hanging` stays open).
  OutsideWork::Ticket next = OutsideWork::Open();
  std::thread ender([&next] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    next.Close();
  });
  start = std::chrono::steady_clock::now();
  EXPECT_TRUE(OutsideWork::Wait(10.0));
  EXPECT_GE(SecondsSince(start), 0.05);
  EXPECT_LT(SecondsSince(start), 5.0);
  ender.join();
  hanging.Close();
  EXPECT_TRUE(OutsideWork::Wait(5.0));
  EXPECT_EQ(OutsideWork::openCount(), 0);
}
