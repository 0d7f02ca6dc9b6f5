// Gestures: fingers from touches and the mouse, left out over the UI, with
// their movement in screen pixels and in world units through a camera.

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// Records what gesture code sees in each frame.
class FingerProbe : public SceneBehaviour {
 public:
  std::vector<std::vector<Finger>> frames;
  void OnFrame() override { frames.push_back(Gestures::GetFingers()); }
};

class GesturesTest : public ::testing::Test {
 protected:
  TestHost host;
  ScriptedInput& input = dynamic_cast<ScriptedInput&>(*Input::source());
  Camera* camera = nullptr;
  FingerProbe* probe = nullptr;

  GesturesTest() {
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.transform().set_position({0, 0, -10});
    camera = &cam.AddComponent<Camera>();  // size 5 on 1334 x 750: 1 px = 10/750 units
    // A panel on the left third of the screen.
    SceneObject& root = SceneObject::Create("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().set_worldCamera(camera);
    root.AddComponent<GraphicRaycaster>();
    SceneObject& panel = SceneObject::Create("Panel", &root.transform());
    panel.AddComponent<RectTransform>().SetAll({0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 750});
    panel.AddComponent<Image>();
    probe = &SceneObject::Create("probe").AddComponent<FingerProbe>();
    host.Step();
    probe->frames.clear();
  }
};

TEST_F(GesturesTest, AFingerDragsInScreenPixelsAndWorldUnits) {
  input.TouchBegin(0, {1000, 300});
  input.TouchMove(0, {1000, 330});
  input.TouchMove(0, {990, 345});
  input.TouchEnd(0, {990, 345});
  host.Step(5);
  ASSERT_GE(probe->frames.size(), 4u);
  ASSERT_EQ(probe->frames[0].size(), 1u);
  EXPECT_TRUE(probe->frames[0][0].down);
  EXPECT_EQ(Gestures::GetScreenDelta(probe->frames[0]), Vec2(0, 0));
  ASSERT_EQ(probe->frames[1].size(), 1u);
  EXPECT_EQ(Gestures::GetScreenDelta(probe->frames[1]), Vec2(0, 30));
  const Vec3 world = Gestures::GetWorldDelta(probe->frames[1], *camera);
  EXPECT_NEAR(world.y, 30 * 10.0f / 750.0f, 1e-4);
  EXPECT_NEAR(world.x, 0.0f, 1e-5);
  EXPECT_EQ(Gestures::GetScreenDelta(probe->frames[2]), Vec2(-10, 15));
  EXPECT_TRUE(probe->frames[3].empty());  // lifted
}

TEST_F(GesturesTest, FingersThatBeganOverTheUiOrAreOverItAreLeftOut) {
  input.TouchBegin(0, {100, 300});   // on the panel
  input.TouchMove(0, {800, 300});    // dragged off it: still left out
  host.Step(2);
  EXPECT_TRUE(probe->frames[0].empty());
  EXPECT_TRUE(probe->frames[1].empty());
  EXPECT_EQ(Gestures::GetFingers(false, false).size(), 1u);
  input.TouchEnd(0, {800, 300});
  input.TouchBegin(1, {800, 300});
  input.TouchMove(1, {300, 300});    // now over the panel
  input.TouchMove(1, {800, 300});    // and off again
  host.Step(4);
  EXPECT_TRUE(probe->frames[2].empty());
  EXPECT_EQ(probe->frames[3].size(), 1u);
  EXPECT_TRUE(probe->frames[4].empty());
  EXPECT_EQ(probe->frames[5].size(), 1u);
}

TEST_F(GesturesTest, TheMouseCountsWhileAButtonIsHeld) {
  input.MouseMove({900, 400});
  host.Step();
  EXPECT_TRUE(probe->frames.back().empty());
  input.MouseButton(0, true);
  input.MouseMove({900, 420});
  input.MouseButton(0, false);
  host.Step(3);
  ASSERT_EQ(probe->frames[1].size(), 1u);
  EXPECT_TRUE(probe->frames[1][0].isMouse);
  EXPECT_EQ(probe->frames[2][0].screenDelta(), Vec2(0, 20));
  EXPECT_TRUE(probe->frames[3].empty());
}

}  // namespace
}  // namespace engine
