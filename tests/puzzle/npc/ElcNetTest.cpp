/*
 * Checks electric nets that a trigger counts down. A trigger that receives a wait of n seconds
 * sends one message per second to the nets of its group, and each message takes one point from a
 * net. The number picture follows the points, the net blinks at one point, and at zero it hides
 * and stops blocking its cell. Some tests send the message directly and read the net between
 * ticks, while another lets a player program wait on the trigger.
 */
#include <gtest/gtest.h>

#include "NpcWorld.h"
#include "puzzle/role/GameMsg.h"
#include "puzzle/role/NpcElcNet.h"

namespace npctest {
namespace {

using Client::Game::Role::GameMsg;
using Client::Game::Role::NpcEclNetTrigger;
using Client::Game::Role::NpcElcNet;

constexpr int kTrigger = 21101;
constexpr int kNet5 = 21102;
constexpr int kNet3 = 21103;

// The picture for a number of points is the common prefix with that number appended.
std::string NetPath(int points) { return std::string(NpcElcNet::DELAY_IMAGE_PATH) + std::to_string(points); }

// A trigger of group 1 with a net of 5 (group 1) and a net of 3 (group 2).
std::string TwoGroups() {
  // The second net differs in its group, so it shows whether a countdown reaches nets it should
  // not.
  return MapJson(5, 2, {{10001, 0, 0, 2}, {kTrigger, 1, 0, -1, 1}, {kNet5, 2, 0, -1, 1}, {kNet3, 2, 1, -1, 2}});
}

TEST(ElcNet, WaitOnTheTriggerCountsTheGroupDownOncePerSecond) {
  NpcWorld w;
  ASSERT_TRUE(w.Load(TwoGroups()));
  auto trigger = w.Npc<NpcEclNetTrigger>(kTrigger);
  auto net = w.Npc<NpcElcNet>(kNet5);
  auto other = w.Npc<NpcElcNet>(kNet3);
  ASSERT_TRUE(trigger && net && other);
  EXPECT_EQ(net->hp()->sprite(), Sprite(NetPath(5)));

  trigger->OnReceiveMessage(GameMsg::BE_TRIGGER, 3);
  // The ticks fall at 1, 2 and 3 s and are read at 1.5, 2.5 and 3.5 s, so a small frame error
  // cannot move a tick across a reading.
  w.Advance(0.5);  // samples halfway between the whole seconds
  EXPECT_EQ(net->blood(), 5);
  std::vector<int> seen;
  for (int second = 1; second <= 3; ++second) {
    w.Advance(1.0);
    seen.push_back(net->blood());
  }
  EXPECT_EQ(seen, (std::vector<int>{4, 3, 2}));
  EXPECT_EQ(net->hp()->sprite(), Sprite(NetPath(2)));
  EXPECT_TRUE(Blocks(2, 0));
  EXPECT_FALSE(net->isBlinking());
  EXPECT_EQ(other->blood(), 3) << "a net of another group does not count down";
  w.Advance(1.0);
  EXPECT_EQ(net->blood(), 2) << "a wait of 3 sends exactly three messages";

  // A later wait goes on from the 2 points left and does not start again from 5.
  trigger->OnReceiveMessage(GameMsg::BE_TRIGGER, 2);
  w.Advance(1.0);
  EXPECT_EQ(net->blood(), 1);
  EXPECT_TRUE(net->isBlinking());
  EXPECT_TRUE(Blocks(2, 0));
  w.Advance(1.0);
  EXPECT_EQ(net->blood(), 0);
  EXPECT_FALSE(net->sceneObject()->activeSelf());
  EXPECT_FALSE(Blocks(2, 0));
}

TEST(ElcNet, WaitOfZeroChangesNothingAndResetBringsTheNetBack) {
  NpcWorld w;
  ASSERT_TRUE(w.Load(TwoGroups()));
  auto trigger = w.Npc<NpcEclNetTrigger>(kTrigger);
  auto net = w.Npc<NpcElcNet>(kNet5);
  // Zero and negative waits send no message at all.
  trigger->OnReceiveMessage(GameMsg::BE_TRIGGER, 0);
  trigger->OnReceiveMessage(GameMsg::BE_TRIGGER, -4);
  w.Advance(2.0);
  EXPECT_EQ(net->blood(), 5);

  // A wait of 9 outlasts the 5 points. After 6 s the net is gone but messages are still due, and
  // these must not reach the net once it is restored.
  trigger->OnReceiveMessage(GameMsg::BE_TRIGGER, 9);
  w.Advance(6.0);
  EXPECT_EQ(net->blood(), 0);
  EXPECT_FALSE(Blocks(2, 0));
  MapHelper::Restore();  // the countdown still running stops with the reset
  EXPECT_EQ(net->blood(), 5);
  EXPECT_TRUE(net->sceneObject()->activeSelf());
  EXPECT_TRUE(Blocks(2, 0));
  EXPECT_FALSE(net->isBlinking());
  EXPECT_EQ(net->hp()->sprite(), Sprite(NetPath(5)));
  // Covers the 3 s that were left of the countdown.
  w.Advance(4.0);
  EXPECT_EQ(net->blood(), 5);
}

TEST(ElcNet, PlayerWaitingOnTheTriggerClearsTheWay) {
  NpcWorld w;
  ASSERT_TRUE(w.Load(MapJson(5, 1, {{10001, 0, 0, 2}, {kTrigger, 1, 0, -1, 1}, {kNet3, 2, 0, -1, 1}, {20011, 4, 0, -1, -1, 10001}})));
  // Three seconds take all 3 points, so the move from column 1 to the target in column 4 passes
  // the net. With two seconds one point is left and the same move is blocked.
  EXPECT_EQ(w.Run(prog::Main({prog::Move(1), prog::Wait(3), prog::Move(3)})), ErrorCode::ArriveTarget);
  w.Reset();
  EXPECT_EQ(w.Run(prog::Main({prog::Move(1), prog::Wait(2), prog::Move(3)})), ErrorCode::Obstacles);
}

TEST(ElcNet, NetWithoutNumberLogsOnceAndStillCountsDown) {
  NpcWorld w;
  ASSERT_TRUE(w.Load(MapJson(3, 1, {{kTrigger, 0, 0, -1, 1}})));
  // A net made from a row whose template has no "HP" child.
  Client::ActorConfig::ActorInfo info = *Client::ActorConfig::Singleton().GetAvtarInfo(kNet3);
  // Only the template changes. The other values still come from the net's own row, so the actor is
  // a net with 3 points.
  info.resLink = "Kelmarks/LevelMap/5/Prefab/ElcNetTrigger";
  auto record = std::make_shared<Client::Game::Map::MapGridData>();
  record->x = 1;
  record->objectId = kNet3;
  record->friend_ = 1;
  auto& mgr = MapMgr::Singleton();
  auto actor = mgr.CreateActor(record, &info);
  // The number is looked up while the object is loaded, so the error is expected before any
  // message is sent.
  mgr.LoadMapObject(actor, mgr.InstantiateMapObject(record.get(), &info), info.type);
  auto net = std::dynamic_pointer_cast<NpcElcNet>(actor);
  ASSERT_TRUE(net);
  EXPECT_EQ(w.CountLogged("not find NpcElcNet HP trans!"), 1);
  EXPECT_EQ(net->hp(), nullptr);

  w.Npc<NpcEclNetTrigger>(kTrigger)->OnReceiveMessage(GameMsg::BE_TRIGGER, 3);
  w.Advance(3.2);
  EXPECT_EQ(net->blood(), 0);
  EXPECT_FALSE(net->isObstacle());
  // The three ticks ran without a number to update and added no further errors.
  EXPECT_EQ(w.CountLogged("not find NpcElcNet HP trans!"), 1);
  MapHelper::Clear();  // the row copy goes before the net would
}

}  // namespace
}  // namespace npctest
