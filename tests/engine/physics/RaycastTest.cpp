// Picking with rays from the camera through the screen.

#include <gtest/gtest.h>

#include "engine/device/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"

namespace engine {
namespace {

// Casts rays at boxes in a small scene and checks which box is hit, how far away and where. The
// fixture puts a tagged camera at z = -10, and Box adds a collider of a given size on a given
// layer. The first test sends a camera ray through the screen centre and varies the layer mask and
// the reach. The second shoots hand-made rays along +z at boxes that are turned and scaled,
// inactive, triggers, or around the ray's start.
class RaycastTest : public ::testing::Test {
 protected:
  TestHost host;
  Camera* camera = nullptr;

  RaycastTest() {
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 0, -10});
    camera = &cam.AddComponent<Camera>();
  }
  BoxCollider& Box(const std::string& name, Vec3 pos, Vec3 size, int layer) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().set_position(pos);
    o.set_layer(layer);
    auto& box = o.AddComponent<BoxCollider>();
    box.set_size(size);
    return box;
  }
};

TEST_F(RaycastTest, TheCentreRayHitsTheNearestBoxOnTheMaskedLayerOnly) {
  Box("near-other-layer", {0, 0, -2}, {1, 1, 1}, 3);
  Box("far-masked", {0, 0, 4}, {1, 1, 1}, 8);
  Box("nearer-masked", {0, 0, 1}, {2, 2, 0}, 8);  // flat, like a map element
  Box("off-centre", {5, 0, 0}, {1, 1, 1}, 8);
  const Ray ray = Camera::main()->ScreenPointToRay(Vec2(Screen::width() / 2.0f, Screen::height() / 2.0f));
  RaycastHit hit;
  // The mask holds one bit a layer: 1 << 8 leaves out the box on layer 3, although its front at z
  // = -2.5 is nearer.
  ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, 1 << 8));
  EXPECT_EQ(hit.collider->sceneObject().name(), "nearer-masked");
  EXPECT_NEAR(hit.distance, 10.7f, 1e-3);  // from the near plane at z = -9.7
  EXPECT_NEAR(hit.point.z, 1.0f, 1e-4);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider->sceneObject().name(), "near-other-layer");
  EXPECT_EQ(Physics::RaycastAll(ray, Physics::kInfinity, 1 << 8).size(), 2u);
  // 5 units from z = -9.7 end at z = -4.7, short of the flat box at z = 1.
  EXPECT_FALSE(Physics::Raycast(ray, hit, 5.0f, 1 << 8));  // out of reach
}

TEST_F(RaycastTest, TurnedScaledInactiveAndTriggerBoxes) {
  auto& turned = Box("turned", {3, 0, 0}, {1, 1, 1}, 0);
  turned.transform().set_rotation(Quat::Euler(0, 0, 45));
  // Half a side is now 0.5 x 2 = 1. Unturned, the box would start at x = 2 and the ray at 1.7
  // would miss it.
  turned.transform().set_localScale({2, 2, 2});
  // The box's corner reaches x = 3 - sqrt(2) = 1.586 on the y = 0 line.
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(Ray({1.7f, 0, -5}, {0, 0, 1}), hit));
  EXPECT_FALSE(Physics::Raycast(Ray({1.5f, 0, -5}, {0, 0, 1}), hit));
  turned.sceneObject().SetActive(false);
  EXPECT_FALSE(Physics::Raycast(Ray({3, 0, -5}, {0, 0, 1}), hit));
  auto& trigger = Box("trigger", {0, 3, 0}, {1, 1, 1}, 0);
  trigger.set_isTrigger(true);
  EXPECT_FALSE(Physics::Raycast(Ray({0, 3, -5}, {0, 0, 1}), hit));
  // A ray that starts inside a box does not hit it.
  Box("around", {0, -3, 0}, {4, 4, 4}, 0);
  EXPECT_FALSE(Physics::Raycast(Ray({0, -3, 0}, {0, 0, 1}), hit));
}

}  // namespace
}  // namespace engine
