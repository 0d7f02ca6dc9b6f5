// Motion components built from a window template, as windows list their show tweens.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/assets/Blueprint.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestHost.h"

namespace engine {
namespace {

// Parses a one-object template with four components and checks that their JSON fields arrive as
// typed values: numbers, vectors, enum names and flags. ReadBlueprint builds the object tree from
// the document, and the components are then looked up on its root.
TEST(Templates, ShowTweensAndCamerasComeFromTheirFields) {
  TestHost host;
  const Json doc = Json::parse(R"({"blueprint": 1, "root": {"name": "UIWindow", "components": [
      {"type": "TweenAnimation", "m_Type": "Scale", "m_From": [0.5, 0.5, 1, 0], "m_To": [1, 1, 1, 0],
       "m_Delay": 0.1, "m_Duration": 0.25, "m_Ease": "OutBack", "m_IgnoreTimeScale": true},
      {"type": "Camera", "orthographicSize": 4.4, "depth": 2, "backgroundColor": "#102030"},
      {"type": "SpriteRenderer", "sortingOrder": 7, "drawMode": "Tiled", "size": [3, 2]},
      {"type": "Animator", "speed": 2}]}})");
  auto bp = ReadBlueprint(doc, "test");
  // A template that cannot be read would give an empty result, so the test stops here before using
  // the root.
  ASSERT_TRUE(bp);
  SceneObject* o = bp->root();
  auto* tween = o->GetComponent<TweenAnimation>();
  ASSERT_NE(tween, nullptr);
  EXPECT_EQ(tween->m_Type, TweenAnimationType::Scale);
  EXPECT_FLOAT_EQ(tween->m_From.x, 0.5f);
  // The delay of 0.1 s plus the duration of 0.25 s is the moment at which the tween is over.
  EXPECT_FLOAT_EQ(tween->delay() + tween->duration(), 0.35f);
  EXPECT_EQ(tween->m_Ease, Ease::OutBack);
  EXPECT_TRUE(tween->m_IgnoreTimeScale);
  auto* cam = o->GetComponent<Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 4.4f);
  EXPECT_FLOAT_EQ(cam->depth(), 2.0f);
  auto* sr = o->GetComponent<SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  EXPECT_EQ(sr->sortingOrder(), 7);
  EXPECT_EQ(sr->drawMode(), SpriteDrawMode::Tiled);
  EXPECT_EQ(sr->size(), Vec2(3, 2));
  // The speed is kept although the template names no controller.
  EXPECT_FLOAT_EQ(o->GetComponent<Animator>()->speed(), 2.0f);
}

}  // namespace
}  // namespace engine
