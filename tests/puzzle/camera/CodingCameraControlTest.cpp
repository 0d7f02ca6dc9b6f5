// The coding camera: framing left of the block panel, limits and clamping,
// drags with inertia, following in the late pass, scripted moves and zooms.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "puzzle/map/CodingCameraControl.h"

namespace Client::Game::Map {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kBaseSize = 11.0f * 1080.0f / 1399.0f * 0.5f;  // 4.2459

engine::TestHostOptions Screen1080(double frameStep = 1.0 / 60.0) {
  engine::TestHostOptions o;
  o.screenWidth = 1920;
  o.screenHeight = 1080;
  o.frameStep = frameStep;
  return o;
}

class CodingCameraTest : public ::testing::Test {
 protected:
  engine::TestHost host{Screen1080()};
  engine::ScriptedInput& input = dynamic_cast<engine::ScriptedInput&>(*engine::Input::source());
  engine::Camera* camera = nullptr;
  CodingCameraControl* control = nullptr;
  engine::SceneObject* player = nullptr;

  CodingCameraTest() {
    engine::SceneObject& cam = engine::SceneObject::Create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 0, -10});
    camera = &cam.AddComponent<engine::Camera>();
    control = &cam.AddComponent<CodingCameraControl>();
    player = &engine::SceneObject::Create("player");
    host.Step();
  }

  void Init(Vec2 mapSize, Vec3 playerAt = {1.5f, 1.5f, 0}) {
    player->transform().set_position(playerAt);
    control->InitCamera(521.0f, &player->transform(), mapSize);
  }
  float CamY() const { return camera->transform().position().y; }
};

TEST_F(CodingCameraTest, BaseSizeFramesElevenCellsLeftOfThePanel) {
  Init({11, 13});
  EXPECT_NEAR(control->cameraSize(), 4.246f, 1e-3);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), control->cameraSize());
  // The map just fills the free part: both x limits are the same, about 7.55.
  EXPECT_NEAR(control->mapw().x, 7.549f, 1e-3);
  EXPECT_NEAR(control->mapw().y, 7.548f, 1e-3);
  EXPECT_NEAR(control->mapv().x, kBaseSize, 1e-4);
  EXPECT_NEAR(control->mapv().y, 13 - kBaseSize, 1e-4);
  // Placed on the player, held within the limits; follow mode on.
  const Vec3 p = camera->transform().position();
  EXPECT_NEAR(p.x, 7.549f, 1e-3);
  EXPECT_NEAR(p.y, kBaseSize, 1e-4);
  EXPECT_FLOAT_EQ(p.z, -10.0f);
  EXPECT_TRUE(control->isBegin());
  EXPECT_FALSE(control->isCameraZoom());
}

