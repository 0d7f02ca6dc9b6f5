// Sequences: ordering of appended, joined and inserted items, callbacks, loops.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/HierarchyTweens.h"
#include "engine/anim/Tweens.h"
#include "engine/testing/TestHost.h"

namespace engine {
namespace {

// Builds sequences from small float tweens, steps a simulated clock of 45 frames per second and
// checks when items start, finish and call back. Track makes a tween that drives one of the
// fixture's floats to 1 and logs its start and completion, so the log shows the order in which a
// sequence ran its items. Ids and targets are the handles by which running sequences are found and
// killed.
class SequenceTest : public ::testing::Test {
 protected:
  TestHost host;
  std::vector<std::string> log;
  float a = 0, b = 0;

  // The tween reads and writes v through captured references, so the variable has to outlive it;
  // the fixture's own fields do.
  TweenHandle Track(float& v, const std::string& name, float duration) {
    return Tweens::Float([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, duration)
        .SetEase(Ease::Linear)
        .OnStart([this, name] { log.push_back(name + ".start"); })
        .OnComplete([this, name] { log.push_back(name + ".complete"); });
  }
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackRunInOrder) {
  int callbackFrame = -1;
  int frame = 0;
  auto seq = Tweens::NewSequence();
  // The item b joins a at time 0 and ends at 0.25 s, a ends at 0.5 s, and the interval moves the
  // callback to 0.7 s. The joined item adds no length because it is shorter than a.
  seq.Append(Track(a, "a", 0.5f))
      .Join(Track(b, "b", 0.25f))
      .AppendInterval(0.2f)
      .AppendCallback([&] {
        log.push_back("callback");
        callbackFrame = frame;
      })
      .SetId("seq")
      .OnComplete([this] { log.push_back("seq.complete"); });
  EXPECT_EQ(seq.Duration(), 0.7f);
  while (frame < 60 && Tweens::IsTweening("seq")) {
    // The counter goes up before the step, so a callback inside the step sees the number of the
    // frame it runs in. The limit of 60 ends the loop if the sequence never finishes.
    ++frame;
    host.Step();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start", "b.complete", "a.complete", "callback",
                                           "seq.complete"}));
  EXPECT_EQ(callbackFrame, 32);  // first frame at or after 0.7 s (31.5 frames)
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 1.0f);
}

