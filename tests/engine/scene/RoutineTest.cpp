/*
 * Checks the routines and timed calls that a behaviour can start: when they resume, what stops
 * them, and how they are tied to their host object. StartRoutine runs a routine up to its first
 * wait inside the call, and each host.Step then resumes those whose wait is over. Results come
 * back through pointers or references to locals of the test, so a value left unchanged shows that
 * a routine did not resume. The last test covers Invoke and InvokeRepeating, which follow game
 * time in the same way.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/testing/TestHost.h"

using namespace engine;

namespace {
struct Host : SceneBehaviour {};

// Writes `resumedAt` only once the wait is over, so the caller's starting value of -1 means that
// it never ended.
Routine WaitGame(double s, int* resumedAt) {
  co_await Seconds(s);
  *resumedAt = Time::frameCount();
}

Routine WaitReal(double s, int* resumedAt) {
  co_await RealSeconds(s);
  *resumedAt = Time::frameCount();
}

// Ticks before its first wait, so the count is one ahead of the frames it was resumed in: after
// the start and Step(3) it is 4.
Routine Ticker(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await NextFrame();
  }
}
}  // namespace

TEST(Routines, SecondsFollowScaledTime) {
  // 1/45 s frames; the routine starts before frame 1, with game time 0.
  const struct {
    float scale;
    // At scale 1, 13 frames make 0.289 s and 14 make 0.311 s, so the wait ends in frame 14. At
    // scale 2, 6 frames make 0.267 s and 7 make 0.311 s. At scale 0 game time stands still and the
    // routine never resumes.
    int frame;  // first frame with scaled time >= 0.3
  } cases[] = {{1.0f, 14}, {2.0f, 7}, {0.0f, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    TestHost host;
    auto& h = SceneObject::Create("h").AddComponent<Host>();
    host.SetTimeScale(c.scale);
    int at = -1;
    h.StartRoutine(WaitGame(0.3, &at));
    host.Step(60);
    EXPECT_EQ(at, c.frame);
  }
}

TEST(Routines, RealSecondsIgnoreTheScale) {
  for (float scale : {0.0f, 1.0f, 3.0f}) {
    SCOPED_TRACE(scale);
    TestHost host;
    auto& h = SceneObject::Create("h").AddComponent<Host>();
    host.SetTimeScale(scale);
    int at = -1;
    h.StartRoutine(WaitReal(0.3, &at));
    host.Step(30);
    // The same frame 14 for every scale, as the 1/45 s of real time per frame is what counts, even
    // with game time stopped.
    EXPECT_EQ(at, 14);
  }
}

TEST(Routines, FirstStepRunsInsideTheStartCall) {
  TestHost host;
  auto& h = SceneObject::Create("h").AddComponent<Host>();
  int ticks = 0;
  auto handle = h.StartRoutine(Ticker(&ticks));
  EXPECT_EQ(ticks, 1);
  host.Step(3);
  EXPECT_EQ(ticks, 4);
  h.StopRoutine(handle);
  EXPECT_FALSE(handle.running());
  host.Step(3);
  EXPECT_EQ(ticks, 4);
}

TEST(Routines, EndWithTheHostObjectNotWithTheComponent) {
  TestHost host;
  SceneObject& o = SceneObject::Create("h");
  auto& h = o.AddComponent<Host>();
  int ticks = 0;
  auto handle = h.StartRoutine(Ticker(&ticks));
  h.set_enabled(false);
  host.Step(2);
  EXPECT_EQ(ticks, 3);  // a switched-off component keeps its routines
  o.SetActive(false);
  EXPECT_FALSE(handle.running());
  // Switching the object on again does not bring the routine back: the count stays at 3, one from
  // the start and two from the frames before the switch.
  o.SetActive(true);
  host.Step(2);
  EXPECT_EQ(ticks, 3);
}

// A routine that ends itself (switching its own object off, stopping itself by
// name or all, destroying its own object) runs on to its next wait and ends there.
TEST(Routines, ARoutineThatEndsItselfRunsToItsNextWaitAndStops) {
  enum class How { Deactivate, StopByName, StopAll, DestroyImmediate };
  for (How how : {How::Deactivate, How::StopByName, How::StopAll, How::DestroyImmediate}) {
    SCOPED_TRACE(static_cast<int>(how));
    TestHost host;
    SceneObject& o = SceneObject::Create("h");
    auto& h = o.AddComponent<Host>();
    std::vector<std::string> steps;
    // The routine reads its captures through the closure object, not through a copy, so `self` has
    // to live until the routine has ended. A lambda written straight into the StartRoutine call
    // would be gone by the first resume.
    auto self = [&how, &steps, &h, &o]() -> Routine {
      // Lives in the coroutine frame. Were the frame freed as soon as the routine is stopped, the
      // later push_back of `local` would read freed memory.
      std::string local = "a local of the routine's own frame";
      co_await NextFrame();
      switch (how) {
        case How::Deactivate: o.SetActive(false); break;
        case How::StopByName: h.StopRoutine("self"); break;
        case How::StopAll: h.StopAllRoutines(); break;
        // From here on `o` and `h` refer to destroyed objects; the rest of the routine touches
        // only `local` and `steps`.
        case How::DestroyImmediate: engine::DestroyImmediate(o); break;
      }
      steps.push_back(local);
      co_await NextFrame();
      steps.push_back("after the end");
    };
    auto handle = h.StartRoutine(self(), "self");
    host.Step(3);
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(steps, std::vector<std::string>{"a local of the routine's own frame"});
  }
}

TEST(Routines, StartOnAnInactiveObjectIsRefused) {
  TestHost host;
  SceneObject& o = SceneObject::Create("h");
  auto& h = o.AddComponent<Host>();
  o.SetActive(false);
  int ticks = 0;
  // A refused start hands back a handle that is not running. The body is not even entered,
  // otherwise the first tick would already have counted.
  EXPECT_FALSE(h.StartRoutine(Ticker(&ticks)).running());
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(host.log().Contains(LogType::Error, "inactive"));
}

TEST(Routines, StopByNameAndAll) {
  TestHost host;
  auto& h = SceneObject::Create("h").AddComponent<Host>();
  int a = 0, b = 0;
  h.StartRoutine(Ticker(&a), "a");
  h.StartRoutine(Ticker(&b), "b");
  h.StopRoutine("a");
  host.Step(1);
  // `a` keeps the 1 from its start, as it was stopped before any frame, while `b` gains one more.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  h.StopAllRoutines();
  host.Step(1);
  EXPECT_EQ(b, 2);
}

TEST(Routines, WaitOnAnotherRoutineAnAsyncOpAndACondition) {
  std::vector<std::string> steps;
  TestHost host;
  auto& h = SceneObject::Create("h").AddComponent<Host>();
  AsyncOp<int> op;
  bool flag = false;
  auto inner = [&]() -> Routine {
    steps.push_back("inner-begin");
    co_await NextFrame();
    steps.push_back("inner-end");
  };
  auto outer = [&]() -> Routine {
    // The outer routine stays suspended until the inner one has finished. The inner one's first
    // part still runs inside the StartRoutine call.
    co_await inner();
    steps.push_back("after-inner");
    co_await op;
    steps.push_back("op=" + std::to_string(op.result()));
    co_await Until([&] { return flag; });
    steps.push_back("flag");
    co_await EndOfFrame();
    steps.push_back("eof");
  };
  h.StartRoutine(outer());
  EXPECT_EQ(steps, (std::vector<std::string>{"inner-begin"}));
  // One frame is enough to finish `inner`; the others show that the outer routine really holds at
  // `op` until it is completed.
  host.Step(3);
  EXPECT_EQ(steps, (std::vector<std::string>{"inner-begin", "inner-end", "after-inner"}));
  op.Complete(7);
  host.Step(1);
  EXPECT_EQ(steps.back(), "op=7");
  flag = true;
  host.Step(1);
  // The condition and the end of that same frame are both reached within one Step, so "flag" and
  // "eof" come together.
  EXPECT_EQ(steps.back(), "eof");
}

TEST(Routines, AnExceptionEndsOnlyThatRoutine) {
  TestHost host;
  auto& h = SceneObject::Create("h").AddComponent<Host>();
  auto bad = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("routine failed");
  };
  int ticks = 0;
  auto badHandle = h.StartRoutine(bad());
  h.StartRoutine(Ticker(&ticks));
  host.Step(2);
  EXPECT_FALSE(badHandle.running());
  // One tick from the start and two from the frames: the failing routine on the same behaviour
  // does not disturb its neighbour.
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(host.log().Contains(LogType::Exception, "routine failed"));
}

TEST(Routines, ARoutineOnASurvivingObjectGoesOnAcrossASceneLoad) {
  TestHost host;
  host.engine().scenes().RegisterScene("A", [] {});
  SceneObject& keeper = SceneObject::Create("keeper");
  DontDestroyOnLoad(keeper);
  auto& h = keeper.AddComponent<Host>();
  auto& other = SceneObject::Create("other").AddComponent<Host>();
  int kept = 0, lost = 0;
  auto keptHandle = h.StartRoutine(Ticker(&kept));
  auto lostHandle = other.StartRoutine(Ticker(&lost));
  ASSERT_TRUE(host.LoadScene("A"));
  host.Step(2);
  EXPECT_TRUE(keptHandle.running());
  EXPECT_FALSE(lostHandle.running());
  // The start and the two steps make 3 ticks. More than 3 means that the routine also went on
  // during the load itself.
  EXPECT_GT(kept, 3);
}

TEST(Invokes, RunOnScaledTimeAndStopWithTheirHost) {
  TestHost host;
  SceneObject& o = SceneObject::Create("h");
  auto& h = o.AddComponent<Host>();
  int once = 0, repeats = 0;
  h.Invoke(0.5, [&] { ++once; });
  h.InvokeRepeating(0.0, 0.25, [&] { ++repeats; });
  EXPECT_TRUE(h.IsInvoking());
  host.Advance(1.0);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeats, 5);  // at 0, 0.25, 0.5, 0.75 and 1.0
  // With game time stopped nothing falls due, so advancing the host's clock by a second adds no
  // call.
  host.SetTimeScale(0);
  host.Advance(1.0);
  EXPECT_LE(repeats, 5);
  host.SetTimeScale(1);
  h.CancelInvokes();
  host.Advance(1.0);
  EXPECT_LE(repeats, 5);
  h.InvokeRepeating(0, 0.1, [&] { ++repeats; });
  // Read after the call, so that a run made while starting would not count against the check
  // below.
  int before = repeats;
  DestroyImmediate(o);
  host.Advance(0.5);
  EXPECT_EQ(repeats, before);
}
