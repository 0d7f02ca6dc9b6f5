/*
 * Checks boxes and snowballs that fill pits, and the penguin that throws its snowball along a
 * road. A push moves the object's map cell; one that ends in a pit makes both stop blocking and
 * changes the object's picture, and a reset undoes this. Thrown snowballs belong to a penguin,
 * which picks a landing cell on its route, while those lying on the map wait for push messages. A
 * run start freezes the snowball where it is going to lie, and the reset sets the throwing off
 * again.
 */
#include <gtest/gtest.h>

#include <set>

#include "NpcWorld.h"
#include "puzzle/role/GameMsg.h"
#include "puzzle/role/NpcDrops.h"
#include "puzzle/role/NpcPenguin.h"
#include "puzzle/role/NpcPushObj.h"
#include "puzzle/role/NpcSnowball.h"

namespace npctest {
namespace {

using Client::Game::Role::Actor;
using Client::Game::Role::GameMsg;
using Client::Game::Role::NpcDropObj;
using Client::Game::Role::NpcPenguin;
using Client::Game::Role::NpcPushObj;
using Client::Game::Role::NpcSnowball;

constexpr int kBox = 21201;
constexpr int kPit = 21002;
constexpr int kPenguin = 21401;
constexpr int kSnowball = 21402;
constexpr int kRoad = 21403;
constexpr int kWall = 20111;
constexpr int kTarget = 20011;
constexpr const char* kFullPit1 = "Kelmarks/LevelMap/3/Texture/fullpit1";
constexpr const char* kFullPit2 = "Kelmarks/LevelMap/3/Texture/fullpit2";

TEST(PushObj, PushedIntoAPitBothStopBlockingUntilTheReset) {
  NpcWorld w;
  // One row: player 0, box 1, pit 2, target 4. The push takes the box to 2 and the player to 1, so
  // Move(3) crosses the filled pit and ends on 4.
  ASSERT_TRUE(w.Load(MapJson(5, 1, {{10001, 0, 0, 2}, {kBox, 1, 0}, {kPit, 2, 0}, {kTarget, 4, 0, -1, -1, 10001}})));
  auto box = w.Npc<NpcPushObj>(kBox);
  auto pit = w.Npc<NpcDropObj>(kPit);
  ASSERT_TRUE(box && pit);
  EXPECT_EQ(w.Run(prog::Main({prog::Push(), prog::Move(3)})), ErrorCode::ArriveTarget);
  EXPECT_FALSE(box->isObstacle());
  EXPECT_TRUE(box->IsDead());
  EXPECT_FALSE(pit->isObstacle());
  EXPECT_EQ(box->mapRectData().x, 2);
  EXPECT_EQ(box->Renderer()->sprite(), Sprite(kFullPit1));
  // Guards the picture check above: if neither picture could be loaded, two nulls would compare
  // equal, but the log would tell.
  EXPECT_EQ(w.CountLogged("load texture error"), 0);

  w.Reset();
  EXPECT_TRUE(Blocks(1, 0));
  EXPECT_TRUE(Blocks(2, 0));
  // The reset has to undo all of it: place, drop state and picture, and the blocking of both
  // cells.
  EXPECT_EQ(box->mapRectData().x, 1);
  EXPECT_FALSE(box->isDrop());
  EXPECT_EQ(box->Renderer()->sprite(), Sprite("Kelmarks/LevelMap/3/Prefab/PushBox"));
}

TEST(PushObj, PushOntoAnEmptyCellKeepsBlockingAndAWallRefusesThePush) {
  NpcWorld w;
  ASSERT_TRUE(w.Load(MapJson(5, 1, {{10001, 0, 0, 2}, {kBox, 1, 0}, {kWall, 3, 0}})));
  auto box = w.Npc<NpcPushObj>(kBox);
  // The first push takes the box from 1 to 2. The second would take it to 3, where the wall
  // stands, so it ends the run with PushError and the box stays on 2, still blocking.
  EXPECT_EQ(w.Run(prog::Main({prog::Push(), prog::Push()})), ErrorCode::PushError);
  EXPECT_EQ(box->mapRectData().x, 2);
  EXPECT_TRUE(box->isObstacle());
  EXPECT_TRUE(Blocks(2, 0));
  EXPECT_FALSE(box->isPushing());

  // "hide_object" reaches every NPC of a cell but the pushable object.
  w.player()->SendMsgToGrid(&box->mapRectData(), GameMsg::HIDE_OBJECT, static_cast<Actor*>(w.player()));
  EXPECT_TRUE(box->sceneObject()->activeSelf());
}

TEST(Snowball, LyingSnowballFillsThePitWithThePictureOfItsGroup) {
  NpcWorld w;
  // Three lanes: snowballs of group 2 (ice), 5 (no picture of its own) and none.
  ASSERT_TRUE(w.Load(MapJson(3, 3, {{kSnowball, 1, 0, -1, 2}, {kPit, 2, 0}, {kSnowball, 1, 1, -1, 5}, {kPit, 2, 1},
                                    {kSnowball, 1, 2, -1, 1}, {kPit, 2, 2}})));
  // The list follows the order of loading, and the map text names the lanes from y = 0 upwards, so
  // index i is also the lane's y and the index into expected.
  auto balls = w.Npcs<NpcSnowball>(kSnowball);
  ASSERT_EQ(balls.size(), 3u);
  const char* expected[] = {kFullPit2, kFullPit1, kFullPit1};
  for (size_t i = 0; i < balls.size(); ++i) {
    auto& ball = balls[i];
    EXPECT_FALSE(ball->isThrown());
    EXPECT_TRUE(ball->sceneObject()->activeSelf()) << "a snowball lying on the map shows from the start";
    // A push comes as three messages: first the cell to go to, then the start, then the speed.
    // They are sent straight to the ball, so no player is needed on this map; 0.6 s later the push
    // is over.
    ball->OnReceiveMessage(GameMsg::PUSH_OBJECT_TO, Client::Game::Map::MapRectData(2, ball->mapRectData().y, 1, 1));
    ball->OnReceiveMessage(GameMsg::PUSH_OBJECT, true);
    ball->OnReceiveMessage(GameMsg::PUSH_OBJECT_SPEED, 0.5f);
  }
  w.Advance(0.6);
  for (size_t i = 0; i < balls.size(); ++i) {
    EXPECT_EQ(balls[i]->Renderer()->sprite(), Sprite(expected[i])) << "lane " << i;
    EXPECT_FALSE(Blocks(2, static_cast<int>(i)));
  }
  // The row itself keeps its own picture list.
  EXPECT_EQ(Client::ActorConfig::Singleton().GetAvtarInfo(kSnowball)->secResLink.at(0), kFullPit1);
}

// A penguin at (2, 2) with snowball roads upwards (three cells) and to the right (two cells).
std::string PenguinMap() {
  // The penguin's target field holds the id of the snowball it throws. The player stands at (0,
  // 0), away from both roads.
  return MapJson(6, 6, {{10001, 0, 0, 2}, {kPenguin, 2, 2, 3, -1, kSnowball}, {kRoad, 2, 3}, {kRoad, 2, 4}, {kRoad, 2, 5},
                        {kRoad, 3, 2}, {kRoad, 4, 2}});
}

TEST(Penguin, ThrowsAlongTheFirstRoadOnlyAndThrowsAgainAfterTheMelt) {
  NpcWorld w(11);
  ASSERT_TRUE(w.Load(PenguinMap()));
  auto penguin = w.Npc<NpcPenguin>(kPenguin);
  ASSERT_TRUE(penguin);
  auto ball = penguin->snowball();
  ASSERT_TRUE(ball);
  EXPECT_TRUE(ball->isThrown());
  // A snowball made for a penguin has the penguin's own cell as its starting place, which the map
  // gives as (2, 2).
  EXPECT_EQ(ball->oldRectData().x, 2);
  EXPECT_EQ(ball->oldRectData().y, 2);
  ASSERT_EQ(penguin->routeList().size(), 3u);
  for (const auto& cell : penguin->routeList()) EXPECT_EQ(cell.x, 2) << "only the upward run is the road";

  // Over many throws the snowball lands only on road cells, and every cell of the road is used.
  std::set<int> landed;
  int throws = 0;
  bool wasRolling = false;
  for (int f = 0; f < 45 * 60; ++f) {
    w.Frame();
    const bool rolling = ball->isRolling();
    // Counts the change from lying to rolling, so a roll lasting many frames is one throw. The map
    // cell is the landing cell from the start of the roll, which is why it can be read here.
    if (rolling && !wasRolling) {
      ++throws;
      EXPECT_EQ(ball->mapRectData().x, 2);
      landed.insert(ball->mapRectData().y);
    }
    wasRolling = rolling;
  }
  EXPECT_GE(throws, 6);
  // The route has three cells, y = 3, 4 and 5. The fixed seed makes the draws of these 60 s
  // repeat, so finding all three does not hang on chance.
  EXPECT_EQ(landed, (std::set<int>{3, 4, 5}));
}

TEST(Penguin, RunStartFreezesTheSnowballAsAnObstacleAndTheResetThrowsAgain) {
  NpcWorld w(3);
  ASSERT_TRUE(w.Load(PenguinMap()));
  auto penguin = w.Npc<NpcPenguin>(kPenguin);
  auto ball = penguin->snowball();
  w.Frame(5);
  ASSERT_TRUE(ball->isRolling());
  // The landing cell is noted in mid-roll, before the run starts, to show that the run start does
  // not choose another.
  const auto lying = ball->mapRectData();
  // Start sends the run-start broadcast before the program executes. Waiting 10 s keeps the
  // program busy, so after 9 s the run is still going and nothing has been reset.
  w.Start(prog::Main({prog::Wait(10)}));
  EXPECT_TRUE(ball->prepared());
  w.Advance(9.0);
  EXPECT_TRUE(ball->mapRectData().EqualPoint(lying)) << "the roll completes and the snowball stays";
  EXPECT_FALSE(ball->isRolling());
  EXPECT_TRUE(ball->sceneObject()->activeSelf());
  EXPECT_TRUE(Blocks(lying.x, lying.y));
  EXPECT_TRUE(w.running());

  w.Reset();
  EXPECT_FALSE(ball->prepared());
  // Reset ends with one frame, after which the new throw must already be under way. Its landing
  // cell is a new draw, so only the column and the lowest road cell are checked.
  EXPECT_TRUE(ball->isRolling()) << "the reset throws again";
  EXPECT_EQ(ball->thawTimer(), nullptr);
  EXPECT_EQ(ball->mapRectData().x, 2);
  EXPECT_GE(ball->mapRectData().y, 3);
}

TEST(Penguin, WithoutARoadOrASnowballItNeverThrows) {
  NpcWorld w;
  // Each penguin lacks one thing: the first has a snowball but no road beside it, the second has a
  // road cell at (3, 2) next to it but -1 in place of a snowball.
  ASSERT_TRUE(w.Load(MapJson(4, 4, {{kPenguin, 1, 1, 3, -1, kSnowball}, {kPenguin, 3, 3, 3, -1, -1}, {kRoad, 3, 2}})));
  auto penguins = w.Npcs<NpcPenguin>(kPenguin);
  ASSERT_EQ(penguins.size(), 2u);
  ASSERT_TRUE(penguins[0]->snowball());
  EXPECT_FALSE(penguins[1]->snowball());
  w.Advance(5);
  EXPECT_FALSE(penguins[0]->snowball()->sceneObject()->activeSelf()) << "no road: the snowball is never thrown";
  EXPECT_TRUE(penguins[0]->routeList().empty());
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

}  // namespace
}  // namespace npctest
