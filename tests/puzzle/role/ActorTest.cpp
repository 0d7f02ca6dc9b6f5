// Actors: flags, restore, grid messages to a cell, ahead, behind, around and to
// a group, delivered at once; the NPC base's hide and restore; targets.

#include <gtest/gtest.h>

#include "RoleTestSupport.h"
#include "puzzle/role/GameMsg.h"
#include "puzzle/role/NpcNormal.h"
#include "puzzle/role/NpcTarget.h"
#include "BuildPaths.h"

namespace {

using namespace roletest;

// GoogleTest builds this anew for each test, so the journal starts empty. Recording actors get a
// pointer to journal_, which outlives the grids declared inside the tests.
class ActorTest : public ::testing::Test {
 protected:
  maptest::World world_{std::filesystem::path(MIRVEX_DATA_DIR)};
  Journal journal_;
};

TEST_F(ActorTest, HasTypeAndCurrentFlags) {
  using O = ObstaclesType;
  // None fits only a value of zero: 0 has it and 4 does not, although a plain mask test, (4 & 0)
  // == 0, would say yes. Further bits do no harm, as 12 = 8 + 4 and 2052 = 2048 + 4 show. A
  // combined question such as Npc | Player is not met by 4 alone.
  struct Case {
    int target;
    O in;
    bool want;
  } cases[] = {{0, O::None, true}, {4, O::None, false}, {12, O::Npc, true}, {4, O::Npc | O::Player, false},
               {2052, O::TempTarget, true}, {1, O::Target, true}, {0, O::Target, false}};
  for (const auto& c : cases)
    EXPECT_EQ(Actor::HasType(static_cast<O>(c.target), c.in), c.want) << c.target << " has " << ToInt(c.in);

  NpcNormal wall;
  // What an actor is and what it adds to its cell are separate: switched off as an obstacle it
  // reports None, yet HasType still knows it as Normal.
  wall.set_isObstacle(false);
  EXPECT_EQ(wall.obstaclesType(), O::None);
  EXPECT_TRUE(wall.HasType(O::Normal));
  wall.set_isObstacle(true);
  EXPECT_EQ(wall.obstaclesType(), O::Normal);
  EXPECT_EQ(NpcTarget().HasType(O::Target), true);
  EXPECT_EQ(Npc().HasType(O::Npc), true);
}

TEST_F(ActorTest, RestoreGoesBackToTheRecordUnlessDisabled) {
  GridWorld grid(5, 5);
  auto npc = grid.PlaceNpc(std::make_shared<NpcNormal>(), 20111, 1, 1);
  // The record is changed after placing, because Restore reads it at the time of the call; direct
  // 3 comes back as Down.
  npc->mapGridData()->direct = 3;
  npc->mapGridData()->z = 4;
  npc->set_mapRectData(MapRectData(3, 3, 1, 1));
  npc->set_direction(DirectionType::Left);
  npc->set_isObstacle(false);
  npc->Restore();
  EXPECT_EQ(npc->mapRectData().ToVector4(), (engine::Vec4{1, 1, 1, 1}));
  // The record's z of 4 is not carried over into the map rectangle; only its place and size are.
  EXPECT_EQ(npc->mapRectData().z, 0);
  EXPECT_EQ(npc->direction(), DirectionType::Down);
  EXPECT_TRUE(npc->isObstacle());

  // A record facing -1 keeps the facing of the moment; restore switched off keeps everything.
  npc->mapGridData()->direct = -1;
  npc->set_direction(DirectionType::Up);
  npc->Restore();
  EXPECT_EQ(npc->direction(), DirectionType::Up);
  // With restore off, Restore leaves the moved cell and the cleared obstacle flag as they are.
  npc->set_restoreEnable(false);
  npc->set_mapRectData(MapRectData(4, 4, 1, 1));
  npc->set_isObstacle(false);
  npc->Restore();
  EXPECT_EQ(npc->mapRectData().x, 4);
  EXPECT_FALSE(npc->isObstacle());
}

TEST_F(ActorTest, CellMessagesReachGridActorsThenNpcsThenPlayersAtOnce) {
  GridWorld grid(5, 5);
  // The three listeners share cell (2, 2) but are held in three places: the cell itself, the NPCs
  // and the players. The sender stands elsewhere and so does not appear in the journal.
  auto cellActor = grid.PlaceInCell(std::make_shared<Recording<Actor>>(&journal_, "grid"), 20113, 2, 2);
  auto npc = grid.PlaceNpc(std::make_shared<Recording<NpcNormal>>(&journal_, "npc"), 20111, 2, 2);
  auto player = grid.PlacePlayer(std::make_shared<Recording<Player>>(&journal_, "player"), 10001, 2, 2);
  auto sender = grid.PlaceNpc(std::make_shared<Recording<Npc>>(&journal_, "sender"), 20111, 0, 0);

  MapPointData cell(2, 2);
  sender->SendMsgToGrid(&cell, "ping", 7);
  // Compared straight after sending, with no frame in between: delivery takes place inside the
  // call, in the order cell, NPCs, players.
  EXPECT_EQ(journal_.lines, (std::vector<std::string>{"grid:ping", "npc:ping", "player:ping"}));
  EXPECT_TRUE(world_.Logged(": SendMsgToGrid key=ping, message=7"));
  EXPECT_TRUE(world_.Logged(": receiverMessage key=ping, message=7"));

  // An NPC that is no obstacle adds no flags but still hears its cell.
  npc->set_isObstacle(false);
  player->set_isObstacle(false);
  // The result is None although the actor held by the cell is still there; it adds no flags of its
  // own.
  EXPECT_EQ(MapHelper::CheckObstacle(2, 2), ObstaclesType::None);
  journal_.lines.clear();
  sender->SendMsgToGrid(&cell, "ping");
  EXPECT_EQ(journal_.lines.size(), 3u);

  // Outside the grid, or no point: nothing is delivered.
  journal_.lines.clear();
  // The grid is 5 by 5, so (9, 9) lies outside. Both this and a null point are accepted quietly.
  MapPointData outside(9, 9);
  sender->SendMsgToGrid(&outside, "ping");
  sender->SendMsgToGrid(nullptr, "ping");
  EXPECT_TRUE(journal_.lines.empty());
  (void)cellActor;
}

TEST_F(ActorTest, MessagesAheadBehindAroundAndToAGroup) {
  // The sender stands at (0, 2) on the left edge with neighbours above, to the right and below; y
  // grows upwards. All but the lower one are in group 9.
  GridWorld grid(5, 5);
  auto up = grid.PlaceNpc(std::make_shared<Recording<Npc>>(&journal_, "up"), 20111, 0, 3, 9);
  auto right = grid.PlaceNpc(std::make_shared<Recording<Npc>>(&journal_, "right"), 20111, 1, 2, 9);
  auto down = grid.PlaceNpc(std::make_shared<Recording<Npc>>(&journal_, "down"), 20111, 0, 1);
  auto sender = grid.PlaceNpc(std::make_shared<Recording<Npc>>(&journal_, "sender"), 20111, 0, 2, 9);

  sender->SendMsgToAroundGrid("around");  // on the left edge: no Left cell
  EXPECT_EQ(journal_.lines, (std::vector<std::string>{"up:around", "right:around", "down:around"}));

  journal_.lines.clear();
  // Ahead and behind follow the facing of the moment. Facing right, ahead is (1, 2) and behind is
  // (-1, 2), off the map, so that message leaves no line. Facing up, behind is (0, 1).
  sender->set_direction(DirectionType::Right);
  sender->SendMsgToForwadGrid("ahead");
  sender->SendMsgToBackGrid("behind");  // behind is off the map
  sender->set_direction(DirectionType::Up);
  sender->SendMsgToBackGrid("behind");
  EXPECT_EQ(journal_.lines, (std::vector<std::string>{"right:ahead", "down:behind"}));

  journal_.lines.clear();
  sender->SendMsgToGroup(9, "group");
  // The sender belongs to the group and hears its own message, while the neighbour below does not.
  EXPECT_EQ(journal_.lines, (std::vector<std::string>{"up:group", "right:group", "sender:group"}));
  journal_.lines.clear();
  sender->SendMsgToGroup(4, "none");
  EXPECT_TRUE(journal_.lines.empty());
  (void)up, (void)right, (void)down;
}

TEST_F(ActorTest, HideObjectHidesEveryNpcOfTheCellAndTargetsHideForTheirPlayer) {
  GridWorld grid(5, 5);
  auto& a = engine::SceneObject::Create("target");
  auto& b = engine::SceneObject::Create("marker");
  // Target and marker share cell (3, 3). Their scene objects are attached by hand, as the test
  // needs something whose active state it can read.
  auto target = grid.PlaceNpc(std::make_shared<NpcTarget>(), 20011, 3, 3);
  target->mapGridData()->target = 10001;
  target->set_sceneObject(&a);
  auto marker = grid.PlaceNpc(std::make_shared<NpcNormal>(), 20111, 3, 3);
  marker->set_sceneObject(&b);

  MapPointData cell(3, 3);
  target->SendMsgToGrid(&cell, GameMsg::MOVE_BE_TRIGGER, 10002);  // another player's step
  EXPECT_TRUE(a.activeSelf());
  // The message carries the id of the player who stepped there, compared with the target's record.
  // On a match the target hides not just itself but the cell's NPCs, so the marker goes as well.
  target->SendMsgToGrid(&cell, GameMsg::MOVE_BE_TRIGGER, 10001);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  EXPECT_TRUE(target->isObstacle());  // a target keeps its flags

  // Restore shows it again at its record's place; with restore off it stays hidden.
  target->Restore();
  EXPECT_TRUE(a.activeSelf());
  // The object is placed at the middle of its cell: 3 plus half of a width of 1 is 3.5.
  EXPECT_EQ(a.transform().position(), (engine::Vec3{3.5f, 3.5f, 0}));
  marker->set_restoreEnable(false);
  marker->Restore();
  EXPECT_FALSE(b.activeSelf());

  // Destroy removes the scene object and forgets it.
  target->Destroy();
  EXPECT_EQ(target->sceneObject(), nullptr);
  // The actor forgets the object at once, but the search by name is made after a host step, when
  // the removal has been carried out.
  world_.host().Step();
  EXPECT_EQ(engine::SceneObject::Find("target"), nullptr);
}

}  // namespace