TEST_F(SequenceTest, InsertPlacesAnItemAtATimeAndSideBySideSequencesShareOneId) {
  // The route reveal: fades one after another, and beside them a wait then a callback.
  std::vector<float> alpha(3, 0.0f);
  bool bubble = false;
  int bubbleFrame = 0, frame = 0;
  auto fades = Tweens::NewSequence();
  for (auto& x : alpha)
    fades.Append(Tweens::Float([&x] { return x; }, [&x](float v) { x = v; }, 1.0f, 0.25f));
  auto wait = Tweens::NewSequence();
  // The wait is 0.75 - 0.125 = 0.625 s, which puts the callback halfway through the third fade.
  wait.AppendInterval(3 * 0.25f - 0.125f).AppendCallback([&] {
    bubble = true;
    bubbleFrame = frame;
  });
  auto both = Tweens::NewSequence();
  // Inserting at 0 runs the wait beside the fades instead of after them. The id on the outer
  // sequence is enough to follow both.
  both.Append(fades).Insert(0.0f, wait).SetId("route_tween");
  while (frame < 60 && Tweens::IsTweening("route_tween")) {
    ++frame;
    host.Step();
  }
  EXPECT_TRUE(bubble);
  EXPECT_EQ(bubbleFrame, 29);  // 0.625 s = 28.1 frames
  for (float x : alpha) EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST_F(SequenceTest, EndlessSequenceRepeatsItsCallbacksUntilKilled) {
  int calls = 0;
  auto seq = Tweens::NewSequence();
  // One loop lasts 0.2 + 0.1 = 0.3 s, so the callbacks fall near 0.3, 0.6 and 0.9 s.
  seq.Append(Track(a, "a", 0.2f)).AppendInterval(0.1f).AppendCallback([&] { ++calls; }).SetLoops(-1).SetId("loop");
  host.Advance(1.0);  // 3 loops of 0.3 s, plus a bit
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.start"), 1);  // a tween starts once in its life
  Tweens::Kill("loop");
  host.Advance(1.0);
  EXPECT_EQ(calls, 3);
}

TEST_F(SequenceTest, CompletingASequenceRunsEveryPendingItem) {
  bool called = false;
  auto seq = Tweens::NewSequence();
  seq.Append(Track(a, "a", 1.0f)).AppendCallback([&] { called = true; }).Append(Track(b, "b", 1.0f));
  host.Step(3);
  // Only three frames have passed, so a is unfinished and b has not begun. Completing still brings
  // both to their end values, runs the callback between them and reports b as complete.
  seq.Complete();
  EXPECT_TRUE(called);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_EQ(log.back(), "b.complete");
}

TEST_F(SequenceTest, AChildOnADestroyedTargetIsSkippedAndTheRestGoesOn) {
  SceneObject& obj = SceneObject::Create("o");
  bool done = false;
  auto seq = Tweens::NewSequence();
  seq.Append(Tweens::LocalMoveX(obj.transform(), 3.0f, 0.2f)).Append(Track(a, "a", 0.2f)).OnComplete([&] {
    done = true;
  });
  host.Step(2);
  // The move is destroyed with its object after two frames. The sequence must neither stop nor
  // touch the dead transform, but go on to a and its own completion.
  Destroy(obj);
  host.Advance(0.5);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(a, 1.0f);
}

// What an object below a root animates goes with the root: a sequence
// through the first targeted tween inside it (its callbacks included), a
// plain tween by its own target; tweens elsewhere and tweens without a target
// stay.
TEST_F(SequenceTest, KillingTheTweensInAHierarchyEndsTheSequencesOnItsObjects) {
  SceneObject& root = SceneObject::Create("root");
  SceneObject& part = SceneObject::Create("part", &root.transform());
  SceneObject& leaf = SceneObject::Create("leaf", &part.transform());
  SceneObject& other = SceneObject::Create("other");
  int calls = 0;
  auto nested = Tweens::NewSequence();
  nested.Append(Tweens::LocalMoveX(leaf.transform(), 3.0f, 0.2f));
  auto looping = Tweens::NewSequence();
  // The callback comes first so that it has run within two frames. The leaf's tween sits one
  // sequence deeper, so finding it means searching nested sequences.
  looping.AppendCallback([&] { ++calls; }).Append(nested).AppendInterval(0.1f).SetLoops(-1);
  TweenHandle plain = Tweens::LocalMoveX(part.transform(), 3.0f, 5.0f);
  TweenHandle elsewhere = Tweens::LocalMoveX(other.transform(), 3.0f, 5.0f);
  TweenHandle untargeted = Track(a, "a", 5.0f);
  host.Step(2);
  ASSERT_GE(calls, 1);
  EXPECT_TRUE(Tweens::IsTweeningTarget(&leaf.transform())) << "the outer sequence answers to the leaf";
  // The two are the looping sequence, counted once together with its nested one, and the plain
  // tween on part.
  EXPECT_EQ(KillTweensInHierarchy(root), 2);
  const int before = calls;
  host.Advance(1.0);
  // A loop lasts 0.3 s, so a surviving sequence would have called back several times in this
  // second.
  EXPECT_EQ(calls, before);
  EXPECT_FALSE(looping.IsActive());
  EXPECT_FALSE(plain.IsActive());
  EXPECT_TRUE(elsewhere.IsActive());
  EXPECT_TRUE(untargeted.IsActive());
}

}  // namespace
}  // namespace engine
