// Temporary and move targets, drop places, checkpoints and the other changers.

#include <gtest/gtest.h>

#include "CellWorld.h"
#include "engine/scene/Time.h"
#include "puzzle/role/NpcChangers.h"
#include "puzzle/role/NpcDrops.h"
#include "puzzle/role/NpcTempTargets.h"
#include "resource/AudioManager.h"

namespace celltest {
namespace {

using Role::NpcChgRestoreEnable;
using Role::NpcChgStatusToMine;
using Role::NpcDropObj;
using Role::NpcGuideRoute;
using Role::NpcMoveTarget;
using Role::NpcMoveToChgFrom;
using Role::NpcTempTarget;
using Role::NpcTurnChgFrom;

// Checks how NPCs on a cell answer the grid messages sent to it and what a level reset then keeps
// or undoes. Each test loads a small map, finds its NPCs by cell and kind, sends messages with
// World::Send and reads the state back, often again after MapHelper::Restore. Nobody walks: Send
// speaks through the first player of the list, and the id in the message says who arrived or
// turned. Time moves only when a test steps the host, which matters for targets that remember the
// frame of their change.
TEST(MoveTarget, TurnsItsTemporaryTargetOnMovesItToTheMarkerAndDisappears) {
  World world;
  // The sixth value of an object is its target: the player for the temporary target, the row of
  // the marker for the move target. Both stand on (1, 0), so one message reaches both.
  world.Load(5, 4, {{BOOKER, 0, 0, 2}, {TEMP_TARGET, 1, 0, -1, -1, BOOKER}, {MOVE_TARGET, 1, 0, -1, -1, ROUTE},
                    {ROUTE, 3, 2}});
  // NpcAt returns the first NPC on the cell that casts to the asked kind, so the two NPCs sharing
  // (1, 0) are told apart by type.
  auto temp = world.NpcAt<NpcTempTarget>(1, 0);
  auto mover = world.NpcAt<NpcMoveTarget>(1, 0);
  ASSERT_TRUE(temp && mover);
  EXPECT_FALSE(temp->HasType(ObstaclesType::Target));

  world.Send(1, 0, GameMsg::MOVE_BE_TRIGGER, BOOKER);
  // A target from this frame on, but not reached in the frame it became one.
  EXPECT_TRUE(temp->isBeTrigger());
  EXPECT_TRUE(temp->HasType(ObstaclesType::Target));
  // No step lies between the message and this check, so the stored frame must equal the current
  // one.
  EXPECT_EQ(temp->frameCount(), engine::Time::frameCount());
  EXPECT_TRUE(temp->sceneObject()->activeSelf());
  EXPECT_EQ(temp->mapRectData().x, 3);
  EXPECT_EQ(temp->mapRectData().y, 2);
  // The record has to move along with the rectangle, since the reset below must find the target at
  // x = 3 and not at its loaded x = 1.
  EXPECT_EQ(temp->mapGridData()->x, 3);
  EXPECT_FALSE(mover->sceneObject()->activeSelf());
  // With this flag off, the reset further down leaves the move target hidden.
  EXPECT_FALSE(mover->restoreEnable());

  // The next frame has to begin first, because an arrival in the frame of the change does not
  // count as reaching the target.
  world.host.Step();
  world.Send(3, 2, GameMsg::MOVE_BE_TRIGGER, BOOKER);
  EXPECT_FALSE(temp->sceneObject()->activeSelf());

  // A reset shows the temporary target again at its new place; the move target stays gone.
  MapHelper::Restore();
  EXPECT_TRUE(temp->sceneObject()->activeSelf());
  EXPECT_EQ(temp->mapRectData().x, 3);
  EXPECT_TRUE(temp->HasType(ObstaclesType::Target));
  EXPECT_FALSE(mover->sceneObject()->activeSelf());
  world.host.Step();
  // The old cell no longer holds the target, so an arrival there must not hide it, although it is
  // active and a frame has passed.
  world.Send(1, 0, GameMsg::MOVE_BE_TRIGGER, BOOKER);
  EXPECT_TRUE(temp->sceneObject()->activeSelf());
}

TEST(MoveTarget, WithoutItsMarkerStillDisappearsAndLeavesTheTargetWhereItIs) {
  World world;
  // No object on this map has row 29999, so the search for the marker finds nothing. Turning the
  // target on and hiding the move target must not depend on that search.
  world.Load(4, 2, {{BOOKER, 0, 0, 2}, {TEMP_TARGET, 1, 0, -1, -1, BOOKER}, {MOVE_TARGET, 1, 0, -1, -1, 29999}});
  auto temp = world.NpcAt<NpcTempTarget>(1, 0);
  auto mover = world.NpcAt<NpcMoveTarget>(1, 0);
  ASSERT_TRUE(temp && mover);
  world.Send(1, 0, GameMsg::MOVE_BE_TRIGGER, BOOKER);
  EXPECT_TRUE(temp->isBeTrigger());
  EXPECT_EQ(temp->mapRectData().x, 1);
  EXPECT_FALSE(mover->sceneObject()->activeSelf());
}

TEST(MoveTarget, TheTemporaryTargetDoesNotHideInTheFrameItTurnsOnWhateverTheDeliveryOrder) {
  World world;
  // The move target is made first, so it hears the arrival before the temporary target does.
  world.Load(5, 4, {{BOOKER, 0, 0, 2}, {MOVE_TARGET, 1, 0, -1, -1, 29999}, {TEMP_TARGET, 1, 0, -1, -1, BOOKER}});
  auto temp = world.NpcAt<NpcTempTarget>(1, 0);
  ASSERT_TRUE(temp);
  world.Send(1, 0, GameMsg::MOVE_BE_TRIGGER, BOOKER);
  EXPECT_TRUE(temp->isBeTrigger());
  EXPECT_TRUE(temp->sceneObject()->activeSelf());
  // One frame later the same message on the same cell hides the target, which shows that only the
  // frame held it back before.
  world.host.Step();
  world.Send(1, 0, GameMsg::MOVE_BE_TRIGGER, BOOKER);
  EXPECT_FALSE(temp->sceneObject()->activeSelf());
}

TEST(TempTarget, ChangesOnlyOnceAndKeepsTheFrameOfTheFirstChange) {
  World world;
  world.Load(3, 1, {{BOOKER, 0, 0, 2}, {TEMP_TARGET, 2, 0, -1, -1, BOOKER}});
  auto temp = world.NpcAt<NpcTempTarget>(2, 0);
  ASSERT_TRUE(temp);
  world.Send(2, 0, GameMsg::MOVE_BE_TRIGGER, BOOKER);  // not yet a target: nothing
  EXPECT_TRUE(temp->sceneObject()->activeSelf());
  // There is no move target on this map, so the change is requested directly with the message.
  world.Send(2, 0, GameMsg::CHG_TO_TARGET);
  const int first = temp->frameCount();
  // Lets the frame count move on, so that a second change overwriting the stored frame would show
  // as a different number.
  world.host.Step(3);
  world.Send(2, 0, GameMsg::CHG_TO_TARGET);
  EXPECT_EQ(temp->frameCount(), first);
}

// Hole and water are the same kind, loaded from different rows, and each must play the sound of
// its own row.
TEST(DropPlace, FilledItIsWalkableWithItsSoundAndAResetOpensItAgain) {
  World world;
  world.Load(3, 1, {{BOOKER, 0, 0, 2}, {HOLE, 1, 0}, {WATER, 2, 0}});
  auto hole = world.NpcAt<NpcDropObj>(1, 0);
  auto water = world.NpcAt<NpcDropObj>(2, 0);
  ASSERT_TRUE(hole && water);
  auto* audio = Client::AudioManager::Singleton();
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(Role::Actor::HasType(MapHelper::CheckObstacle(1, 0), ObstaclesType::Drop));

  world.Send(1, 0, GameMsg::DROP_OBJECT);
  EXPECT_FALSE(hole->isObstacle());
  // CheckObstacle returns a set of flags for the cell. Masking out Drop tests that one flag and
  // leaves room for others that may be set.
  EXPECT_EQ(MapHelper::CheckObstacle(1, 0) & ObstaclesType::Drop, ObstaclesType::None);
  EXPECT_TRUE(audio->IsPlay("drop_hole"));
  // Checked before the water is filled, so a sound shared by both rows would be noticed here.
  EXPECT_FALSE(audio->IsPlay("drop_water"));
  world.Send(2, 0, GameMsg::DROP_OBJECT);
  EXPECT_TRUE(audio->IsPlay("drop_water"));

  MapHelper::Restore();
  EXPECT_TRUE(hole->isObstacle());
  EXPECT_TRUE(water->isObstacle());
}

TEST(Checkpoint, OnlyItsPlayerMovesTheRestartPlaceWithTheFacingItHadThere) {
  World world;
  // Each checkpoint names its player as target: the booker for the one at (2, 0), the bird for the
  // turn checkpoint at (3, 2).
  world.Load(4, 3, {{BOOKER, 0, 0, 2}, {BIRD, 0, 2, 2}, {CHECK, 2, 0, -1, -1, BOOKER}, {TURN_CHECK, 3, 2, -1, -1, BIRD}});
  auto check = world.NpcAt<NpcMoveToChgFrom>(2, 0);
  auto turnCheck = world.NpcAt<NpcTurnChgFrom>(3, 2);
  auto booker = world.PlayerOf(BOOKER);
  auto bird = world.PlayerOf(BIRD);
  ASSERT_TRUE(check && turnCheck && booker && bird);

  // Another player arriving changes nothing and leaves the checkpoint armed.
  world.Send(2, 0, GameMsg::MOVE_BE_TRIGGER, BIRD);
  EXPECT_FALSE(check->isBeTrigger());
  EXPECT_EQ(booker->mapGridData()->x, 0);

  // The booker walks there facing up and fails later on: the reset restarts it on the checkpoint.
  booker->mapRectData() = Map::MapRectData(2, 0, 1, 1);
  // Place and facing are set by hand before the message, because the checkpoint takes over what
  // the player has at that moment.
  booker->set_direction(Map::DirectionType::Up);
  world.Send(2, 0, GameMsg::MOVE_BE_TRIGGER, BOOKER);
  EXPECT_TRUE(check->isBeTrigger());
  // Moves the player away and turns it, so the reset has a different place and facing to undo:
  // from (2, 2) left back to (2, 0) up.
  booker->mapRectData() = Map::MapRectData(2, 2, 1, 1);
  booker->set_direction(Map::DirectionType::Left);
  MapHelper::Restore();
  EXPECT_EQ(booker->mapRectData().x, 2);
  EXPECT_EQ(booker->mapRectData().y, 0);
  EXPECT_EQ(booker->direction(), Map::DirectionType::Up);
  EXPECT_TRUE(check->isBeTrigger());  // once per loaded level

  // The turn checkpoint answers a turn of its own player, not an arrival.
  world.Send(3, 2, GameMsg::MOVE_BE_TRIGGER, BIRD);
  EXPECT_FALSE(turnCheck->isBeTrigger());
  bird->mapRectData() = Map::MapRectData(3, 2, 1, 1);
  bird->set_direction(Map::DirectionType::Down);
  world.Send(3, 2, GameMsg::TURN_BE_TRIGGER, BIRD);
  EXPECT_TRUE(turnCheck->isBeTrigger());
  // The bird's record was loaded with x = 0, so 3 can only come from the turn checkpoint.
  EXPECT_EQ(bird->mapGridData()->x, 3);
  EXPECT_EQ(bird->mapGridData()->direct, static_cast<int>(Map::DirectionType::Down));
}

// The two changers differ in what a reset does to them: the first switches off the restoring of
// another NPC, the second loses its own triggered state and can fire again.
TEST(Changers, KeepAnNpcAsTheRunLeftItAndChangeStatusAgainAfterEachReset) {
  World world;
  // The first changer's target is a row, TEMP_TARGET, and not a player; that row stands at (4, 1),
  // away from the changer.
  world.Load(5, 2, {{BOOKER, 0, 0, 2}, {KEEP, 1, 0, -1, -1, TEMP_TARGET}, {STATUS, 2, 0, -1, -1, BOOKER},
                    {TEMP_TARGET, 4, 1, -1, -1, BOOKER}, {ROUTE, 3, 1}});
  auto keep = world.NpcAt<NpcChgRestoreEnable>(1, 0);
  auto status = world.NpcAt<NpcChgStatusToMine>(2, 0);
  auto temp = world.NpcAt<NpcTempTarget>(4, 1);
  auto route = world.NpcAt<NpcGuideRoute>(3, 1);
  ASSERT_TRUE(keep && status && temp && route);

  world.Send(1, 0, GameMsg::MOVE_BE_TRIGGER, BIRD);  // any mover
  EXPECT_TRUE(keep->isBeTrigger());
  EXPECT_FALSE(temp->restoreEnable());
  // Hidden by hand to stand for a change made during the run; the reset must now leave it hidden.
  temp->Hide();
  MapHelper::Restore();
  EXPECT_FALSE(temp->sceneObject()->activeSelf());

  // The second round proves that the reset really armed it again, and not merely that the flag was
  // cleared.
  for (int round = 0; round < 2; ++round) {
    world.Send(2, 0, GameMsg::MOVE_BE_TRIGGER, BOOKER);
    EXPECT_TRUE(status->isBeTrigger()) << round;
    MapHelper::Restore();
    EXPECT_FALSE(status->isBeTrigger()) << round;
  }
  EXPECT_FALSE(route->isObstacle());
}

TEST(Markers, EachMarkerRowMarksItsCellAndAResetTakesTheGuideRouteOff) {
  // The rows of the road markers other kinds look for by the flags of a cell, and
  // the guide's route, which the guide finds the same way until the first reset.
  struct Case {
    int row;
    ObstaclesType flag;
    // Whether the flag is still on the cell after a reset. For ROUTE it is false: the flag is
    // there after loading and gone after Restore.
    bool afterReset;
  };
  const std::vector<Case> cases = {{ROUTE, ObstaclesType::GuideRoute, false},
                                   {20202, ObstaclesType::DropDeck, true},
                                   {20203, ObstaclesType::DropSpider, true},
                                   {20204, ObstaclesType::DropSnowMonster, true},
                                   {20205, ObstaclesType::DropSnowball, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    // A new World for each row clears the singletons, so no marker of the previous row stays on
    // the map.
    World world;
    world.Load(3, 1, {{BOOKER, 0, 0, 2}, {c.row, 1, 0}});
    EXPECT_TRUE(Role::Actor::HasType(MapHelper::CheckObstacle(1, 0), c.flag));
    EXPECT_FALSE(Role::Actor::HasType(MapHelper::CheckObstacle(1, 0), ObstaclesType::Drop)) << "passable";
    MapHelper::Restore();
    // Comparing the two booleans covers both outcomes: a flag that should stay but is gone fails,
    // and so does one that should go but stays.
    EXPECT_EQ(Role::Actor::HasType(MapHelper::CheckObstacle(1, 0), c.flag), c.afterReset);
  }
}

}  // namespace
}  // namespace celltest