TEST_F(CodingCameraTest, LimitsAndClampingIncludingCrossedLimits) {
  Init({11, 6});
  // A map 6 rows high has crossed y limits.
  EXPECT_NEAR(control->mapv().x, 4.246f, 1e-3);
  EXPECT_NEAR(control->mapv().y, 1.754f, 1e-3);
  struct Case {
    float v;
    Vec2 limits;
    float expected;
  };
  const Case cases[] = {
      {0.0f, {1, 5}, 1.0f},  {3.0f, {1, 5}, 3.0f},   {9.0f, {1, 5}, 5.0f},   {1.0f, {1, 5}, 1.0f},
      {5.0f, {1, 5}, 5.0f},  {1.0f, {4.246f, 1.754f}, 4.246f},               {3.0f, {4.246f, 1.754f}, 4.246f},
      {4.246f, {4.246f, 1.754f}, 1.754f},
      {9.0f, {4.246f, 1.754f}, 1.754f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(CodingCameraControl::Clamp(c.v, c.limits), c.expected) << c.v;

  // At a real size the position is shifted by half the panel and held by that size's limits.
  const Vec3 fit = control->FitCameraPosition({10, 3, 0}, 2.0f);
  const Vec2 lw = control->GetLimitWidth(2.0f);
  EXPECT_NEAR(lw.x, 1920 * 2.0f / 1080, 1e-4);
  EXPECT_NEAR(lw.y, 11 - 1920 * 2.0f / 1080 + 2 * 521 * 2.0f / 1080, 1e-4);
  EXPECT_NEAR(fit.x, CodingCameraControl::Clamp(10 + 521 * 2.0f / 1080, lw), 1e-4);
  EXPECT_NEAR(fit.y, 3.0f, 1e-5);
  EXPECT_FLOAT_EQ(fit.z, -10.0f);
}

TEST_F(CodingCameraTest, DragMovesTheCameraAndCoastsWithInertiaUntilThePauseEnds) {
  Init({11, 40}, {1.5f, 20.0f, 0});
  control->set_isBegin(false);
  const float startY = CamY();
  // 0.5 world units in one frame at 60 frames a second.
  const float pixels = 0.5f * 1080.0f / (2 * control->cameraSize());
  input.TouchBegin(0, {300, 500});
  input.TouchMove(0, {300, 500 + pixels});
  host.Step(2);
  EXPECT_NEAR(CamY(), startY - 0.5f, 1e-3);  // dragging up moves the view down the map
  EXPECT_NEAR(control->inertia, 30.0f, 0.05f);
  EXPECT_TRUE(control->disableFollow());

  input.TouchEnd(0, {300, 500 + pixels});
  host.Step();  // the lift frame has no finger: the coast begins
  float previous = CamY();
  float speed = control->inertia;
  int coastFrames = 1;
  while (control->disableFollow() && coastFrames < 200) {
    host.Step();
    ++coastFrames;
    if (!control->disableFollow()) break;
    EXPECT_LT(CamY(), previous);
    EXPECT_NEAR(control->inertia, speed * 11.8f / 12.8f, 1e-3);
    previous = CamY();
    speed = control->inertia;
  }
  // The pause of one second ends the coast with the speed still above 0.2.
  EXPECT_NEAR(coastFrames, 60, 2);
  EXPECT_GT(std::fabs(control->inertia), 0.2f);
  const float stopped = CamY();
  host.Step(5);
  EXPECT_FLOAT_EQ(CamY(), stopped);
}

TEST_F(CodingCameraTest, FollowRunsInTheLatePassAndWaitsForTheDragPause) {
  Init({11, 40}, {1.5f, 5.0f, 0});
  player->transform().set_position({1.5f, 20.0f, 0});
  const float before = CamY();
  host.Step();
  const float target = 20.0f;
  EXPECT_NEAR(CamY(), before + (target - before) * (1.0f / 60.0f) * 5.0f, 1e-3);

  // A drag pauses following; in follow mode the pause does not count down.
  control->set_isBegin(false);
  input.TouchBegin(0, {300, 500});
  input.TouchMove(0, {300, 520});
  input.TouchEnd(0, {300, 520});
  host.Step(3);
  ASSERT_TRUE(control->disableFollow());
  control->set_isBegin(true);
  const float held = CamY();
  host.Step(120);
  EXPECT_FLOAT_EQ(CamY(), held);
  EXPECT_TRUE(control->disableFollow());
  // Back in drag mode the pause runs out; then following resumes in follow mode.
  control->set_isBegin(false);
  host.Step(65);
  EXPECT_FALSE(control->disableFollow());
  control->set_isBegin(true);
  const float resumed = CamY();
  host.Step();
  EXPECT_GT(CamY(), resumed);
}

TEST_F(CodingCameraTest, MoveCameraCallsBackAtOnceWhenTheHeightIsInView) {
  Init({11, 40}, {1.5f, 10.0f, 0});
  int calls = 0;
  control->MoveCamera({3, CamY() + 2.0f, 0}, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(control->isCameraZoom());
}

TEST_F(CodingCameraTest, MoveCameraTweensToTheGoalAndBackThenCallsBack) {
  Init({11, 40}, {1.5f, 5.0f, 0});
  host.Step(60);  // settle on the player
  control->set_isBegin(false);  // drag mode, as before play
  const float camY = CamY();
  int calls = 0;
  const float goal = 30.0f;  // out of view and farther than two view heights from the player
  control->MoveCamera({5, goal, 0}, [&] { ++calls; });
  EXPECT_TRUE(control->isCameraZoom());
  EXPECT_EQ(calls, 0);
  const double outward = std::fabs(goal - camY) / 3.0;
  host.Advance(outward - 0.05);
  EXPECT_EQ(calls, 0);
  EXPECT_GT(CamY(), goal - 1.0f);
  host.Advance(1.2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(control->isCameraZoom());
  EXPECT_NEAR(CamY(), camY, 1e-3);  // returned to where it started

  // A goal within two view heights of the player returns halfway between them.
  int second = 0;
  control->MoveCamera({5, 13.0f, 0}, [&] { ++second; });
  host.Advance(4.0);
  EXPECT_EQ(second, 1);
  EXPECT_NEAR(CamY(), (5.0f + 13.0f) * 0.5f, 1e-3);
}

TEST_F(CodingCameraTest, ZoomHalvesTheViewAndStaysUntilCancelled) {
  Init({11, 40}, {1.5f, 10.0f, 0});
  host.Step(120);
  const float base = camera->orthographicSize();
  control->CameraZoom();
  EXPECT_TRUE(control->isCameraZoom());
  host.Advance(1.3);
  EXPECT_NEAR(camera->orthographicSize(), base / 2, 1e-4);
  const Vec3 zoomed = camera->transform().position();
  EXPECT_NEAR(zoomed.y, 10.0f, 1e-3);
  // Neither follow nor drag move it while zoomed.
  player->transform().set_position({1.5f, 25.0f, 0});
  host.Step(30);
  EXPECT_FLOAT_EQ(camera->transform().position().y, zoomed.y);

  int done = 0;
  control->CancelCameraZoom([&] { ++done; });
  EXPECT_FALSE(control->isCameraZoom());
  host.Advance(3.5);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(camera->orthographicSize(), base, 1e-3);
}

}  // namespace
}  // namespace Client::Game::Map
