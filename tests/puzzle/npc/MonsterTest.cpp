/*
 * Puts monsters and spiders on small maps built from text and drives them by messages, programs or
 * passing frames. Blows take blood, which the hearts show, and a monster without blood stops
 * blocking its cell until the reset. Wanderers collect the road cells of their markers and step
 * along them until the run-start broadcast. NpcWorld seeds the shared random source, so the walks
 * and blood draws repeat; game time moves only through its frame calls, 45 to the second, which is
 * why the waits are counted in frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "NpcWorld.h"
#include "puzzle/role/ActorIdConfig.h"
#include "puzzle/role/GameMsg.h"
#include "puzzle/role/NpcMonster.h"
#include "puzzle/vision/DataAssets.h"

namespace npctest {
namespace {

using Client::Game::Role::GameMsg;
using Client::Game::Role::NpcMonster;
using Client::Game::Role::NpcSpider;

constexpr int kMonster = 20703;      // blood 3
constexpr int kRandMonster = 20711;  // random blood (tuning record)
constexpr int kWanderer = 20712;     // blood 2
constexpr int kSpider = 20801;
constexpr int kMonsterRoad = 21301;
constexpr int kSpiderRoad = 21302;

const engine::Sprite* Full() { return Sprite(NpcMonster::HP_FULL_PATH); }
const engine::Sprite* Empty() { return Sprite(NpcMonster::HP_EMPTY_PATH); }

// Reads what the hearts show, in their order. A missing renderer becomes a null entry, so a wrong
// list fails the comparison instead of crashing.
std::vector<const engine::Sprite*> Hearts(const NpcMonster& m) {
  std::vector<const engine::Sprite*> out;
  for (auto* r : m.hearts()) out.push_back(r ? r->sprite() : nullptr);
  return out;
}

// The ids that rules single out name rows of the actor table of their own kind, so that no other
// kind (a deck, a builder) is taken for a wandering monster or reads a monster's tuning.
TEST(ActorRows, SingledOutIdsAreRowsOfTheirOwnKind) {
  NpcWorld w;
  std::vector<std::pair<int, std::string>> rows{{Client::Game::Role::ActorIdConfig::ID_PENGUIN, "NpcPenguin"},
                                                {Client::Game::DataAsset::NpcSnowMonsterDataAsset::DEFAULT_ID, "NpcMonster"},
                                                {Client::Game::DataAsset::NpcSpiderDataAsset::DEFAULT_ID, "NpcSpider"}};
  for (int id : Client::Game::Role::ActorIdConfig::ID_SNOWMONSTER_LIST) rows.emplace_back(id, "NpcMonster");
  for (const auto& [id, kind] : rows) {
    SCOPED_TRACE(id);
    const auto* info = Client::ActorConfig::Singleton().GetAvtarInfo(id);
    // Stops before the row is read through a null pointer; the trace above names the id at fault.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->className, "Client.Game.Role." + kind);
  }
}

TEST(Monster, ThreeBlowsEmptyTheHeartsFromTheLastAndRemoveItAfterTheHit) {
  NpcWorld w;
  ASSERT_TRUE(w.Load(MapJson(3, 1, {{kMonster, 1, 0, 4, -1, -1, 0}})));
  auto m = w.Npc<NpcMonster>(kMonster);
  ASSERT_TRUE(m);
  ASSERT_EQ(m->hearts().size(), 3u);
  m->OnReceiveMessage(GameMsg::ATTACK_OBJECT, {});
  // The wait is longer than the 1.4 s measured below for a hit, so the next blow meets a monster
  // that has finished with this one. With blood 3, two blows leave the first heart full and the
  // two after it empty.
  w.Advance(1.5);
  m->OnReceiveMessage(GameMsg::ATTACK_OBJECT, {});
  w.Advance(1.5);
  EXPECT_EQ(Hearts(*m), (std::vector<const engine::Sprite*>{Full(), Empty(), Empty()}));
  EXPECT_TRUE(Blocks(1, 0));

  m->OnReceiveMessage(GameMsg::ATTACK_OBJECT, {});
  const double blow = w.Now();
  while (m->isObstacle() && w.Now() - blow < 3) w.Frame();
  // The loop looks once a frame, so the moment it sees can be up to one frame (1/45 s) late; the
  // extra 1e-3 is for rounding.
  EXPECT_NEAR(w.Now() - blow, 1.4, 1.0 / 45 + 1e-3) << "gone 1.4 s of game time after the last blow";
  EXPECT_EQ(Hearts(*m), (std::vector<const engine::Sprite*>{Empty(), Empty(), Empty()}));
  EXPECT_FALSE(Blocks(1, 0));
  EXPECT_TRUE(m->IsDead());
  w.Frame(2);
  EXPECT_FALSE(m->sceneObject()->activeSelf());
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();

  w.Reset();
  EXPECT_EQ(m->blood(), 3);
  EXPECT_TRUE(m->sceneObject()->activeSelf());
  EXPECT_EQ(Hearts(*m), (std::vector<const engine::Sprite*>{Full(), Full(), Full()}));
  EXPECT_TRUE(Blocks(1, 0));
}

TEST(Monster, PlayerAttackingThreeTimesClearsTheWay) {
  NpcWorld w;
  // One row of five cells: player at 0, monster at 2, target at 4. Move(1) puts the player beside
  // the monster, and Move(3) from cell 1 ends on 4 if cell 2 is free. Two blows leave the monster
  // one blood, so the same walk runs into it.
  ASSERT_TRUE(w.Load(MapJson(5, 1, {{10001, 0, 0, 2}, {kMonster, 2, 0, 4, -1, -1, 0}, {20011, 4, 0, -1, -1, 10001}})));
  const std::string three = prog::Main({prog::Move(1), prog::Attack(), prog::Attack(), prog::Attack(), prog::Move(3)});
  EXPECT_EQ(w.Run(three), ErrorCode::ArriveTarget);
  w.Reset();
  EXPECT_EQ(w.Run(prog::Main({prog::Move(1), prog::Attack(), prog::Attack(), prog::Move(3)})), ErrorCode::Obstacles);
}

TEST(Monster, BloodAboveFiveShowsDoubleSizeHearts) {
  NpcWorld w;
  ASSERT_TRUE(w.Load(MapJson(3, 1, {})));
  // Works on a copy of the table row, so blood 6 does not reach other users of the table. The
  // actor is then made by hand, because a map record has no field for blood.
  Client::ActorConfig::ActorInfo info = *Client::ActorConfig::Singleton().GetAvtarInfo(kMonster);
  info.blood = 6;
  auto record = std::make_shared<Client::Game::Map::MapGridData>();
  record->x = 1;
  record->objectId = kMonster;
  record->status = 0;
  auto& mgr = MapMgr::Singleton();
  auto actor = mgr.CreateActor(record, &info);
  mgr.LoadMapObject(actor, mgr.InstantiateMapObject(record.get(), &info), info.type);
  auto m = std::dynamic_pointer_cast<NpcMonster>(actor);
  ASSERT_TRUE(m);
  ASSERT_EQ(m->hearts().size(), 6u);
  for (auto* heart : m->hearts()) EXPECT_EQ(heart->transform().localScale().x, 2.0f);
  // The row was handed over by address and is destroyed before w, whose destructor clears the map
  // too. Clearing here takes the actors off the map while the row still exists.
  MapHelper::Clear();
}

TEST(Monster, RandomBloodShowsQuestionMarksAndRepeatsUnderTheSameSeed) {
  // Builds a new world for each call, so the random source starts again from the seed, and returns
  // the blood of six runs in a row.
  auto draws = [](uint32_t seed) {
    NpcWorld w(seed);
    EXPECT_TRUE(w.Load(MapJson(3, 1, {{kRandMonster, 1, 0, 4, -1, -1, 0}})));
    auto m = w.Npc<NpcMonster>(kRandMonster);
    EXPECT_TRUE(m->IS_RAND_BLOOD);
    EXPECT_TRUE(m->hearts().empty());
    engine::Transform* hp = m->transform()->Find("HP");
    EXPECT_EQ(hp ? hp->childCount() : 0, 3) << "three question marks";
    std::vector<int> blood;
    for (int run = 0; run < 6; ++run) {
      // Blood is read after the run-start broadcast, and the restore ends the run before the next
      // draw.
      MapHelper::Prepare();
      blood.push_back(m->blood());
      EXPECT_GE(blood.back(), 1);
      EXPECT_LE(blood.back(), 8);
      MapHelper::Restore();
    }
    return blood;
  };
  const auto first = draws(42);
  EXPECT_EQ(draws(42), first);
  EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 1u) << "the blood changes from run to run";
}

// A wandering monster (status 1) on a road of three cells, starting on the middle one.
TEST(Monster, WandersBetweenNeighbouringRoadCellsAndStopsAtRunStart) {
  NpcWorld w(5);
  // The marker starts at x = 1 and is three cells wide, so the road is x = 1, 2, 3 and the monster
  // stands on 2. Both records carry group 7, which ties the monster to this road.
  ASSERT_TRUE(w.Load(MapJson(5, 3, {{kWanderer, 2, 1, 2, 7, -1, 1}, {kMonsterRoad, 1, 1, -1, 7, -1, -1, 3, 1}})));
  auto m = w.Npc<NpcMonster>(kWanderer);
  ASSERT_EQ(m->routeList().size(), 0u) << "the road is collected before the first step";
  std::vector<int> cells{m->mapRectData().x};
  // Notes a cell only when it changes, until eight entries are there or 45 * 40 = 1800 frames (40
  // s) have passed.
  for (int f = 0; f < 45 * 40 && cells.size() < 8; ++f) {
    w.Frame();
    if (m->mapRectData().x != cells.back()) cells.push_back(m->mapRectData().x);
  }
  ASSERT_EQ(m->routeList().size(), 3u);
  ASSERT_GE(cells.size(), 4u);
  for (size_t i = 1; i < cells.size(); ++i) {
    EXPECT_EQ(std::abs(cells[i] - cells[i - 1]), 1) << "one cell at a time";
    // From 2 both neighbours are allowed; from 1 or 3 the road leaves only 2.
    if (cells[i - 1] != 2) {
      EXPECT_EQ(cells[i], 2) << "from an end it steps back to the middle";
    }
  }
  EXPECT_EQ(m->mapRectData().y, 1);

  // This is the broadcast that starts a run. It does not break off a step under way, so the
  // resting cell is read after 1.1 s and then has to hold for ten more seconds.
  MapHelper::Prepare();
  w.Advance(1.1);  // a step under way finishes
  const int x = m->mapRectData().x;
  EXPECT_FALSE(m->isStepping());
  w.Advance(10);
  EXPECT_EQ(m->mapRectData().x, x);
  EXPECT_EQ(m->pauseTimer(), nullptr);
}

// Facing in whole degrees from 0 to 359: turns the forward axis by the rotation and measures its
// angle around the vertical. Forward (-1, 0, 0) gives -90, which wraps to 270; -180 and 180 both
// give 180.
int Yaw(const engine::Transform& t) {
  const engine::Vec3 f = t.localRotation() * engine::Vec3(0, 0, 1);
  int a = static_cast<int>(std::lround(std::atan2(f.x, f.z) * 180.0 / 3.14159265358979));
  return ((a % 360) + 360) % 360;
}

TEST(Monster, TurnsToFaceEachStepOfAVerticalRoad) {
  NpcWorld w(8);
  // Facing Down in the middle of a road of three cells upwards.
  ASSERT_TRUE(w.Load(MapJson(3, 3, {{kWanderer, 1, 1, 3, 7, -1, 1}, {kMonsterRoad, 1, 0, -1, 7, -1, -1, 1, 3}})));
  auto m = w.Npc<NpcMonster>(kWanderer);
  EXPECT_EQ(Yaw(*m->transform()), 180);
  int steps = 0;
  int y = m->mapRectData().y;
  for (int f = 0; f < 45 * 40 && steps < 6; ++f) {
    w.Frame();
    if (m->mapRectData().y == y) continue;
    // Checked in the very frame in which the cell changes, so the turn may not lag behind the
    // step. A growing y means up, yaw 0; a falling one means down, yaw 180.
    EXPECT_EQ(Yaw(*m->transform()), m->mapRectData().y > y ? 0 : 180) << "step " << steps;
    y = m->mapRectData().y;
    ++steps;
  }
  EXPECT_EQ(steps, 6);
}

TEST(Monster, OneCellMarkerGivesNoRoad) {
  NpcWorld w;
  // The marker lies right beside the monster and shares its group, so its size of one cell is what
  // leaves the route empty.
  ASSERT_TRUE(w.Load(MapJson(4, 1, {{kWanderer, 1, 0, 2, 7, -1, 1}, {kMonsterRoad, 2, 0, -1, 7}})));
  auto m = w.Npc<NpcMonster>(kWanderer);
  w.Advance(10);
  EXPECT_TRUE(m->routeList().empty());
  EXPECT_EQ(m->mapRectData().x, 1);
}

TEST(Spider, StandsStillUntilTheFirstResetThenWandersAndAResetPutsItBackAtOnce) {
  NpcWorld w(9);
  // The roads at (1, 2) and (2, 1) touch the spider's cell (1, 1) by a side; (2, 2) touches it
  // only by a corner and so may not be its first step.
  ASSERT_TRUE(w.Load(MapJson(4, 4, {{kSpider, 1, 1, 2}, {kSpiderRoad, 1, 2}, {kSpiderRoad, 2, 1}, {kSpiderRoad, 2, 2}})));
  auto s = w.Npc<NpcSpider>(kSpider);
  ASSERT_TRUE(s);
  w.Advance(6);
  EXPECT_EQ(s->mapRectData().x, 1);
  EXPECT_EQ(s->mapRectData().y, 1);

  MapHelper::Restore();
  while (!s->isStepping() && w.Now() < 30) w.Frame();
  ASSERT_TRUE(s->isStepping());
  w.Advance(0.5);
  // The map cell is already the step's target while the spider is still on its way, so half a
  // second in is enough to read it.
  const auto target = s->mapRectData();
  EXPECT_TRUE(target.EqualPoint(1, 2) || target.EqualPoint(2, 1)) << target.ToString();
  MapHelper::Restore();
  EXPECT_TRUE(s->mapRectData().EqualPoint(1, 1));
  // Taken right after the restore and compared exactly: a step that was still running would move
  // the object within the next ten frames.
  const auto pos = s->transform()->position();
  w.Frame(10);
  EXPECT_EQ(s->transform()->position().x, pos.x) << "the old step does not finish";
  EXPECT_EQ(s->transform()->position().y, pos.y);
}

}  // namespace
}  // namespace npctest
