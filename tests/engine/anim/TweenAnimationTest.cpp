// Template tweens (played forwards on show, backwards on hide, from wherever
// the last play stopped), and the UI tween targets.

#include <gtest/gtest.h>

#include "engine/anim/TweenAnimation.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class TweenAnimationTest : public ::testing::Test {
 protected:
  TestHost host;
  SceneObject& panel = SceneObject::Create("Panel");
  TweenAnimation& anim = panel.AddComponent<TweenAnimation>();

  TweenAnimationTest() {
    anim.m_Type = TweenAnimationType::Scale;
    anim.m_From = {0, 0, 0, 0};
    anim.m_To = {1, 1, 1, 0};
    anim.m_Delay = 0.2f;
    anim.m_Duration = 0.4f;
    anim.m_Ease = Ease::Linear;
  }
  float scale() const { return panel.transform().localScale().x; }
};

TEST_F(TweenAnimationTest, ForwardsAfterTheDelayThenBackwardsFromWhereItStopped) {
  anim.PlayForward();
  EXPECT_FLOAT_EQ(scale(), 0.0f);  // at `from` while the delay runs
  host.Step(9);                    // 0.2 s: the delay
  EXPECT_NEAR(scale(), 0.0f, 1e-4);
  host.Step(9);  // 0.2 s of play: half way
  EXPECT_NEAR(scale(), 0.5f, 1e-3);
  // Hide half way: back to `from` in the played part of the duration (0.2 s) after the delay.
  anim.PlayBackwards();
  host.Step(9);
  EXPECT_NEAR(scale(), 0.5f, 1e-3);
  host.Step(9);
  EXPECT_NEAR(scale(), 0.0f, 1e-3);
  EXPECT_FALSE(anim.isPlaying());
  anim.GotoEnd();
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  EXPECT_FLOAT_EQ(anim.progress(), 1.0f);
}

TEST_F(TweenAnimationTest, IgnoresTheTimeScaleWhenAskedAndFadesGraphicsOrGroups) {
  anim.m_IgnoreTimeScale = true;
  host.SetTimeScale(0.0f);
  anim.PlayForward();
  host.Advance(0.7);
  EXPECT_FLOAT_EQ(scale(), 1.0f);

  SceneObject& g = SceneObject::Create("group");
  auto& group = g.AddComponent<CanvasGroup>();
  auto& fade = g.AddComponent<TweenAnimation>();
  fade.m_Type = TweenAnimationType::Fade;
  fade.m_From = {0, 0, 0, 0};
  fade.m_To = {1, 0, 0, 0};
  fade.m_Duration = 0.2f;
  fade.m_IgnoreTimeScale = true;
  fade.PlayForward();
  EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
  host.Advance(0.3);
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
}

TEST(UiTweens, TypingRevealsOneUtf16UnitPerStep) {
  TestHost host;
  SceneObject& o = SceneObject::Create("label");
  o.AddComponent<RectTransform>();
  auto& label = o.AddComponent<Text>();
  // 5 units (the last character takes two) in 0.5 s: one unit each 0.1 s.
  const std::string text = "ab\xE4\xBD\xA0\xF0\x9F\x98\x80";
  bool done = false;
  Tweens::Typing(label, text, 0.5f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  const char* expected[] = {"a", "ab", "ab\xE4\xBD\xA0", "ab\xE4\xBD\xA0", text.c_str()};
  for (int step = 0; step < 5; ++step) {
    // 0.1 s is 4.5 frames: check at the frame just past each step.
    host.Advance(0.1);
    EXPECT_EQ(label.text(), expected[step]) << step;
  }
  EXPECT_TRUE(done);
}

TEST(UiTweens, GraphicGroupAndAnchorTargets) {
  TestHost host;
  SceneObject& o = SceneObject::Create("img");
  auto& rt = o.AddComponent<RectTransform>();
  auto& img = o.AddComponent<Image>();
  auto& group = o.AddComponent<CanvasGroup>();
  Tweens::Fade(img, 0.0f, 0.5f);
  Tweens::Color(img, Color(1, 0, 0, 0), 0.5f).SetDelay(1.0f);
  Tweens::Fade(group, 0.25f, 0.5f);
  Tweens::AnchorPosY(rt, 40.0f, 0.5f);
  host.Advance(0.6);
  EXPECT_FLOAT_EQ(img.color().a, 0.0f);
  EXPECT_FLOAT_EQ(group.alpha(), 0.25f);
  EXPECT_FLOAT_EQ(rt.anchoredPosition().y, 40.0f);
  host.Advance(1.0);
  EXPECT_EQ(img.color(), Color(1, 0, 0, 0));
  Destroy(o);
  host.Step();
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

}  // namespace
}  // namespace engine
