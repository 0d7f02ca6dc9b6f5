// Skeleton tracks: queueing, events on every pass, clearing, durations from data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/TestHost.h"

namespace engine {
namespace {

// Checks how animation tracks play, queue, loop and clear, first on a bare AnimationState updated
// by hand and then through components advanced by the test host. The clips carry nothing but
// durations: a lasts 1 s, b 0.5 s and idle 2 s, and the expected times follow from these. Recorder
// attaches to a state and writes its start, complete and end events into one list, so their order
// across entries can be compared.
std::shared_ptr<SkeletonClips> Clips() {
  return SkeletonClips::FromJson(R"({"animations": {"a": 1.0, "b": 0.5, "idle": 2.0}})", "test");
}

// The listeners hold a pointer to the recorder, so it must stay at its address and alive while the
// state raises events.
struct Recorder {
  std::vector<std::string> events;
  void Attach(AnimationState& s) {
    s.Start.push_back([this](TrackEntry& e) { events.push_back("start(" + e.animationName() + ")"); });
    s.Complete.push_back([this](TrackEntry& e) { events.push_back("complete(" + e.animationName() + ")"); });
    s.End.push_back([this](TrackEntry& e) { events.push_back("end(" + e.animationName() + ")"); });
  }
};

TEST(AnimationState, AQueuedAnimationStartsWhenThePreviousCompletes) {
  AnimationState state(Clips());
  Recorder rec;
  rec.Attach(state);
  state.SetAnimation(0, "a", false);
  // A delay of 0 means "when the entry before it completes", here at 1.0 s, and not "at once".
  auto b = state.AddAnimation(0, "b", false, 0.0f);
  ASSERT_TRUE(b);
  state.Update(0.5f);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"start(a)"}));
  state.Update(0.5f);  // 1.0 s
  // The finished entry completes and ends before the next one starts. Listeners may rely on this
  // order within a single update.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"start(a)", "complete(a)", "end(a)", "start(b)"}));
  EXPECT_EQ(state.GetCurrent(0), b);
  // The update landed exactly on the end of a, so no time is left over for b.
  EXPECT_FLOAT_EQ(b->trackTime(), 0.0f);
  EXPECT_FLOAT_EQ(b->animationDuration(), 0.5f);
}

TEST(AnimationState, LoopingEntryCompletesOnEveryPassAndTimesCarryOver) {
  AnimationState state(Clips());
  Recorder rec;
  rec.Attach(state);
  auto a = state.SetAnimation(1, "b", true);
  state.Update(1.3f);  // two passes of 0.5 s in one update
  EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "complete(b)"), 2);
  // 1.3 s is two full passes of 0.5 s plus 0.3 s. The animation time is the position within the
  // pass, while the track time keeps growing.
  EXPECT_NEAR(a->animationTime(), 0.3f, 1e-4);
  // Added with delay 0 behind a loop: starts at the end of the current pass.
  auto next = state.AddAnimation(1, "a", false, 0.0f);
  // The loop is at 1.3 s, inside its third pass, which ends at 3 * 0.5 = 1.5 s. The delay is fixed
  // to that moment when the entry is added.
  EXPECT_FLOAT_EQ(next->delay(), 1.5f);
  state.Update(0.3f);
  EXPECT_EQ(state.GetCurrent(1), next);
  // The track reaches 1.6 s, 0.1 s past the start time of 1.5 s, and the new entry receives that
  // remainder instead of starting at 0.
  EXPECT_NEAR(next->trackTime(), 0.1f, 1e-4);
  // A positive delay counts from the start of the previous entry.
  auto later = state.AddAnimation(1, "b", false, 0.25f);
  EXPECT_FLOAT_EQ(later->delay(), 0.25f);
}

TEST(AnimationState, ClearAndUnknownNames) {
  AnimationState state(Clips());
  Recorder rec;
  rec.Attach(state);
  state.SetAnimation(0, "a", true);
  state.AddAnimation(0, "b", false, 0);
  state.Update(0.1f);
  state.ClearTrack(0);
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  // Clearing ends the current entry and drops the queued one without starting it, so the last
  // event is the end of a.
  EXPECT_EQ(rec.events.back(), "end(a)");
  // A name not found in the clips gives null, so callers must check the returned entry before
  // using it.
  EXPECT_EQ(state.SetAnimation(0, "missing", false), nullptr);
  state.SetAnimation(2, "idle", true);
  state.ClearTracks();
  EXPECT_EQ(state.GetCurrent(2), nullptr);
  EXPECT_EQ(SkeletonClips::FromJson("not json", "x"), nullptr);
}

