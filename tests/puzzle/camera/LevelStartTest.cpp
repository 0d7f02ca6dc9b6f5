// The level start: the look at the goal nearest the map's origin, the whole
// sequence on a level with nothing to show, and the camera set-up again after
// each reset.

#include <gtest/gtest.h>

#include <cmath>

#include "../traps/CellWorld.h"
#include "core/messaging/BusKeys.h"
#include "engine/render/Camera.h"
#include "puzzle/map/CodingCameraControl.h"
#include "puzzle/map/GameControl.h"
#include "puzzle/map/MapMgrCamera.h"

namespace celltest {
namespace {

using Client::Messaging::Bus::MessageBusManager;
using Map::CodingCameraControl;
using Map::MapMgrCamera;
namespace Keys = Client::Messaging::Bus::Keys;

// Plays the start of a level and checks where the camera goes, when the start message is posted
// and which player the camera follows. The fixture builds a real camera object; Load then sets up
// the map, the limits and drag mode, and OutwardHeight runs one look at the goal and samples the
// height on the way. MapMgrCamera holds the camera control in static state, so the fixture clears
// it before and after each test, or a test could meet the control of an earlier scene.
class LevelStartTest : public ::testing::Test {
 protected:
  World world;
  engine::Camera* camera = nullptr;
  CodingCameraControl* control = nullptr;

  LevelStartTest() {
    world.host.SetScreen(1920, 1080);
    engine::SceneObject& cam = engine::SceneObject::Create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 0, -10});
    camera = &cam.AddComponent<engine::Camera>();
    control = &cam.AddComponent<CodingCameraControl>();
    MapMgrCamera::ClearCameraControl();
  }
  ~LevelStartTest() override { MapMgrCamera::ClearCameraControl(); }

  // Loads the map, fits the camera on the player in drag mode and puts it at the top.
  void Load(int width, int height, const std::vector<Obj>& objects) {
    world.Load(width, height, objects);
    // More than a check: once mapCameraControl() has found the control, the static MapMgrCamera
    // calls can reach it.
    ASSERT_EQ(MapMgrCamera::mapCameraControl(), control);
    auto player = world.PlayerOf(BOOKER);
    ASSERT_TRUE(player && player->viewObject());
    // The panel takes 521 of 1920 pixels, leaving 1399 for 11 cells. Half the view height is then
    // 11 * 1080 / 1399 / 2 = 4.246, which is also the lowest camera height, mapv().x.
    control->InitCamera(521, &player->viewObject()->transform(), engine::Vec2(width, height));
    // InitCamera places the camera on the player and turns follow mode on, so both lines below
    // must come after it. For 13 rows the top limit mapv().y is 13 - 4.246 = 8.754.
    control->set_isBegin(false);
    camera->transform().set_position({7.55f, control->mapv().y, -10});
  }
  float CamY() const { return camera->transform().position().y; }
  // Starts the look at the goal; the height reached when an outward leg to `expected`
  // (3 units a second) would end, then runs the move out.
  float OutwardHeight(float expected, int& calls) {
    // Read before the move begins, because the length of the leg depends on it: 8.754 down to
    // 4.246 is 4.508 units, about 1.5 s.
    const float from = CamY();
    MapMgrCamera::MoveCamera([&] { ++calls; });
    world.host.Advance(std::fabs(expected - from) / 3.0f);
    const float reached = CamY();
    // The callback comes about one second after the outward leg ends, so it has run by the time
    // the caller checks the count.
    world.host.Advance(1.5);
    return reached;
  }
};

