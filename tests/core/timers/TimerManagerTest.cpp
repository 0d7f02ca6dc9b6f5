/*
 * Tests time lines held by a manager that is updated once per frame of 0.25 s, so four frames make
 * one second. A line follows game time or real time, truncates its position to whole seconds or
 * milliseconds, and calls its callbacks at interval marks and at its end. An ended line stays in
 * the manager's list until the next Update drops it. The manager comes from a registry, which has
 * to be initialised before the fixture can fetch it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/TimerManager.h"
#include "engine/scene/Time.h"
#include "engine/testing/TestHost.h"
#include "startup/SingleManager.h"

namespace {

// Frames of 0.25 s (exact in single precision); each frame the manager is
// stepped as the main loop does.
class TimerTest : public ::testing::Test {
 protected:
  TimerTest() : host_(Options()) {
    SingleManager::Singleton().Init("");
    tm_ = TimerManager::Singleton();
  }
  // Static, because the constructor calls it to build host_, before the members exist.
  static engine::TestHostOptions Options() {
    engine::TestHostOptions o;
    o.frameStep = 0.25;
    return o;
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // The clock moves before the manager reads it, so a single Frame already counts as 0.25 s.
      host_.Step();
      tm_->Update();
    }
  }
  bool Registered(const std::shared_ptr<TimeLine>& line) const {
    for (auto& l : tm_->timeLines())
      if (l == line) return true;
    return false;
  }

  engine::TestHost host_;
  TimerManager* tm_ = nullptr;
};

TEST_F(TimerTest, SingletonComesFromTheRegistryAndASecondInitEmptiesIt) {
  ASSERT_NE(tm_, nullptr);
  EXPECT_EQ(tm_, SingleManager::Singleton().GetTimeManager());
  EXPECT_NE(SingleManager::Singleton().GetGameConfig(), nullptr);
  int calls = 0;
  TimerManager::Register(10, [&](TimeLine&) { ++calls; }, false);
  EXPECT_EQ(tm_->timeLines().size(), 1u);
  RAssetMap* map = &RAssetMap::Singleton();
  // The second Init empties the list without calling the line's callback. The manager object
  // itself stays, so the tm_ pointer remains valid.
  SingleManager::Singleton().Init("Mirvex");
  EXPECT_EQ(TimerManager::Singleton(), tm_);
  EXPECT_TRUE(tm_->timeLines().empty());
  EXPECT_EQ(calls, 0);
  // The registry holds the one asset map, and keeps it across initialisations.
  EXPECT_EQ(map, &SingleManager::Singleton().GetRAssetMap());
  EXPECT_EQ(&RAssetMap::Singleton(), map);
}

// One row of the table: which clock and unit the line uses, the host's time scale, how many 0.25 s
// frames to run, and the start and expected positions in the line's own unit.
struct PositionCase {
  const char* name;
  bool useRealTime;
  bool useMillisecond;
  float timeScale;
  int frames;
  int64_t start;
  int64_t expected;
};

TEST_F(TimerTest, PositionFollowsTheLinesClockAndUnit) {
  const PositionCase cases[] = {
      {"game seconds truncate", false, false, 1.0f, 7, 0, 1},        // 1.75 s
      {"game milliseconds", false, true, 1.0f, 7, 0, 1750},
      {"game time scaled x2", false, true, 2.0f, 3, 0, 1500},
      {"game time stopped", false, false, 0.0f, 8, 0, 0},
      {"real time ignores the scale", true, false, 0.0f, 8, 0, 2},
      {"real milliseconds", true, true, 3.0f, 5, 0, 1250},
      {"start value added", false, false, 1.0f, 8, 5, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TimerManager::Clear();
    host_.SetTimeScale(c.timeScale);
    // The length of 1000000 is far beyond each expected position, so no line ends during its row.
    // For the scaled row, 3 frames * 0.25 s * 2 = 1.5 s, which gives 1500.
    auto line = TimerManager::Register(0, c.start, 0, 1000000, c.useRealTime, c.useMillisecond, nullptr);
    Frame(c.frames);
    EXPECT_EQ(line->CurrentDate(), c.expected);
  }
}

TEST_F(TimerTest, MillisecondsAreTruncatedInSinglePrecision) {
  // With a step of 0, Frame only runs Update and Advance alone moves the time. 1.2345 s is 1234.5
  // ms, cut to 1234.
  host_.clock().set_frameStep(0);
  auto line = TimerManager::Register(0, 100, 0, 1000000, true, true, nullptr);
  host_.clock().Advance(1.2345);
  Frame();
  EXPECT_EQ(line->CurrentDate(), 100 + 1234);
}

TEST_F(TimerTest, IntervalMarksAndEndCallOverTenSeconds) {
  std::vector<int64_t> seen;
  auto line = TimerManager::Register(10, [&](TimeLine& l) { seen.push_back(l.CurrentDate()); }, false);
  // Setting an interval calls the callback at once, which is why position 0 is seen before any
  // frame has run.
  line->set_CallbackInterval(1);
  ASSERT_EQ(seen, std::vector<int64_t>{0});
  Frame(4 * 10);
  // The mark at 10 falls on the end of the line, yet 10 appears once: the two reasons to call are
  // not added up.
  EXPECT_EQ(seen, (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_TRUE(line->IsEnd());
  EXPECT_EQ(line->Countdown(), 0);
  EXPECT_EQ(line->Clockwise(), 10);
  EXPECT_TRUE(Registered(line));
  Frame();
  EXPECT_FALSE(Registered(line));
  EXPECT_EQ(seen.size(), 11u);
}

TEST_F(TimerTest, CountdownAndClockwiseBeforeTheEnd) {
  auto line = TimerManager::Register(0, 0, 2, 10, false, false, nullptr);
  Frame(4 * 5);  // position 5 in a range 2..12
  // Countdown is measured to the end of the range, 12 - 5 = 7, and Clockwise from its beginning, 5
  // - 2 = 3.
  EXPECT_EQ(line->Countdown(), 7);
  EXPECT_EQ(line->Clockwise(), 3);
}

TEST_F(TimerTest, ALongFrameCatchesUpOneMarkPerFrame) {
  int calls = 0;
  auto line = TimerManager::Register(100, [&](TimeLine&) { ++calls; }, false);
  line->set_CallbackInterval(1);
  // Discards the call that set_CallbackInterval has just made, so that only marks are counted.
  calls = 0;
  host_.SetTimeScale(14.0f);  // one frame of 3.5 s of game time
  Frame();
  EXPECT_EQ(line->CurrentDate(), 3);
  EXPECT_EQ(calls, 1);
  // The position is held at 3 while marks 2 and 3 are still owed. Each of the next two updates
  // delivers one, and the third finds nothing left.
  host_.SetTimeScale(0.0f);
  Frame();
  EXPECT_EQ(calls, 2);
  Frame();
  EXPECT_EQ(calls, 3);
  Frame();
  EXPECT_EQ(calls, 3);
}

TEST_F(TimerTest, PausedLevelClockStandsStillUntilResumed) {
  int calls = 0;
  auto line = TimerManager::Register(999999999, [&](TimeLine&) { ++calls; }, false);
  line->set_CallbackInterval(1);
  line->Pause();
  EXPECT_EQ(calls, 1);
  Frame(4 * 5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(line->CurrentDate(), 0);
  line->Resume();
  // Three running seconds bring marks 1, 2 and 3, on top of the call made when the interval was
  // set: 4 in all.
  Frame(4 * 3);
  EXPECT_EQ(line->CurrentDate(), 3);
  EXPECT_EQ(calls, 4);
  line->Pause();
  Frame(4 * 2);
  EXPECT_EQ(line->CurrentDate(), 3);
  line->Resume();
  // Only running frames count: 12 before the second pause plus 2 now make 3.5 s, and 2 more make
  // 4.0 s.
  Frame(2);
  EXPECT_EQ(line->CurrentDate(), 3);  // 3.5 s run while not paused
  Frame(2);
  EXPECT_EQ(line->CurrentDate(), 4);
}

TEST_F(TimerTest, ResetAfterTheEndRestartsWithoutASecondEndCall) {
  int calls = 0;
  auto line = TimerManager::Register(0, 0, 0, 2, false, false, [&](TimeLine&) { ++calls; });
  Frame(8);
  EXPECT_EQ(calls, 1);  // the end call
  Frame();
  EXPECT_FALSE(Registered(line));
  line->Reset();
  EXPECT_EQ(calls, 2);  // Reset's own call
  EXPECT_EQ(line->CurrentDate(), 0);
  // The manager dropped the line after its end, and Reset does not put it back, so it has to be
  // registered again.
  TimerManager::Register(line);
  Frame(4 * 3);
  // Three seconds pass, but the position stops at the end value 2.
  EXPECT_EQ(line->CurrentDate(), 2);
  EXPECT_EQ(calls, 2);
}

TEST_F(TimerTest, UnRegisterDropsWithoutEndCallAlsoFromInsideACallback) {
  int endCalls = 0, aCalls = 0;
  auto target = TimerManager::Register(1, [&](TimeLine&) { ++endCalls; }, false);
  auto a = TimerManager::Register(100, [&](TimeLine& self) {
    ++aCalls;
    TimerManager::UnRegister(target);
    // The callback receives only a reference to its line, hence the overload that takes a pointer.
    // The local variable a still shares ownership, so the line outlives the call that removes it.
    TimerManager::UnRegister(&self);
  }, false);
  a->set_CallbackInterval(1);  // the first call unregisters both
  EXPECT_EQ(aCalls, 1);
  Frame(4 * 3);
  EXPECT_EQ(endCalls, 0);
  EXPECT_EQ(aCalls, 1);
  EXPECT_TRUE(tm_->timeLines().empty());
  // Unknown lines and ids are ignored.
  TimerManager::UnRegister(uint64_t{12345});
  TimerManager::UnRegister(std::shared_ptr<TimeLine>());
}

TEST_F(TimerTest, LinesRegisteredByACallbackStartNextFrame) {
  std::shared_ptr<TimeLine> child;
  int childCalls = 0;
  auto parent = TimerManager::Register(0, 0, 0, 1, false, false, [&](TimeLine&) {
    // A duration of 0 is over as soon as the line is first updated. The child's count of 0 after
    // this frame shows that the running Update does not reach lines added during it.
    child = TimerManager::Register(0, 0, 0, 0, false, false, [&](TimeLine&) { ++childCalls; });
  });
  Frame(4);  // the parent ends and registers the child
  ASSERT_TRUE(child);
  EXPECT_EQ(childCalls, 0);
  Frame();
  EXPECT_EQ(childCalls, 1);
}

TEST_F(TimerTest, RegisterWithAKnownIdGivesTheExistingLine) {
  auto first = TimerManager::Register(42, 0, 0, 10, false, false, nullptr);
  // The known id decides alone. The other arguments are ignored, so the duration stays 10 and not
  // 99.
  auto again = TimerManager::Register(42, 5, 5, 99, true, true, nullptr);
  EXPECT_EQ(first, again);
  EXPECT_EQ(tm_->timeLines().size(), 1u);
  EXPECT_EQ(again->Duration(), 10);
  EXPECT_EQ(TimerManager::GetTimerLine(42), first);
  EXPECT_EQ(TimerManager::GetTimerLine(43), nullptr);
  // An id of 0 asks for a new one, which is never 0 itself.
  auto fresh = TimerManager::Register(0, 0, 0, 10, false, false, nullptr);
  EXPECT_NE(fresh->LineId(), 0u);
  EXPECT_NE(fresh->LineId(), TimerManager::Register(5, nullptr, false)->LineId());
}

TEST_F(TimerTest, RegisterFormsFillTheirDefaults) {
  auto ms = TimerManager::RegisterMsec(1500, nullptr);
  EXPECT_TRUE(ms->UseMillisecond());
  EXPECT_FALSE(ms->UseRealTime());
  EXPECT_EQ(ms->EndDate(), 1500);
  // In this form the fourth number is the end value, so the duration is 8 - 3 = 5. In the form
  // with both flags before the callback it is the duration.
  auto range = TimerManager::Register(0, 3, 3, 8, nullptr, true);
  EXPECT_EQ(range->Duration(), 5);
  EXPECT_EQ(range->EndDate(), 8);
  EXPECT_TRUE(range->UseRealTime());
  EXPECT_FALSE(range->UseMillisecond());
}

TEST_F(TimerTest, PermanentLineWithIntervalZeroCallsOnceAndNeverEnds) {
  int calls = 0;
  uint64_t id = TimerManager::RegisterPermanent(0, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  auto line = TimerManager::GetTimerLine(id);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->EndDate(), std::numeric_limits<int64_t>::max());
  Frame(4 * 20);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(TimerManager::GetTimerLine(id), line);
  uint64_t ticking = TimerManager::RegisterPermanent(2, [&] { ++calls; });
  Frame(4 * 4);
  // The interval of 2 gives one call at registration and then one at 2 s and one at 4 s, 3 in all.
  EXPECT_EQ(calls, 1 + 3);
  TimerManager::UnRegister(ticking);
  TimerManager::RegisterPermanent(1, nullptr);  // no action: nothing to call
}

TEST_F(TimerTest, ACallbackThatThrowsIsLoggedAndTheOthersGoOn) {
  int after = 0;
  auto line = TimerManager::Register(0, 0, 0, 1, false, false, [](TimeLine&) { throw std::runtime_error("boom"); });
  // A second callback on the same line shows that the exception stops only the callback that threw
  // it, not the line's remaining ones.
  line->AddCallback([&](TimeLine&) { ++after; });
  int other = 0;
  TimerManager::Register(0, 0, 0, 1, false, false, [&](TimeLine&) { ++other; });
  Frame(4);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(other, 1);
  EXPECT_TRUE(host_.log().Contains("boom"));
  Frame();
  EXPECT_TRUE(tm_->timeLines().empty());
}

TEST_F(TimerTest, RemoveCallbackById) {
  int a = 0, b = 0;
  auto line = TimerManager::Register(0, 0, 0, 5, false, false, [&](TimeLine&) { ++a; });
  // The callback given to Register holds id 1, which is the id removed next.
  int idB = line->AddCallback([&](TimeLine&) { ++b; });
  EXPECT_TRUE(line->RemoveCallback(1));
  EXPECT_FALSE(line->RemoveCallback(1));
  // Setting the interval triggers a call at once, so it shows which callbacks remain: only b is
  // counted.
  line->set_CallbackInterval(1);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_TRUE(line->RemoveCallback(idB));
  EXPECT_EQ(line->CallbackCount(), 0u);
}

}  // namespace