TEST(SkeletonAnimation, CompleteOfTheFirstThenStartOfTheQueuedAtOneSecondOfFrames) {
  TestHost host;
  auto& skel = SceneObject::Create("spine").AddComponent<SkeletonGraphic>();
  skel.set_skeletonData(Clips());
  Recorder rec;
  rec.Attach(skel.animationState());
  std::vector<int> frames;
  skel.animationState().Complete.push_back([&](TrackEntry&) { frames.push_back(Time::frameCount()); });
  skel.animationState().Start.push_back([&](TrackEntry&) { frames.push_back(Time::frameCount()); });
  // A list played once through, the last one repeating.
  auto& state = skel.animationState();
  // Nothing is on the track yet, so a starts without a SetAnimation before it, and b waits for it
  // to complete.
  state.AddAnimation(1, "a", false, 0);
  state.AddAnimation(1, "b", true, 0);
  // This is the number of the first frame the host will run. The 45th frame is therefore first +
  // 44.
  const int first = Time::frameCount() + 1;
  host.Step(44);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"start(a)"}));
  host.Step(1);  // 45 frames of 1/45 s: 1.0 s
  EXPECT_EQ(rec.events, (std::vector<std::string>{"start(a)", "complete(a)", "end(a)", "start(b)"}));
  // The three entries are the start of a, its completion and the start of b; the last two must
  // share one frame, with no gap between the animations.
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1], first + 44);
  EXPECT_EQ(frames[2], first + 44);
  host.Advance(1.0);
  EXPECT_EQ(state.GetCurrent(1)->animationName(), "b");
  // After another second the 0.5 s loop has completed two passes.
  EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "complete(b)"), 2);
}

TEST(SkeletonAnimation, AdvancesOnGameTimeEveryFrame) {
  TestHost host;
  SceneObject& o = SceneObject::Create("spine");
  auto& skel = o.AddComponent<SkeletonAnimation>();
  skel.set_skeletonData(Clips());
  auto e = skel.animationState().SetAnimation(0, "idle", true);
  host.Step(45);
  EXPECT_NEAR(e->trackTime(), 1.0f, 1e-3);
  // With the time scale at 0 frames still run, but the track stands still.
  host.SetTimeScale(0.0f);
  host.Step(10);
  EXPECT_NEAR(e->trackTime(), 1.0f, 1e-3);
}

TEST(SkeletonAnimation, AListenerThatDestroysTheViewAtOnceEndsItsEvents) {
  // A one-shot view removed by its own complete event, beside one that goes on.
  TestHost host;
  SceneObject& once = SceneObject::Create("once");
  auto& skel = once.AddComponent<SkeletonAnimation>();
  skel.set_skeletonData(Clips());
  auto& other = SceneObject::Create("other").AddComponent<SkeletonAnimation>();
  other.set_skeletonData(Clips());
  int completes = 0, ends = 0;
  auto entry = skel.animationState().SetAnimation(0, "a", false);
  skel.animationState().AddAnimation(0, "b", false, 0);
  // The entry's own listener runs before those of the state. It destroys the view in the middle of
  // the event, so the state's complete and end listeners must not be called and the queued b must
  // not start.
  entry->Complete.push_back([&](TrackEntry&) {
    ++completes;
    DestroyImmediate(once);
  });
  skel.animationState().Complete.push_back([&](TrackEntry&) { ++completes; });
  skel.animationState().End.push_back([&](TrackEntry&) { ++ends; });
  auto goesOn = other.animationState().SetAnimation(0, "idle", true);
  host.Advance(1.5);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(ends, 0);
  // The other view is updated in the same frames and must not lose its turn. The tolerance of 0.03
  // s is a little more than one frame of 1/45 s.
  EXPECT_NEAR(goesOn->trackTime(), 1.5f, 0.03f);
}

}  // namespace
}  // namespace engine
