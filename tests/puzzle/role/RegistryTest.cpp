// The registries: players and NPCs by instance id, filters, groups, the NPC
// builder's pool, and the life-cycle broadcasts.

#include <gtest/gtest.h>

#include "RoleTestSupport.h"
#include "puzzle/code/Expression.h"
#include "puzzle/role/NpcBuilder.h"
#include "puzzle/role/NpcNormal.h"
#include "BuildPaths.h"

namespace {

using namespace roletest;

// Exercises the shared registries through a hand-built grid: actors get a table row, a rectangle
// and a rising instance id, join a manager, and are then looked up, replaced, broadcast to or
// cleared. The managers are singletons, so state set by one step, such as the map's id lists,
// carries on into the next. GridWorld has to be built before anything is placed, because its
// constructor installs the map data and cells. The pool test needs no grid and checks how a
// builder moves ghosts between its pool and its alive list.
class RegistryTest : public ::testing::Test {
 protected:
  maptest::World world_{std::filesystem::path(MIRVEX_DATA_DIR)};
  Journal journal_;
};

TEST_F(RegistryTest, PlayersByFilterAndThePrimaryPlayer) {
  GridWorld grid(5, 5);
  // Placed as 10002, 10001, 10003, so placement order differs from id order; taking the first one
  // added would give bird instead of booker.
  auto bird = grid.PlacePlayer(std::make_shared<Player>(), 10002, 1, 0);
  auto booker = grid.PlacePlayer(std::make_shared<Player>(), 10001, 0, 0);
  auto mogu = grid.PlacePlayer(std::make_shared<Player>(), 10003, 2, 0);
  auto& players = PlayerMgr::Singleton();
  EXPECT_EQ(players.primary(), booker.get());
  EXPECT_EQ(players.GetFilterFirstPlayer(nullptr), booker);

  // The result follows the sorted ids, not the order given or the order of placement.
  std::vector<int> ids{10003, 10001, 10002};
  auto list = players.GetFilterPlayers(&ids);
  EXPECT_EQ(ids, (std::vector<int>{10001, 10002, 10003}));  // sorted in place
  EXPECT_EQ(list, (PlayerMgr::ActorList{booker, bird, mogu}));
  EXPECT_EQ(players.GetFilterFirstPlayer(&ids), booker);
  // An id nobody has gives null; it does not fall back to the other players.
  std::vector<int> missing{10004};
  EXPECT_EQ(players.GetFilterFirstPlayer(&missing), nullptr);

  // Without ids the map's list is used (and sorted); without either, everyone (logged).
  MapMgr::Singleton().mapData()->paramPlayerInit = {10003, 10002};
  // Booker is left out because 10001 is not in the map's list.
  EXPECT_EQ(players.GetFilterPlayers(nullptr), (PlayerMgr::ActorList{bird, mogu}));
  EXPECT_EQ(MapMgr::Singleton().mapData()->paramPlayerInit, (std::vector<int>{10002, 10003}));
  MapMgr::Singleton().mapData()->paramPlayerInit.clear();
  EXPECT_EQ(players.GetFilterPlayers(nullptr).size(), 3u);
  EXPECT_TRUE(world_.Logged("paramPlayerInit is null or count==0"));

  // The program model finds players by actor-table id.
  EXPECT_EQ(Client::Game::Code::ActorLookup::FindPlayer(10003), mogu.get());
  // The local shared pointers keep the actors alive, so the null results below come from the
  // emptied registry, not from destroyed players.
  players.Clear();
  EXPECT_EQ(players.primary(), nullptr);
  EXPECT_EQ(Client::Game::Code::ActorLookup::FindPlayer(10003), nullptr);
}

TEST_F(RegistryTest, LookupsByIdCellAndFlags) {
  GridWorld grid(5, 5);
  auto first = grid.PlaceNpc(std::make_shared<NpcNormal>(), 20111, 1, 1);
  // Same row and same cell as the first, so only the instance id (1 and 2) tells them apart; the
  // lookup by actor id returns the earlier one.
  auto second = grid.PlaceNpc(std::make_shared<NpcNormal>(), 20111, 1, 1);
  auto target = grid.PlaceNpc(std::make_shared<Npc>(), 20011, 2, 2);
  auto& npcs = NpcMgr::Singleton();
  EXPECT_EQ(npcs.GetActorByActorId(20111), first);
  EXPECT_EQ(npcs.GetActorByInstanceId(second->id()), second);
  EXPECT_EQ(npcs.GetActors(1, 1, ObstaclesType::Normal).size(), 2u);
  EXPECT_EQ(npcs.GetActors(1, 1, ObstaclesType::All).size(), 2u);
  EXPECT_TRUE(npcs.GetActors(1, 1, ObstaclesType::Npc).empty());
  // Once it is no obstacle, the second NPC is found under None, while the first still blocks and
  // is not listed.
  second->set_isObstacle(false);
  EXPECT_EQ(npcs.GetActors(1, 1, ObstaclesType::None), (NpcMgr::ActorList{second}));
  EXPECT_EQ(npcs.CheckObstacle(2, 2), ObstaclesType::Npc);

  // Added again under the same id: takes the entry's place.
  auto replacement = std::make_shared<NpcNormal>();
  replacement->set_id(first->id());
  npcs.AddActor(replacement);
  EXPECT_EQ(npcs.actors().front(), replacement);
  npcs.RemoveActor(second);
  // Three were placed, the replacement kept the count at three, and the removal leaves two.
  EXPECT_EQ(npcs.actors().size(), 2u);
  EXPECT_EQ(npcs.GetActorByInstanceId(target->id()), target);

  // The first NPC: from the map's paramNpcInit when it has entries.
  EXPECT_EQ(npcs.GetFirstNpc(), replacement);
  // No NPC has 20999, so the search moves on to 20011. With 20999 alone the result is null, not
  // the first registered NPC.
  MapMgr::Singleton().mapData()->paramNpcInit = {20999, 20011};
  EXPECT_EQ(npcs.GetFirstNpc(), target);
  MapMgr::Singleton().mapData()->paramNpcInit = {20999};
  EXPECT_EQ(npcs.GetFirstNpc(), nullptr);
  EXPECT_FALSE(npcs.HasMoveNpc());
}

TEST_F(RegistryTest, BroadcastsReachNpcsThenPlayersThenCells) {
  // A plain Actor, so it is reached through the grid cells and not through the NPC or player
  // manager.
  struct Probe : Actor {
    Probe(Journal* j, std::string n) : journal(j), name(std::move(n)) {}
    void Start() override { journal->lines.push_back(name + ":start"); }
    void Over() override { journal->lines.push_back(name + ":over"); }
    void Destroy() override { journal->lines.push_back(name + ":destroy"); }
    Journal* journal;
    std::string name;
  };
  struct NpcProbe : Npc {
    NpcProbe(Journal* j, std::string n) : journal(j), name(std::move(n)) {}
    void Start() override { journal->lines.push_back(name + ":start"); }
    Journal* journal;
    std::string name;
  };
  struct PlayerProbe : Player {
    explicit PlayerProbe(Journal* j) : journal(j) {}
    void Start() override { journal->lines.push_back("player:start"); }
    Journal* journal;
  };
  GridWorld grid(3, 3);
  // Width 2 and height 1 from (1,1) cover cells (1,1) and (2,1), which is why each broadcast
  // reaches this actor twice.
  auto cell = grid.Place(std::make_shared<Probe>(&journal_, "cell"), 20113, 1, 1, -1, 2, 1);
  MapMgr::Singleton().AddActorToGrid(cell);  // listed by both cells it covers
  grid.PlacePlayer(std::make_shared<PlayerProbe>(&journal_), 10001, 0, 0);
  // Placed last but started first: the order comes from the broadcast, not from placement.
  grid.PlaceNpc(std::make_shared<NpcProbe>(&journal_, "npc"), 20111, 2, 2);
  MapHelper::Start();
  EXPECT_EQ(journal_.lines, (std::vector<std::string>{"npc:start", "player:start", "cell:start", "cell:start"}));
  journal_.lines.clear();
  MapHelper::Clear();
  // Only the cell probe logs Destroy, so the NPC and the player leave no line here.
  EXPECT_EQ(journal_.lines, (std::vector<std::string>{"cell:destroy", "cell:destroy"}));
  EXPECT_TRUE(NpcMgr::Singleton().actors().empty());
  EXPECT_EQ(GroupMgr::Singleton().Get(-1), nullptr);
  EXPECT_FALSE(MapMgr::Singleton().mapData());
}

class Ghost : public NpcGhost {};
// Counts its Create calls, so the test can tell a reused ghost from a new one.
class Builder : public NpcBuilder {
 public:
  std::shared_ptr<NpcGhost> Create() override {
    ++made;
    return std::make_shared<Ghost>();
  }
  int made = 0;
};

TEST_F(RegistryTest, BuilderPoolsItsGhosts) {
  Builder builder;
  // Set before Init, which fills the pool with this many ghosts.
  builder.set_initCount(1);
  builder.Init();
  ASSERT_EQ(builder.pool().size(), 1u);
  EXPECT_TRUE(builder.alives().empty());
  EXPECT_EQ(builder.made, 1);

  auto first = builder.Depool<Ghost>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(builder.made, 1);  // the pooled ghost, no new one
  EXPECT_EQ(first->builder(), &builder);
  // The pool is empty by now, so this call has to create a ghost and made goes from 1 to 2.
  auto second = builder.Depool<Ghost>();
  EXPECT_EQ(builder.made, 2);
  EXPECT_EQ(builder.alives().size(), 2u);

  int visited = 0;
  // The walk includes the ghost it is called on, hence 2.
  first->ForeachAlive([&](NpcGhost&) { ++visited; });
  EXPECT_EQ(visited, 2);

  first->Invalid();
  builder.Enpool(first.get());  // twice: still once in the pool
  EXPECT_EQ(builder.pool().size(), 1u);
  EXPECT_EQ(builder.alives().size(), 1u);

  // The base builder supplies no ghost: Depool returns null and adds nothing to the alive list.
  NpcBuilder empty;
  empty.Init();
  EXPECT_EQ(empty.Depool<NpcGhost>(), nullptr);
  EXPECT_TRUE(empty.alives().empty());
  (void)second;
}

}  // namespace
