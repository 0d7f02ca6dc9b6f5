// Tween timing, callbacks, loops and safe mode, driven by the headless host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/TestHost.h"

namespace engine {
namespace {

// The fixture holds one shared float that tweens read and write through lambdas capturing `this`,
// so it must outlive them. It starts at 0 for each test, because gtest builds a new fixture object
// every time.
class TweenTest : public ::testing::Test {
 protected:
  TestHost host;
  float value = 0.0f;

  TweenHandle FloatTween(float to, float duration) {
    // Linear is set here so expected values are plain fractions of the duration; a test about the
    // default ease has to call Tweens::Float itself.
    return Tweens::Float([this] { return value; }, [this](float v) { value = v; }, to, duration)
        .SetEase(Ease::Linear);
  }
  // Steps until done() or `limit` frames; the frame count at which it became true (-1: never).
  int FramesUntil(const std::function<bool()>& done, int limit = 200) {
    // The condition is checked after the step, so the smallest possible result is 1, even for a
    // condition that already held before the call.
    for (int i = 1; i <= limit; ++i) {
      host.Step();
      if (done()) return i;
    }
    return -1;
  }
};

struct TimingCase {
  float timeScale;
  bool ignoreTimeScale;
  // At scale 2 each frame advances 2/45 s: 22 frames give 0.978 s and 23 give 1.022 s, hence 23.
  // With the time scale ignored, 45 frames of 1/45 s are needed whatever the scale.
  int completeFrame;  // 1.0 s tween at a 1/45 s step; -1 never
};

class TweenTimingTable : public TweenTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TweenTimingTable, CompletesWhenItsTimeBaseHasAdvancedByTheDuration) {
  const TimingCase c = GetParam();
  host.SetTimeScale(c.timeScale);
  bool done = false;
  FloatTween(1.0f, 1.0f).SetIgnoreTimeScale(c.ignoreTimeScale).OnComplete([&] { done = true; });
  // The limit of 120 frames is about 2.7 s, well past the 1 s duration, so -1 means the tween
  // stood still rather than ran late.
  EXPECT_EQ(FramesUntil([&] { return done; }, 120), c.completeFrame);
  // The last write is exactly the end value even when the final frame overshoots, as it does at
  // frame 23 of the double-speed case. A frozen tween leaves the initial 0 in place.
  EXPECT_FLOAT_EQ(value, c.completeFrame > 0 ? 1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Scales, TweenTimingTable,
                         ::testing::Values(TimingCase{0.0f, false, -1}, TimingCase{1.0f, false, 45},
                                           TimingCase{2.0f, false, 23}, TimingCase{0.0f, true, 45},
                                           TimingCase{1.0f, true, 45}, TimingCase{2.0f, true, 45}));

TEST_F(TweenTest, ValueFollowsTheEaseAndTheDefaultIsOutQuad) {
  // FloatTween is bypassed because it would replace the default ease with Linear.
  auto h = Tweens::Float([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0f);
  host.Step(9);  // 0.2 s
  const float t = 9.0f / 45.0f;
  // With t = 0.2 the OutQuad term is -0.2 * -1.8 = 0.36, so the value is 3.6; a linear ease would
  // give 2.0 and fail.
  EXPECT_NEAR(value, 10.0f * (-t * (t - 2.0f)), 1e-3);
  EXPECT_TRUE(h.IsPlaying());
}

TEST_F(TweenTest, DelayPostponesStartAndStartValueIsReadAtTheStart) {
  std::vector<std::string> events;
  FloatTween(1.0f, 0.5f)
      .SetDelay(0.5f)
      .OnStart([&] { events.push_back("start@" + std::to_string(value)); })
      .OnComplete([&] { events.push_back("complete"); });
  host.Step(10);
  EXPECT_TRUE(events.empty());
  value = 0.5f;  // changed during the delay: the tween starts from here
  // The 23 frames make 0.511 s, so the delay ends about 0.011 s before the last of them. That
  // remainder already counts as play, which is why the value is above 0.5 below.
  host.Step(13);  // 23 frames > 0.5 s
  ASSERT_EQ(events.size(), 1u);
  // Both sides go through std::to_string, so the text compares equal only if the callback saw the
  // 0.5 written during the delay, not the 0 from creation.
  EXPECT_EQ(events[0], "start@" + std::to_string(0.5f));
  EXPECT_GT(value, 0.5f);
  // In total 46 frames, or 1.022 s, which is just past the 0.5 s delay plus the 0.5 s duration.
  host.Step(23);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, KillStopsWithoutCallbacksAndCompleteFinishesNow) {
  int completes = 0, kills = 0;
  auto killed = FloatTween(1.0f, 1.0f).SetId("a").OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  host.Step(9);
  const float where = value;
  killed.Kill();
  // 60 frames are 1.33 s, more than the 0.8 s that were left, so a tween still running would have
  // moved the value and completed.
  host.Step(60);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_FLOAT_EQ(value, where);
  EXPECT_FALSE(killed.IsActive());
  EXPECT_FALSE(Tweens::IsTweening("a"));

  std::vector<std::string> order;
  float other = 0.0f;
  auto completed = Tweens::Float([&] { return other; }, [&](float v) { other = v; }, 5.0f, 1.0f)
                       .SetDelay(2.0f)
                       .SetId("b")
                       .OnStart([&] { order.push_back("start"); })
                       .OnComplete([&] { order.push_back("complete"); });
  EXPECT_TRUE(Tweens::IsTweening("b"));
  // No frame has run yet and the delay is 2 s, so Complete must do the whole life of the tween at
  // once: start callback, end value, complete callback, in that order.
  completed.Complete();
  EXPECT_EQ(order, (std::vector<std::string>{"start", "complete"}));
  EXPECT_FLOAT_EQ(other, 5.0f);
  EXPECT_FALSE(Tweens::IsTweening("b"));
  completed.Complete();  // a second time does nothing
  host.Step(5);
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(TweenTest, KillAndCompleteById) {
  int done = 0;
  // The first two tweens get id "x" and the third "y". Killing "x" must not raise `done`, so the
  // later count of 1 comes from completing "y" alone.
  for (int i = 0; i < 3; ++i) FloatTween(1.0f, 1.0f).SetId(i < 2 ? "x" : "y").OnComplete([&] { ++done; });
  EXPECT_EQ(Tweens::Kill("x"), 2);
  EXPECT_TRUE(Tweens::IsTweening("y"));
  EXPECT_EQ(Tweens::Complete("y"), 1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Tweens::IsTweening("y"));
}

TEST_F(TweenTest, LoopsRestartYoyoAndEndless) {
  // Yoyo twice: there and back, ending at the start value.
  bool done = false;
  FloatTween(1.0f, 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { done = true; });
  // 23 frames are 0.511 s, about 0.011 s into the way back, where the value is near 0.98.
  host.Step(23);  // just past 0.5 s: on the way back
  EXPECT_FALSE(done);
  EXPECT_GT(value, 0.9f);
  host.Step(23);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(value, 0.0f);

  // Endless restart keeps running; Complete ends it at the end of a loop.
  float v = 0.0f;
  int completes = 0;
  auto endless = Tweens::Float([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.2f)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1)
                     .OnComplete([&] { ++completes; });
  // 200 frames are 4.44 s, or about 22 loops of 0.2 s. OnComplete belongs to the tween as a whole,
  // so none of these loop ends may call it.
  host.Step(200);
  EXPECT_TRUE(endless.IsPlaying());
  EXPECT_EQ(completes, 0);
  endless.Complete();
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST_F(TweenTest, DelayedCallsOnGameAndRealTime) {
  host.SetTimeScale(0.0f);
  bool game = false, real = false;
  Tweens::DelayedCall(0.3f, [&] { game = true; });
  // The last argument puts the call on real time, so it fires although the time scale is 0.
  Tweens::DelayedCall(0.3f, [&] { real = true; }, true);
  host.Step(14);  // 0.311 s
  EXPECT_FALSE(game);
  EXPECT_TRUE(real);
  host.SetTimeScale(1.0f);
  // The stopped clock added nothing to the first call's wait, so it needs the full 14 frames again
  // after the scale returns to 1.
  host.Step(14);
  EXPECT_TRUE(game);
}

TEST_F(TweenTest, ATweenOnADestroyedTargetEndsQuietly) {
  SceneObject& obj = SceneObject::Create("mover");
  bool completed = false;
  auto h = Tweens::LocalMove(obj.transform(), {5, 0, 0}, 1.0f).SetId("move").OnComplete([&] { completed = true; });
  host.Step(5);
  EXPECT_GT(obj.transform().localPosition().x, 0.0f);
  Destroy(obj);
  // 60 frames outlast the 1 s duration, so a silent OnComplete shows that the tween ended with its
  // target and did not simply have time left.
  host.Step(60);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(Tweens::IsTweening("move"));
}

TEST_F(TweenTest, CompletingATweenWhoseTargetIsGoneEndsItQuietly) {
  // The target is destroyed before the tween pass of the next frame has seen it:
  // finding the tween by id, or completing it, treats it as already ended.
  for (const bool byId : {true, false}) {
    SceneObject& obj = SceneObject::Create("mover");
    int callbacks = 0;
    auto h = Tweens::LocalMove(obj.transform(), {5, 0, 0}, 1.0f)
                 .SetId("move")
                 .SetDelay(0.5f)  // still waiting: completing it would start it first
                 .OnStart([&] { ++callbacks; })
                 .OnComplete([&] { ++callbacks; });
    host.Step(2);
    // Immediate destruction leaves no frame in between, so the calls below are the first to meet
    // the tween after its target has gone.
    DestroyImmediate(obj);
    EXPECT_FALSE(Tweens::IsTweening("move"));
    if (byId)
      EXPECT_EQ(Tweens::Complete("move"), 0);
    else
      h.Complete();
    EXPECT_EQ(callbacks, 0) << (byId ? "by id" : "by handle");
    EXPECT_FALSE(h.IsActive());
  }
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
  SceneObject& a = SceneObject::Create("a");
  SceneObject& b = SceneObject::Create("b");
  Tweens::LocalMove(a.transform(), {1, 0, 0}, 1.0f);
  Tweens::Scale(a.transform(), 2.0f, 1.0f);
  Tweens::LocalMove(b.transform(), {1, 0, 0}, 1.0f);
  // The match is on the target's address, whatever property is animated, so the move and the scale
  // on `a` both count. Only the move on `b` is left for KillAll.
  EXPECT_EQ(Tweens::KillTarget(&a.transform()), 2);
  EXPECT_FALSE(Tweens::IsTweeningTarget(&a.transform()));
  EXPECT_TRUE(Tweens::IsTweeningTarget(&b.transform()));
  EXPECT_EQ(Tweens::KillAll(), 1);
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenTest, RotationsTheShortWayAndTheFullAngle) {
  SceneObject& a = SceneObject::Create("a");
  SceneObject& b = SceneObject::Create("b");
  a.transform().set_localEulerAngles({0, 0, 20});
  b.transform().set_localEulerAngles({0, 0, 20});
  // From 20 to -200 degrees: the short way turns +140, the full angle -220.
  Tweens::LocalRotate(a.transform(), {0, 0, -200}, 1.0f).SetEase(Ease::Linear);
  Tweens::LocalRotate(b.transform(), {0, 0, -200}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  host.Step(9);  // 0.2 s
  // Angles are wrapped into 0 to 360 before comparing, since the same rotation may be read back as
  // -200 or as 160.
  auto z = [](SceneObject& o) { return Mathf::Repeat(o.transform().localEulerAngles().z, 360.0f); };
  EXPECT_NEAR(z(a), 20.0f + 140.0f * 0.2f, 0.05f);
  // After a fifth of the way the short turn is at 20 + 28 = 48 degrees, while the full turn is at
  // 20 - 44 = -24, which wraps to 336. Both end at 160, so only this point in mid-turn tells the
  // modes apart.
  EXPECT_NEAR(z(b), Mathf::Repeat(20.0f - 220.0f * 0.2f, 360.0f), 0.05f);
  host.Step(40);
  EXPECT_NEAR(z(a), 160.0f, 0.05f);
  EXPECT_NEAR(z(b), 160.0f, 0.05f);
}

TEST_F(TweenTest, ATweenMadeByACallbackStartsTheNextFrame) {
  float second = 0.0f;
  int frameMade = -1;
  // A zero duration completes on the first step, so the callback adds its new tween while the
  // tweens are being advanced.
  FloatTween(1.0f, 0.0f).OnComplete([&] {
    frameMade = Time::frameCount();
    Tweens::Float([&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  });
  host.Step();
  EXPECT_GE(frameMade, 0);
  EXPECT_FLOAT_EQ(second, 0.0f);
  host.Step(9);
  // Nine frames give 0.2. Had the new tween also advanced in the frame that made it, this would be
  // 10/45, about 0.222.
  EXPECT_NEAR(second, 9.0f / 45.0f, 1e-4);
}

}  // namespace
}  // namespace engine