TEST_F(LevelStartTest, TheCameraLooksAtTheTargetNearestTheOrigin) {
  // The squared distances are 58.5 for (7.5, 1.5) and 78.5 for (2.5, 8.5). Choosing the farther
  // target would show, since height 8.5 is already in view from 8.754 and the camera would not
  // travel down.
  Load(11, 13, {{BOOKER, 0, 0, 1}, {TARGET, 2, 8, -1, -1, BOOKER}, {TARGET, 7, 1, -1, -1, BOOKER}});
  int calls = 0;
  // (7.5, 1.5) is nearer the origin than (2.5, 8.5): its height 1.5, held at the lowest 4.246.
  EXPECT_NEAR(OutwardHeight(control->mapv().x, calls), control->mapv().x, 0.2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(control->isCameraZoom());
}

TEST_F(LevelStartTest, OfTwoEquallyNearTargetsTheFirstMadeIsChosen) {
  // The centres (3.5, 9.5) and (9.5, 3.5) both have the squared distance 102.5, so only the order
  // of creation decides.
  Load(11, 20, {{BOOKER, 0, 0, 1}, {TARGET, 3, 9, -1, -1, BOOKER}, {TARGET, 9, 3, -1, -1, BOOKER}});
  int calls = 0;
  EXPECT_NEAR(OutwardHeight(9.5f, calls), 9.5f, 0.2);
  // This count also tells the targets apart. The look at 9.5 is over within the 2.08 + 1.5 s that
  // were run, while the way down to 4.246 alone would take 3.84 s.
  EXPECT_EQ(calls, 1);
}

TEST_F(LevelStartTest, WithoutTargetsTheCameraAimsAtHeightZeroWithinItsLimits) {
  Load(11, 20, {{BOOKER, 0, 10, 1}});
  int calls = 0;
  EXPECT_NEAR(OutwardHeight(control->mapv().x, calls), control->mapv().x, 0.2);
  EXPECT_EQ(calls, 1);
}

TEST_F(LevelStartTest, ALevelWithNothingToShowStartsAtOnceWhenTheGoalIsInView) {
  Map::MapMgr::Singleton().set_section(1);
  Map::MapMgr::Singleton().set_level(7);
  Load(11, 13, {{BOOKER, 0, 0, 1}, {TARGET, 3, 1, -1, -1, BOOKER}});
  // From the lowest height, 4.246, the goal at 1.5 is 2.746 away, less than half the view height,
  // so MoveCamera calls back at once.
  camera->transform().set_position({7.55f, control->mapv().x, -10});
  int starts = 0, cameras = 0;
  // Both subscriptions must exist before Start, which posts the two messages during the call.
  auto s = MessageBusManager::Subscribe<int>(Keys::coding_start_game);
  s->OnMessageReceived.Add(Client::Delegate<const std::string&, const int&>([&](const std::string&, const int& v) {
    EXPECT_EQ(v, 0);
    ++starts;
  }));
  auto c = MessageBusManager::Subscribe<engine::Vec2>(Keys::coding_init_camera);
  c->OnMessageReceived.Add(Client::Delegate<const std::string&, const engine::Vec2&>(
      [&](const std::string&, const engine::Vec2& v) {
        EXPECT_EQ(v, engine::Vec2(11, 13));
        ++cameras;
      }));
  Map::GameControl::Start();
  EXPECT_EQ(cameras, 1);
  EXPECT_EQ(starts, 1);

  // Each reset announces the same map size again.
  MapHelper::Restore();
  EXPECT_EQ(cameras, 2);
  // A reset sets the camera up again but does not start the level a second time.
  EXPECT_EQ(starts, 1);
}

TEST_F(LevelStartTest, AGoalOutOfViewHoldsTheStartUntilTheCameraHasLookedAtIt) {
  Map::MapMgr::Singleton().set_section(1);
  Map::MapMgr::Singleton().set_level(7);
  Load(11, 20, {{BOOKER, 0, 18, 1}, {TARGET, 3, 1, -1, -1, BOOKER}});
  const float top = CamY();
  int starts = 0, cameras = 0;
  auto s = MessageBusManager::Subscribe<int>(Keys::coding_start_game);
  s->OnMessageReceived.Add(
      Client::Delegate<const std::string&, const int&>([&](const std::string&, const int&) { ++starts; }));
  auto c = MessageBusManager::Subscribe<engine::Vec2>(Keys::coding_init_camera);
  c->OnMessageReceived.Add(Client::Delegate<const std::string&, const engine::Vec2&>(
      [&](const std::string&, const engine::Vec2&) { ++cameras; }));
  Map::GameControl::Start();
  // The map size is announced before the look at the goal; the start waits for its end.
  EXPECT_EQ(cameras, 1);
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(control->isCameraZoom());
  // The goal's height 1.5 is held at the lower limit, so the leg runs from 15.754 to 4.246 and
  // takes about 3.84 s.
  const double outward = std::fabs(control->mapv().x - top) / 3.0;
  // The two steps bracket the callback between 0.9 and 1.1 s after the camera arrives.
  world.host.Advance(outward + 0.9);
  EXPECT_EQ(starts, 0);
  world.host.Advance(0.2);
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(control->isCameraZoom());
}

TEST_F(LevelStartTest, TheCameraFollowsAPlayerOnlyOnceItsControllerIsKnown) {
  // Loaded through the world directly, because the fixture's Load would look the control up and
  // also give it a player to follow.
  world.Load(5, 5, {{BOOKER, 0, 0, 1}, {TARGET, 3, 1, -1, -1, BOOKER}});
  auto player = world.PlayerOf(BOOKER);
  ASSERT_TRUE(player);
  MapMgrCamera::ClearCameraControl();
  MapMgrCamera::SetCameraCurPlayer(player.get());
  EXPECT_EQ(control->followTrans(), nullptr);
  ASSERT_EQ(MapMgrCamera::mapCameraControl(), control);
  // The cast picks one of the two overloads, which take a Player or an IExecutorActor pointer.
  MapMgrCamera::SetCameraCurPlayer(static_cast<const Role::Player*>(nullptr));
  EXPECT_EQ(control->followTrans(), nullptr);
  MapMgrCamera::SetCameraCurPlayer(player.get());
  EXPECT_EQ(control->followTrans(), &player->viewObject()->transform());
}

TEST_F(LevelStartTest, TheCameraFollowsThePlayerACommandParameterHolds) {
  world.Load(5, 5, {{BOOKER, 0, 0, 1}, {TARGET, 3, 1, -1, -1, BOOKER}});
  auto player = world.PlayerOf(BOOKER);
  ASSERT_TRUE(player);
  // Without this lookup the calls below would have no control to act on.
  ASSERT_EQ(MapMgrCamera::mapCameraControl(), control);
  MapMgrCamera::SetCameraFollow(nullptr);
  MapMgrCamera::SetCameraCurPlayer(static_cast<const Code::IExecutorActor*>(nullptr));
  EXPECT_EQ(control->followTrans(), nullptr);
  const Code::IExecutorActor* param = player.get();  // what a block's player parameter holds
  MapMgrCamera::SetCameraCurPlayer(param);
  EXPECT_EQ(control->followTrans(), &player->viewObject()->transform());
}

}  // namespace
}  // namespace celltest
