/*
 * Exercises a static task queue that runs its actions only inside Tick, with delays and intervals
 * in milliseconds. The queue belongs to the whole process, so the fixture resets it before and
 * after each test and freezes the host clock's own step. The first Tick starts the stopwatch, so
 * tests that measure time call it once before they move the clock with TickAfter. Results are read
 * from counters and lists that the actions capture by reference.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/TimeTaskManager.h"
#include "engine/testing/TestHost.h"

namespace {

using Client::TimeTaskManager;

class TimeTaskTest : public ::testing::Test {
 protected:
  TimeTaskTest() {
    host_.clock().set_frameStep(0);  // only the test moves the clocks
    TimeTaskManager::Reset();
  }
  ~TimeTaskTest() override { TimeTaskManager::Reset(); }
  void TickAfter(int64_t ms) {
    host_.clock().Advance(static_cast<double>(ms) / 1000.0);
    TimeTaskManager::Tick();
  }
  engine::TestHost host_;
};

TEST_F(TimeTaskTest, RepeatingTaskRunsOnTheNextTickAndThenEverySecond) {
  int runs = 0;
  TimeTaskManager::AddTimer(0, 1000, [&] { ++runs; });
  TimeTaskManager::Tick();  // starts the stopwatch
  EXPECT_EQ(runs, 1);
  TickAfter(999);
  EXPECT_EQ(runs, 1);
  // 999 + 1 brings the tick to exactly 1000, which already counts as due.
  TickAfter(1);
  EXPECT_EQ(runs, 2);
  TickAfter(1000);
  EXPECT_EQ(runs, 3);
}

TEST_F(TimeTaskTest, ATenSecondGapRunsTheTaskTenTimesOnTheNextTick) {
  int runs = 0;
  TimeTaskManager::AddTimer(0, 1000, [&] { ++runs; });
  TimeTaskManager::Tick();
  ASSERT_EQ(runs, 1);
  TickAfter(10000);  // the app in the background
  // The runs due at 1000, 2000 and so on up to 10000 are all made up in one Tick: 1 + 10 = 11. The
  // next is due at 11000, so 16 ms more add nothing.
  EXPECT_EQ(runs, 11);
  TickAfter(16);
  EXPECT_EQ(runs, 11);
}

TEST_F(TimeTaskTest, IdsCountUpAndOneShotTasksRunOnce) {
  uint32_t a = TimeTaskManager::AddTimer(0, 0, [] {});
  uint32_t b = TimeTaskManager::AddTimer(0, 0, [] {});
  EXPECT_EQ(b, a + 1);
  int runs = 0;
  // An interval of 0 makes a one-shot task, which leaves the queue once it has run.
  uint32_t once = TimeTaskManager::AddTimer(50, 0, [&] { ++runs; });
  TimeTaskManager::Tick();
  TickAfter(50);
  TickAfter(1000);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(TimeTaskManager::TaskCount(), 0u);
  TimeTaskManager::DelTimer(once);  // already gone: nothing happens
  EXPECT_EQ(TimeTaskManager::TaskCount(), 0u);
}

TEST_F(TimeTaskTest, OnlyTheHeadIsTested) {
  std::vector<std::string> order;
  TimeTaskManager::AddTimer(5000, 0, [&] { order.push_back("A"); });
  // B is due at 1000 but queued behind A, due at 5000. The queue is not sorted by due time, so A
  // holds B back at 3000 and both run at 5000.
  TimeTaskManager::AddTimer(1000, 0, [&] { order.push_back("B"); });
  TimeTaskManager::Tick();
  TickAfter(3000);
  EXPECT_TRUE(order.empty());
  TickAfter(2000);
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
}

TEST_F(TimeTaskTest, DelTimerKeepsTheOrderOfTheOthers) {
  std::vector<int> order;
  TimeTaskManager::AddTimer(0, 0, [&] { order.push_back(1); });
  uint32_t middle = TimeTaskManager::AddTimer(0, 0, [&] { order.push_back(2); });
  TimeTaskManager::AddTimer(0, 0, [&] { order.push_back(3); });
  TimeTaskManager::DelTimer(987654);
  EXPECT_EQ(TimeTaskManager::TaskCount(), 3u);
  TimeTaskManager::DelTimer(middle);
  TimeTaskManager::Tick();
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST_F(TimeTaskTest, AnActionMayRemoveItselfAndAddTasks) {
  int runs = 0, added = 0;
  uint32_t id = 0;
  // The action captures id by reference because AddTimer returns the id only after the lambda is
  // built. It is set by the time Tick runs the action.
  id = TimeTaskManager::AddTimer(0, 1000, [&] {
    ++runs;
    TimeTaskManager::DelTimer(id);
    TimeTaskManager::AddTimer(0, 0, [&] { ++added; });
  });
  TimeTaskManager::Tick();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(added, 1);  // queued behind, due, run in the same tick
  TickAfter(5000);
  EXPECT_EQ(runs, 1);
}

TEST_F(TimeTaskTest, AThrowingActionLeavesTickAndTheRestWaits) {
  int later = 0;
  TimeTaskManager::AddTimer(0, 0, [] { throw std::runtime_error("task failed"); });
  TimeTaskManager::AddTimer(0, 0, [&] { ++later; });
  EXPECT_THROW(TimeTaskManager::Tick(), std::runtime_error);
  EXPECT_EQ(later, 0);
  // The failed task is already out of the queue, so this second Tick reaches the next task instead
  // of throwing again.
  TimeTaskManager::Tick();
  EXPECT_EQ(later, 1);
  // A null action is accepted here and fails only when Tick calls it.
  TimeTaskManager::AddTimer(0, 0, nullptr);
  EXPECT_THROW(TimeTaskManager::Tick(), std::bad_function_call);
  EXPECT_EQ(TimeTaskManager::TaskCount(), 0u);
}

TEST_F(TimeTaskTest, SettingTheDeviceClockCountsAsNoTime) {
  int runs = 0;
  TimeTaskManager::AddTimer(0, 1000, [&] { ++runs; });
  TimeTaskManager::Tick();
  ASSERT_EQ(runs, 1);
  for (int64_t warp : {int64_t{3600000}, int64_t{-60000}}) {
    host_.WarpWallClock(warp);
    TimeTaskManager::Tick();
  }
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(TimeTaskManager::CurrentTick(), 0u);
  TickAfter(1000);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(TimeTaskManager::CurrentTick(), 1000u);
}

TEST_F(TimeTaskTest, DueTimesStayOrderedAcrossTheThirtyTwoBitWrap) {
  // The start is 4294966795. The late task is due at 4294968795, which would be 1499 if cut to 32
  // bits and so look long overdue.
  const uint64_t nearWrap = 0xFFFFFFFFull - 500;  // about 49.7 days of run time
  TimeTaskManager::Reset(nearWrap);
  int repeating = 0, late = 0;
  TimeTaskManager::AddTimer(0, 1000, [&] { ++repeating; });
  TimeTaskManager::Tick();
  EXPECT_EQ(repeating, 1);
  uint32_t lateId = TimeTaskManager::AddTimer(2000, 0, [&] { ++late; });
  (void)lateId;
  TickAfter(1000);  // the tick passes 2^32
  EXPECT_GT(TimeTaskManager::CurrentTick(), 0xFFFFFFFFull);
  EXPECT_EQ(repeating, 2);
  EXPECT_EQ(late, 0);  // not due at once although its 32-bit due time wrapped
  TickAfter(1000);
  EXPECT_EQ(repeating, 3);
  EXPECT_EQ(late, 1);
}

TEST_F(TimeTaskTest, TasksAddedFromSeveralThreadsAllRun) {
  std::atomic<int> runs{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 250; ++i) TimeTaskManager::AddTimer(0, 0, [&] { ++runs; });
    });
  for (auto& th : threads) th.join();
  // All actions run here on the test's thread, after the joins. An add lost between the threads
  // would leave the count below 4 * 250.
  TimeTaskManager::Tick();
  EXPECT_EQ(runs.load(), 1000);
}

}  // namespace
