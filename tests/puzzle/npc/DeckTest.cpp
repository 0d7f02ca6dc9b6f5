/*
 * Runs deck builders and decks in a simulated world and checks where the decks go and what they do
 * to the grid and the player. Each test turns a list of objects into map text, loads it and moves
 * the clock by frames or seconds. The builder walks the road markers of each group into a route
 * and keeps a deck ready in its pool. A deck that is sent moves to the alive list, drifts along
 * its route and returns to the pool. The later tests add a player program that boards, rides and
 * steps off.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "NpcWorld.h"
#include "puzzle/role/NpcDeck.h"
#include "puzzle/role/NpcDrops.h"

namespace npctest {
namespace {

using Client::Game::Map::MapPointData;
using Client::Game::Role::NpcDeck;
using Client::Game::Role::NpcDeckBuilder;
using Client::Game::Role::NpcDropObj;

// The deck's id is never placed on a map: it is passed to the builder, which makes the decks
// itself.
constexpr int kBuilder = 21501;
constexpr int kDeck = 21502;
constexpr int kRoad = 21503;
constexpr int kWater = 21007;
constexpr int kBank = 21504;

// The group is the first one the builder serves and the last field is how many: group 1 with 2
// groups gives routes 1 and 2.
Obj Builder(int x, int y, int group, int groups) { return {kBuilder, x, y, -1, group, kDeck, groups}; }
Obj Road(int x, int y, int group) { return {kRoad, x, y, -1, group}; }

// Keeps the order of the walk. A null road gives an empty list, so a test that must tell null from
// empty asks Route directly.
std::vector<std::pair<int, int>> Cells(const std::vector<MapPointData>* road) {
  std::vector<std::pair<int, int>> out;
  if (road)
    for (const auto& p : *road) out.emplace_back(p.x, p.y);
  return out;
}

// The group 2 markers at (1, 1) and (3, 0) touch the road of group 1, so a walk that ignored the
// group could turn off at (1, 0) or (2, 0).
TEST(DeckBuilder, RoadFollowsItsTurnsAndIgnoresOtherGroups) {
  NpcWorld w;
  ASSERT_TRUE(w.Load(MapJson(5, 4, {Builder(0, 0, 1, 1), Road(1, 0, 1), Road(2, 0, 1), Road(2, 1, 1), Road(2, 2, 1),
                                    Road(3, 2, 1), Road(1, 1, 2), Road(3, 0, 2)})));
  auto builder = w.Npc<NpcDeckBuilder>(kBuilder);
  ASSERT_TRUE(builder);
  EXPECT_EQ(Cells(builder->Route(1)),
            (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {2, 1}, {2, 2}, {3, 2}}));
  EXPECT_EQ(builder->pool().size(), 1u) << "one deck made ahead";
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

// Neither the end cell nor the last direction of one walk may carry over to the next: group 1 ends
// at (4, 0) heading right, and group 2 has to start again from (2, 0) heading left.
TEST(DeckBuilder, EachGroupsRoadIsWalkedFromTheBuilderOnItsOwn) {
  NpcWorld w;
  // Group 1 runs to the right; group 2 starts to the left, the way opposite to group 1's last step.
  ASSERT_TRUE(w.Load(MapJson(5, 1, {Builder(2, 0, 1, 2), Road(3, 0, 1), Road(4, 0, 1), Road(1, 0, 2), Road(0, 0, 2)})));
  auto builder = w.Npc<NpcDeckBuilder>(kBuilder);
  EXPECT_EQ(Cells(builder->Route(1)), (std::vector<std::pair<int, int>>{{3, 0}, {4, 0}}));
  EXPECT_EQ(Cells(builder->Route(2)), (std::vector<std::pair<int, int>>{{1, 0}, {0, 0}}));
}

TEST(DeckBuilder, DecksOfTwoGroupsKeepTheGroupTheyWereMadeWithWhenTakenAgain) {
  // Two roads of eight cells, one each way from the builder: decks overlap, so
  // several are made, and each is sent again once it is back in the pool.
  std::vector<Obj> objects{Builder(8, 0, 1, 2)};
  for (int i = 1; i <= 8; ++i) {
    objects.push_back(Road(8 + i, 0, 1));
    objects.push_back(Road(8 - i, 0, 2));
  }
  std::set<int> groups;
  // A deck's group is drawn at random, so several fixed seeds are run to see both roads while each
  // run stays repeatable.
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    NpcWorld w(seed);
    ASSERT_TRUE(w.Load(MapJson(17, 1, objects)));
    auto builder = w.Npc<NpcDeckBuilder>(kBuilder);
    // The pointers serve as identities to recognise a deck on its next trip. These maps start
    // afresh with each seed, because each seed has its own world.
    std::map<const NpcDeck*, int> groupOf;
    std::map<const NpcDeck*, int> sent;
    std::set<const NpcDeck*> alive;
    while (w.Now() < 60) {
      w.Frame();
      std::set<const NpcDeck*> now;
      for (const auto& ghost : builder->alives()) {
        auto* deck = dynamic_cast<const NpcDeck*>(ghost.get());
        ASSERT_NE(deck, nullptr);
        now.insert(deck);
        // Only a deck that was not alive in the frame before counts as sent. Without this test
        // each frame of one trip would count as another sending.
        if (alive.count(deck)) continue;
        const int group = deck->mapGridData()->friend_;
        ASSERT_TRUE(group == 1 || group == 2) << group;
        // emplace keeps an existing entry, so the stored group is the one from the deck's first
        // trip and later trips are compared with it.
        auto [it, made] = groupOf.emplace(deck, group);
        EXPECT_EQ(it->second, group) << "a deck taken again keeps its group";
        EXPECT_EQ(Cells(&deck->route()), Cells(builder->Route(group)));
        ++sent[deck];
        groups.insert(group);
      }
      alive = now;
    }
    EXPECT_GE(groupOf.size(), 2u);
    int reused = 0;
    // The comparison adds 1 for each deck sent more than once. The check below would otherwise
    // pass without any deck having been reused.
    for (const auto& [deck, n] : sent) reused += n > 1;
    EXPECT_GT(reused, 0);
  }
  EXPECT_EQ(groups, (std::set<int>{1, 2})) << "either road, drawn when a deck is made";
}

TEST(DeckBuilder, ClosedRingAndMissingRoadAreRefusedAndSendNoDeck) {
  struct Case {
    const char* name;
    std::vector<Obj> objects;
    const char* error;
  };
  // In the ring, the last marker (1, 1) lies beside (1, 0), which the walk has already used. In
  // the other case the marker is diagonal to the builder, and diagonal cells are not neighbours.
  const std::vector<Case> cases = {
      {"ring", {Builder(0, 0, 1, 1), Road(1, 0, 1), Road(2, 0, 1), Road(2, 1, 1), Road(1, 1, 1)}, "runs into itself"},
      {"no marker", {Builder(0, 0, 1, 1), Road(1, 1, 1)}, "has no cell"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NpcWorld w;
    ASSERT_TRUE(w.Load(MapJson(4, 3, c.objects)));
    auto builder = w.Npc<NpcDeckBuilder>(kBuilder);
    // A refused road is an empty list and not a null pointer.
    EXPECT_TRUE(builder->Route(1) && builder->Route(1)->empty());
    EXPECT_EQ(w.CountLogged(c.error), 1);
    w.Advance(8);  // the first two decks are due
    EXPECT_TRUE(builder->alives().empty());
    ASSERT_EQ(builder->pool().size(), 1u);
    auto deck = std::dynamic_pointer_cast<NpcDeck>(builder->pool().front());
    EXPECT_FALSE(deck->sceneObject()->activeSelf());
    // A pooled deck is parked at x -1, outside the grid.
    EXPECT_EQ(deck->transform()->position().x, -1);
    // Still one error after two sendings were due: the refusal is logged when the road is built
    // and not again for each deck.
    EXPECT_EQ(w.Errors().size(), 1u) << w.Errors().back();
  }
}

TEST(DeckBuilder, DecksLeaveOneSecondAfterTheStartAndDriftToTheEndOfTheRoad) {
  NpcWorld w;
  ASSERT_TRUE(w.Load(MapJson(4, 1, {Builder(0, 0, 1, 1), Road(1, 0, 1), Road(2, 0, 1), Road(3, 0, 1)})));
  auto builder = w.Npc<NpcDeckBuilder>(kBuilder);
  // The two steps bracket the start time: nothing has left at 0.9 s and one deck is out at 1.2 s.
  w.Advance(0.9);
  EXPECT_TRUE(builder->alives().empty());
  w.Advance(0.3);
  ASSERT_EQ(builder->alives().size(), 1u);
  auto deck = std::dynamic_pointer_cast<NpcDeck>(builder->alives().front());
  EXPECT_EQ(w.Npcs<NpcDeck>(kDeck).size(), 1u) << "the deck made ahead is the first one sent";
  std::vector<int> cells;
  // Gliding begins once the deck has passed along its road. The limit of 10 s ends the loop if
  // that never happens.
  while (!deck->isGliding() && w.Now() < 10) {
    w.Frame();
    // A cell is noted only when it changes, so the list shows the order of cells whatever the
    // number of frames spent in each.
    if (cells.empty() || cells.back() != deck->mapRectData().x) cells.push_back(deck->mapRectData().x);
  }
  EXPECT_EQ(cells, (std::vector<int>{1, 2, 3}));
  w.Advance(1.1);
  EXPECT_FALSE(deck->sceneObject()->activeSelf()) << "gone beyond the road's end";
  EXPECT_EQ(builder->pool().size(), 1u);
}

// The river of the chapter-6 level: a deck road down column 2 from the builder at (2, 4); the
// player waits on the left bank at (1, 2); the target is on the right bank at (3, 1).

std::string RiverMap() {
  std::vector<Obj> objects{{10001, 1, 2, 2}};
  // Water fills all five rows of column 2, but road markers cover only rows 0 to 3, since the
  // builder stands in row 4. The decks therefore drift from row 3 down to row 0.
  for (int y = 0; y < 5; ++y) objects.push_back({kWater, 2, y});
  for (int y = 0; y < 4; ++y) objects.push_back(Road(2, y, 1));
  objects.push_back(Builder(2, 4, 1, 1));
  objects.push_back({kBank, 3, 1, -1, -1, 10001});
  return MapJson(5, 5, objects);
}

TEST(Deck, PlayerWaitsBoardsRidesAndStepsOffOntoTheBank) {
  NpcWorld w;
  ASSERT_TRUE(w.Load(RiverMap()));
  // The player steps right onto the deck in row 2, is carried down to row 1 and then has the bank
  // at (3, 1) in front, so the second move ends on the target.
  w.Start(prog::Main({prog::WaitUntil(prog::Front(kDeck)), prog::Move(1), prog::WaitUntil(prog::Front(kBank)),
                      prog::Move(1)}));
  auto* player = w.player();
  while (w.running() && !player->fllowNpc() && w.Now() < 20) w.Frame();
  // The loop also ends on a timeout or when the program stops, so the ride is asserted before the
  // deck is used.
  ASSERT_TRUE(player->fllowNpc()) << "the player rides";
  auto deck = std::dynamic_pointer_cast<NpcDeck>(player->fllowNpc());
  EXPECT_TRUE(deck->hasPlayer());
  while (w.running() && player->mapRectData().y == 2 && w.Now() < 30) w.Frame();
  EXPECT_TRUE(player->mapRectData().EqualPoint(2, 1)) << "the rider's cell follows the deck";
  EXPECT_FALSE(Blocks(2, 1)) << "the deck hides the water it drifts to";
  while (w.running() && w.Now() < 40) w.Frame();
  EXPECT_EQ(w.code(), ErrorCode::ArriveTarget);
  EXPECT_FALSE(deck->hasPlayer());
  EXPECT_TRUE(Blocks(2, 2)) << "the water the rider left blocks again";
}

// The program never steps off, so the deck carries the player past the last cell (2, 0) and out of
// the grid.
TEST(Deck, RidingToTheRoadsEndFailsWithOutOfRange) {
  NpcWorld w;
  ASSERT_TRUE(w.Load(RiverMap()));
  EXPECT_EQ(w.Run(prog::Main({prog::WaitUntil(prog::Front(kDeck)), prog::Move(1), prog::Wait(10)})),
            ErrorCode::OutOfRange);
}

TEST(Deck, ResetWhileRidingReturnsEveryDeckAndItsHiddenWater) {
  NpcWorld w;
  ASSERT_TRUE(w.Load(RiverMap()));
  // The long wait keeps the player on the deck, so the reset falls in the middle of a ride.
  w.Start(prog::Main({prog::WaitUntil(prog::Front(kDeck)), prog::Move(1), prog::Wait(10)}));
  auto* player = w.player();
  while (w.running() && player->mapRectData().y == 2 && w.Now() < 30) w.Frame();
  ASSERT_TRUE(player->fllowNpc());
  auto builder = w.Npc<NpcDeckBuilder>(kBuilder);
  w.Reset();
  EXPECT_TRUE(builder->alives().empty());
  // This covers pooled decks as well as those that were under way when the reset came.
  for (const auto& deck : w.Npcs<NpcDeck>(kDeck)) {
    EXPECT_FALSE(deck->sceneObject()->activeSelf());
    EXPECT_FALSE(deck->hasPlayer());
  }
  // Water under a deck is hidden and does not block, so each cell must be an obstacle again or the
  // player could walk across the river.
  for (const auto& water : w.Npcs<NpcDropObj>(kWater)) EXPECT_TRUE(water->isObstacle()) << water->mapRectData().ToString();
  EXPECT_TRUE(player->mapRectData().EqualPoint(1, 2));
  w.Advance(1.2);
  EXPECT_EQ(builder->alives().size(), 1u) << "the first deck leaves 1 s after the reset";
}

TEST(Deck, PooledDeckLeavesTheGridUntilItIsTakenAgain) {
  // The builder stands on land at (0, 0); its road ends on land at (3, 0), next to the player at (3, 1).
  NpcWorld w;
  ASSERT_TRUE(w.Load(MapJson(4, 2, {{10001, 3, 1, 3}, Builder(0, 0, 1, 1), Road(1, 0, 1), Road(2, 0, 1), Road(3, 0, 1)})));
  auto builder = w.Npc<NpcDeckBuilder>(kBuilder);
  ASSERT_EQ(builder->pool().size(), 1u);
  auto deck = std::dynamic_pointer_cast<NpcDeck>(builder->pool().front());
  ASSERT_TRUE(deck);
  // Scans row 0, which holds the builder and the whole road, for this very deck. Its own
  // coordinates are not consulted, as it may be off the grid and still remember a cell.
  auto onGrid = [&] {
    for (int x = 0; x < 4; ++x)
      for (const auto& actor : MapHelper::GetActor(x, 0))
        if (actor == deck) return true;
    return false;
  };
  EXPECT_FALSE(onGrid()) << "the deck made ahead waits in the pool off the grid";

  // The first deck drifts to the road's end and back into the pool; then the player steps onto the cell it left.
  w.Start(prog::Main({prog::Wait(5), prog::Move(1)}));
  auto* player = w.player();
  while (w.running() && w.Now() < 5.2) w.Frame();
  ASSERT_EQ(builder->pool().size(), 1u);
  EXPECT_FALSE(onGrid());
  while (w.Now() < 6.95) w.Frame();  // the player arrives at about 6 s; the next deck leaves at 7 s
  // The player must stand on the road's last cell before the next deck leaves, or the checks below
  // would say nothing about the pooled one.
  ASSERT_TRUE(player->mapRectData().EqualPoint(3, 0));
  EXPECT_EQ(player->fllowNpc(), nullptr) << "the player does not ride a pooled deck";
  EXPECT_FALSE(deck->hasPlayer());
}

}  // namespace
}  // namespace npctest
