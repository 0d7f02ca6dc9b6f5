// A screen-space canvas that names a camera: it stands in front of the camera,
// takes hits and converts points through it, agreeing with the world objects
// that camera shows.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectUtil.h"

namespace engine {
namespace {

class CameraCanvasTest : public ::testing::Test {
 protected:
  CameraCanvasTest() {
    SceneObject& events = SceneObject::Create("EventSystem");
    events.set_tag("event");
    events.AddComponent<EventSystem>();
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.transform().set_position({0, 0, -10});
    camera = &cam.AddComponent<Camera>();  // size 5 on 1334 x 750: 75 px a world unit
    SceneObject& root = SceneObject::Create("Canvas");
    root.AddComponent<RectTransform>();
    canvas = &root.AddComponent<Canvas>();
    canvas->set_planeDistance(10);
    canvas->set_worldCamera(camera);
    root.AddComponent<GraphicRaycaster>();
    SceneObject& btn = SceneObject::Create("btn", &root.transform());
    button = &btn.AddComponent<RectTransform>();
    button->SetAll({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {100, 60});
    btn.AddComponent<Image>();
    btn.AddComponent<Button>().onClick().AddListener([this] { ++clicks; });
    // A world box right behind the button: (200, 100) px from the centre is (2.667, 1.333) units.
    box = &SceneObject::Create("box");
    box->transform().set_position({200 / 75.0f, 100 / 75.0f, 5});
    box->AddComponent<BoxCollider>().set_size({0.5f, 0.5f, 0.5f});
    host.Step();
  }
  Vec2 BoxOnScreen() const {
    const Vec3 s = camera->WorldToScreenPoint(box->transform().position());
    return {s.x, s.y};
  }

  TestHost host;
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
  RectTransform* button = nullptr;
  SceneObject* box = nullptr;
  int clicks = 0;
};

TEST_F(CameraCanvasTest, TheCanvasStandsInFrontOfItsCameraAndFillsItsView) {
  auto* rt = canvas->rectTransform();
  EXPECT_NEAR(rt->position().z, 0, 1e-4f);
  EXPECT_NEAR(rt->rect().width, 1334, 1e-3f);
  EXPECT_NEAR(rt->lossyScale().x, 10.0f / 750.0f, 1e-6f);
  EXPECT_EQ(canvas->eventCamera(), camera);
  Vec3 corners[4];
  rt->GetWorldCorners(corners);
  EXPECT_NEAR(camera->WorldToScreenPoint(corners[0]).x, 0, 1e-2f);
  EXPECT_NEAR(camera->WorldToScreenPoint(corners[2]).y, 750, 1e-2f);
}

TEST_F(CameraCanvasTest, APressHitsTheButtonAndThePhysicsPickingTheBoxAtTheSamePoint) {
  const Vec2 p = host.ScreenPointOf("Canvas/btn");
  EXPECT_NEAR(p.x, 867, 0.01f);
  EXPECT_NEAR(p.y, 475, 0.01f);
  EXPECT_TRUE(host.Tap("Canvas/btn"));
  EXPECT_EQ(clicks, 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(p), hit));
  EXPECT_EQ(hit.transform(), &box->transform());
  // Conversions into the button's rectangle agree: the point is its centre.
  Vec2 local;
  ASSERT_TRUE(RectUtil::ScreenPointToLocalPointInRectangle(*button, p, camera, local));
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  // Beside the button nothing is hit.
  host.Tap(p + Vec2{80, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(CameraCanvasTest, AWorldOffsetMovesUiAndWorldObjectsAlikeOnScreen) {
  const Vec3 offset{0, 1.5f, 0};
  const Vec2 uiBefore = host.ScreenPointOf("Canvas/btn"), boxBefore = BoxOnScreen();
  button->set_position(button->position() + offset);
  box->transform().set_position(box->transform().position() + offset);
  host.Step();
  const Vec2 uiMoved = host.ScreenPointOf("Canvas/btn") - uiBefore, boxMoved = BoxOnScreen() - boxBefore;
  EXPECT_NEAR(uiMoved.y, 1.5f * 75, 0.01f);
  EXPECT_NEAR(uiMoved.x, boxMoved.x, 0.01f);
  EXPECT_NEAR(uiMoved.y, boxMoved.y, 0.01f);
  EXPECT_TRUE(host.Tap("Canvas/btn"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(CameraCanvasTest, TheCanvasFollowsAMovingOrZoomingCameraAndFallsBackToPixelsWithoutOne) {
  camera->transform().set_position({4, -2, -10});
  camera->set_orthographicSize(8);
  host.Step();
  EXPECT_NEAR(host.ScreenPointOf("Canvas/btn").x, 867, 0.01f);
  EXPECT_TRUE(host.Tap("Canvas/btn"));
  EXPECT_EQ(clicks, 1);
  // A perspective camera: the canvas sits on the plane at its distance.
  camera->set_orthographic(false);
  host.Step();
  EXPECT_NEAR(host.ScreenPointOf("Canvas/btn").y, 475, 0.01f);
  EXPECT_TRUE(host.Tap("Canvas/btn"));
  EXPECT_EQ(clicks, 2);
  // The camera switched off: the canvas goes back to screen pixels.
  camera->set_enabled(false);
  host.Step();
  EXPECT_EQ(canvas->eventCamera(), nullptr);
  EXPECT_NEAR(button->position().x, 867, 0.01f);
  EXPECT_TRUE(host.Tap("Canvas/btn"));
  EXPECT_EQ(clicks, 3);
}

}  // namespace
}  // namespace engine
