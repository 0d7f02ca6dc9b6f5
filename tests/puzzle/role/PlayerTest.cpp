// The player actor on small maps: where a move ends and what it answers, turns
// and faces, pushes and attacks, the grid messages it sends, the three kinds,
// wait-until, the deck's out-of-range message and the view's callbacks.

#include <gtest/gtest.h>

#include "../code/ProgramText.h"
#include "PlayerWorld.h"
#include "puzzle/code/Behavior.h"
#include "puzzle/map/DirectionType.h"
#include "puzzle/role/PlayerBooker.h"

namespace playertest {
namespace {

using Map::DirectionType;
using namespace mirvex_test::text;

// Runs short programs against a player on small maps and checks the run's code, the player's cell
// and facing, the calls its view got and the messages the grid objects heard. The helpers here
// build program text; RunProgram takes a text through a run, while Start and Continue split the
// run so that the state in between can be checked. The view's animation callbacks can be held
// back, then fired by Tick or fetched with Take, which separates the logical step from the end of
// a statement. Program and level are restored separately, and a test that runs a second program in
// the same World restores ExecutionMgr first.
std::string Main(std::initializer_list<std::string> subs) { return Program({Func("main", subs)}); }
std::string Push() { return Record(6, "BehaviorPush", Player()); }
std::string Attack() { return Record(8, "BehaviorAttack", Player()); }
std::string Face(int d) { return Record(3, "BehaviorFace", Player() + ",\"number\":" + Val(d)); }
std::string Wait(int n) { return Record(4, "BehaviorWait", Player() + ",\"number\":" + Val(n)); }
std::string Press() { return Record(7, "BehaviorPress", Player()); }
// Names the player explicitly, which the kinds other than BOOKER need.
std::string MoveOf(int player, int steps) { return Move(Val(steps), player); }

// The two codes differ because a move can succeed without winning the level: a move that ends with
// Finish short of the last target gives a run that ends with NotArriveTarget.
struct MoveCase {
  const char* name;
  int playerKind;
  std::vector<Obj> objects;  // the player is added at (0, 0) facing right
  int steps;
  int endX;
  ErrorCode answer;   // the player's answer to the move
  ErrorCode result;   // the run's code
};

class PlayerMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(PlayerMove, EndsWhereTheGridLetsItAndAnswers) {
  const MoveCase& c = GetParam();
  World w;
  std::vector<Obj> objects = c.objects;
  // The fourth value is the facing: 1 up, 2 right, 3 down, 4 left, the same numbers that Face
  // takes.
  objects.insert(objects.begin(), Obj{c.playerKind, 0, 0, 2});
  auto player = w.Load(MapJson(6, 2, objects));
  ASSERT_TRUE(player);
  auto run = w.RunProgram(Main({MoveOf(c.playerKind, c.steps)}));
  EXPECT_TRUE(run.over);
  EXPECT_EQ(run.code, c.result);
  EXPECT_EQ(player->mapRectData().x, c.endX);
  EXPECT_EQ(player->mapRectData().y, 0);
  // Must stop the test here, since the checks below index the first call.
  ASSERT_FALSE(w.view.calls.empty());
  EXPECT_EQ(w.view.calls[0].op, "move");
  EXPECT_EQ(w.view.calls[0].code, c.answer);
  // The view walks to the centre of the cell the player now stands on.
  EXPECT_FLOAT_EQ(w.view.calls[0].target.x, static_cast<float>(c.endX) + 0.5f);
}

// The map is 6 cells wide, so nine steps from 0 end at 5, and a wall at 2 lets through one step of
// three. BOOKER walks over a target while another is still open but stops on the last one: with
// targets at 1 and 3, five steps end at 3. MUSHROOM walks over a lone target and is stopped by the
// wall behind it, and BIRD is stopped by neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerMove,
    ::testing::Values(
        MoveCase{"WallTwoAhead", BOOKER, {{WALL, 2, 0}, {TARGET, 5, 1}}, 3, 1, ErrorCode::Obstacles,
                 ErrorCode::Obstacles},
        MoveCase{"WallStraightAhead", BOOKER, {{WALL, 1, 0}, {TARGET, 5, 1}}, 2, 0, ErrorCode::Obstacles,
                 ErrorCode::Obstacles},
        MoveCase{"PastTheEdge", BOOKER, {{TARGET, 5, 1}}, 9, 5, ErrorCode::OutOfRange, ErrorCode::OutOfRange},
        MoveCase{"FirstOfTwoTargetsGoesOn", BOOKER, {{TARGET, 2, 0}, {TARGET, 5, 1}}, 3, 3, ErrorCode::Finish,
                 ErrorCode::NotArriveTarget},
        MoveCase{"SecondTargetStopsWithStepsLeft", BOOKER, {{TARGET, 1, 0}, {TARGET, 3, 0}}, 5, 3,
                 ErrorCode::ArriveTarget, ErrorCode::ArriveTarget},
        MoveCase{"ZeroSteps", BOOKER, {{TARGET, 5, 1}}, 0, 0, ErrorCode::Finish, ErrorCode::NotArriveTarget},
        MoveCase{"MushroomStopsAtWallIgnoresTarget", MUSHROOM, {{TARGET, 1, 0}, {WALL, 3, 0}}, 4, 2,
                 ErrorCode::Obstacles, ErrorCode::Obstacles},
        MoveCase{"BirdFliesThroughWallsAndTargets", BIRD, {{WALL, 1, 0}, {TARGET, 2, 0}}, 4, 4, ErrorCode::Finish,
                 ErrorCode::NotArriveTarget}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Player, ATargetReachedTwiceCountsOnce) {
  // Two targets; the program walks over the first, turns and comes back onto
  // it, and never reaches the second: the level is not won.
  World w;
  // Two steps take the player to 2 over the target at 1, the half turn faces it left, and one step
  // brings it back to 1. Counting visits instead of targets would make two and win the level.
  auto player = w.Load(MapJson(6, 2, {{BOOKER, 0, 0, 2}, {TARGET, 1, 0}, {TARGET, 5, 1}}));
  ASSERT_TRUE(player);
  auto run = w.RunProgram(Main({MoveOf(BOOKER, 2), Turn(2), MoveOf(BOOKER, 1)}));
  EXPECT_EQ(run.code, ErrorCode::NotArriveTarget);
  EXPECT_EQ(player->mapRectData().x, 1);
  // After a reset the same target counts again, and the second one wins.
  Map::MapHelper::Restore();
  ExecutionMgr::Singleton().Restore();
  // Five steps cross the target at 1 and end at x 5; the quarter turn left then faces up, and as
  // up raises y, the last step lands on (5, 1).
  run = w.RunProgram(Main({MoveOf(BOOKER, 5), Turn(-1), MoveOf(BOOKER, 1)}));
  EXPECT_EQ(run.code, ErrorCode::ArriveTarget);
}

TEST(Player, MoveSendsLeaveToTheOldCellAndTriggerToTheNewOne) {
  World w;
  auto player = w.Load(MapJson(4, 1, {{BOOKER, 0, 0, 2}, {TARGET, 3, 0}}));
  // Neither NPC blocks the way; they stand on the first and last cell of the move and record what
  // is sent there.
  auto from = w.AddNpc(0, 0, ObstaclesType::None);
  auto to = w.AddNpc(2, 0, ObstaclesType::None);
  w.Start(Main({Move(2)}));
  auto run = w.Continue(2000, false);  // no view callbacks yet: the statement never ends
  EXPECT_FALSE(run.over);
  EXPECT_EQ(player->mapRectData().x, 2);  // the logical cell changed at once
  EXPECT_TRUE(from->got.empty());
  // Both messages wait for the view's callbacks, although the player's cell changed when the move
  // began.
  w.view.Tick();
  ASSERT_EQ(from->Keys(), std::vector<std::string>{"leave_current_point"});
  EXPECT_EQ(std::any_cast<int>(from->got[0].message), BOOKER);
  ASSERT_EQ(to->Keys(), std::vector<std::string>{"move_be_trigger"});
  EXPECT_EQ(std::any_cast<int>(to->got[0].message), BOOKER);
  EXPECT_EQ(w.Continue().code, ErrorCode::NotArriveTarget);
}

TEST(Player, TurnsWrapAndFacesTurnTheViewTheShortWay) {
  // viewTurn is the signed count of quarter turns passed to the view, positive for clockwise.
  struct Step {
    std::string statement;
    DirectionType after;
    int viewTurn;
  };
  // Each step starts from the facing the last one left, beginning with up. Turn passes its number
  // on unchanged, so 6 stays 6 for the view, while Face passes the shorter way: up (1) to left (4)
  // is -1, not 3. A half turn keeps the sign of the difference, 2 from up to down and -2 back. In
  // the last step 2147483647 leaves 3 when divided by 4, and three quarter turns from down give
  // right.
  const std::vector<Step> steps = {
      {Turn(-1), DirectionType::Left, -1}, {Turn(1), DirectionType::Up, 1},     {Face(3), DirectionType::Down, 2},
      {Face(1), DirectionType::Up, -2},    {Face(4), DirectionType::Left, -1}, {Face(1), DirectionType::Up, 1},
      {Turn(6), DirectionType::Down, 6},
      // Any count of quarter turns wraps, the largest too (Down + 2147483647 = Right).
      {Turn(2147483647), DirectionType::Right, 2147483647},
  };
  World w;
  auto player = w.Load(MapJson(3, 3, {{BOOKER, 1, 1, 1}, {TARGET, 2, 2}}));
  for (const auto& s : steps) {
    w.view.calls.clear();
    auto run = w.RunProgram(Main({s.statement}));
    EXPECT_EQ(run.code, ErrorCode::NotArriveTarget) << s.statement;
    EXPECT_EQ(player->direction(), s.after) << s.statement;
    ASSERT_EQ(w.view.calls.size(), 1u);
    EXPECT_EQ(w.view.calls[0].op, "turn");
    EXPECT_EQ(w.view.calls[0].number, s.viewTurn) << s.statement;
    // Restores the program alone; restoring the map as well would turn the player back to up and
    // break the chain of steps.
    ExecutionMgr::Singleton().Restore();
  }
  // Added after the loop, so it hears one turn and its list holds exactly one key.
  auto cell = w.AddNpc(1, 1, ObstaclesType::None);
  w.RunProgram(Main({Turn(1)}));
  EXPECT_EQ(cell->Keys(), std::vector<std::string>{"turn_be_trigger"});
}

// A face to a number that is no direction leaves the player facing nowhere; a
// move then asks its own cell once, however many steps the program gives.
TEST(Player, AMoveFacingNoDirectionStaysAtOnceWhateverTheStepCount) {
  // 0 and 5 lie just outside the directions 1 to 4.
  for (int facing : {0, 5}) {
    World w;
    auto player = w.Load(MapJson(4, 2, {{BIRD, 1, 0, 2}, {TARGET, 3, 1}}));
    ASSERT_TRUE(player);
    const std::string face = Record(3, "BehaviorFace", Player(BIRD) + ",\"number\":" + Val(facing));
    // A move that looped once per step would take far too long with this count, so the test also
    // guards the early stop.
    auto run = w.RunProgram(Main({face, MoveOf(BIRD, 2000000000)}));
    EXPECT_TRUE(run.over) << facing;
    EXPECT_EQ(run.code, ErrorCode::NotArriveTarget) << facing;
    EXPECT_EQ(player->mapRectData().x, 1) << facing;
    ASSERT_EQ(w.view.calls.size(), 2u) << facing;
    EXPECT_EQ(w.view.calls[1].op, "move");
    EXPECT_EQ(w.view.calls[1].code, ErrorCode::Finish) << facing;
  }
}

TEST(Player, PushMovesOntoTheObjectsCellWhenTheCellBeyondIsFree) {
  World w;
  auto player = w.Load(MapJson(5, 1, {{BOOKER, 0, 0, 2}, {TARGET, 4, 0}}));
  // The object at 1 can be pushed and cell 2 is free, so the object is sent to 2 and the player
  // takes its place.
  auto box = w.AddNpc(1, 0, ObstaclesType::Push);
  auto run = w.RunProgram(Main({Push()}));
  EXPECT_EQ(run.code, ErrorCode::NotArriveTarget);
  EXPECT_EQ(player->mapRectData().x, 1);
  ASSERT_EQ(w.view.calls[0].op, "push");
  EXPECT_EQ(w.view.calls[0].code, ErrorCode::Finish);
  EXPECT_EQ(w.view.calls[0].number, 2);
  // The box hears where it goes; "push_object" and its speed go to the cell in
  // front of the player's new cell, which the test box does not stand on.
  ASSERT_FALSE(box->got.empty());
  EXPECT_EQ(box->got[0].key, "push_object_to");
  EXPECT_EQ(std::any_cast<Map::MapRectData>(box->got[0].message).x, 2);
}

TEST(Player, PushSendsItsMessagesToEachCellInOrder) {
  World w;
  auto player = w.Load(MapJson(5, 1, {{BOOKER, 0, 0, 2}, {TARGET, 4, 0}}));
  auto from = w.AddNpc(0, 0, ObstaclesType::None);
  auto box = w.AddNpc(1, 0, ObstaclesType::Push);
  // Drop does not block the push; it makes the push_object message carry true.
  auto beyond = w.AddNpc(2, 0, ObstaclesType::Drop);
  w.Start(Main({Push()}));
  w.Continue(30, false);
  // At once: where the box goes, and the player stands on the box's cell.
  EXPECT_EQ(box->Keys(), std::vector<std::string>{"push_object_to"});
  EXPECT_EQ(player->mapRectData().x, 1);
  EXPECT_TRUE(beyond->got.empty());
  EXPECT_TRUE(from->got.empty());
  // One Tick brings both the start and the end of the push, so the messages of both are checked
  // after it.
  w.view.Tick();
  // The push begins: the cell ahead of the player hears it, with the drop and the speed.
  ASSERT_EQ(beyond->Keys(), (std::vector<std::string>{"push_object", "push_object_speed"}));
  EXPECT_TRUE(std::any_cast<bool>(beyond->got[0].message));
  EXPECT_FLOAT_EQ(std::any_cast<float>(beyond->got[1].message), 2.0f);
  // The end: the cell left hears the player's id.
  ASSERT_EQ(from->Keys(), std::vector<std::string>{"leave_current_point"});
  EXPECT_EQ(std::any_cast<int>(from->got[0].message), BOOKER);
  // Still a single message: the test box stays at 1, which is now the player's own cell and not
  // the one ahead of it.
  EXPECT_EQ(box->Keys(), std::vector<std::string>{"push_object_to"});
  EXPECT_EQ(w.Continue().code, ErrorCode::NotArriveTarget);
}

TEST(Player, PushIntoAWallOrWithNothingInFrontFails) {
  // True sets a pushable object at 1 against a wall at 2, false leaves the cell in front empty.
  // Both give PushError and leave the player at 0, unlike a push towards the map's edge, which
  // gives Unknow.
  for (bool wallBeyond : {true, false}) {
    World w;
    auto player = w.Load(MapJson(5, 1, {{BOOKER, 0, 0, 2}, {TARGET, 4, 0}}));
    if (wallBeyond) {
      w.AddNpc(1, 0, ObstaclesType::Push);
      w.AddNpc(2, 0, ObstaclesType::Normal);
    }
    auto run = w.RunProgram(Main({Push()}));
    EXPECT_EQ(run.code, ErrorCode::PushError);
    EXPECT_EQ(player->mapRectData().x, 0);
    EXPECT_EQ(w.view.calls[0].code, ErrorCode::PushError);
  }
}

TEST(Player, AttackHitsOnlyAMonsterInFront) {
  World w;
  w.Load(MapJson(5, 1, {{BOOKER, 0, 0, 2}, {TARGET, 4, 0}}));
  auto run = w.RunProgram(Main({Attack()}));
  EXPECT_EQ(run.code, ErrorCode::AttackError);
  EXPECT_EQ(w.view.calls[0].code, ErrorCode::AttackError);

  // The failed attack changed nothing on the map, so only the program and the recorded calls are
  // reset.
  ExecutionMgr::Singleton().Restore();
  w.view.calls.clear();
  auto monster = w.AddNpc(1, 0, ObstaclesType::Moster);
  run = w.RunProgram(Main({Attack()}));
  EXPECT_EQ(run.code, ErrorCode::NotArriveTarget);
  EXPECT_EQ(w.view.calls[0].code, ErrorCode::Finish);
  EXPECT_EQ(monster->Keys(), std::vector<std::string>{"attack_object"});
}

TEST(Player, PushOrAttackFacingTheEdgeIsUnknownAndShowsTheError) {
  for (const std::string& action : {Push(), Attack()}) {
    World w;
    // The player stands on the last column and faces right, so the cell it would act on, x 3, is
    // outside the map.
    w.Load(MapJson(3, 1, {{BOOKER, 2, 0, 2}, {TARGET, 0, 0}}));
    auto run = w.RunProgram(Main({action}));
    EXPECT_EQ(run.code, ErrorCode::Unknow);
    // One call and no other: the view shows the error without any push or attack before it.
    ASSERT_EQ(w.view.calls.size(), 1u);
    EXPECT_EQ(w.view.calls[0].op, "error");
  }
  // With an object in front but the map's edge beyond it, a push is unknown too.
  World w;
  w.Load(MapJson(3, 1, {{BOOKER, 1, 0, 2}, {TARGET, 0, 0}}));
  // Here the object's cell exists, but it would have to move to x 3, outside the map.
  w.AddNpc(2, 0, ObstaclesType::Push);
  EXPECT_EQ(w.RunProgram(Main({Push()})).code, ErrorCode::Unknow);
}

TEST(Player, WaitOnATriggerCellAndPressSendTheirMessages) {
  World w;
  w.Load(MapJson(3, 1, {{BOOKER, 0, 0, 2}, {TARGET, 2, 0}}));
  // Shares the player's cell, which is where both statements send their messages: the wait sends
  // be_trigger with its count of 3, the press its three keys in order.
  auto trigger = w.AddNpc(0, 0, ObstaclesType::Trigger);
  auto run = w.RunProgram(Main({Wait(3), Press()}));
  EXPECT_EQ(run.code, ErrorCode::NotArriveTarget);
  EXPECT_EQ(trigger->Keys(), (std::vector<std::string>{"be_trigger", "press_object_start", "press_object",
                                                       "press_object_end"}));
  EXPECT_EQ(std::any_cast<int>(trigger->got[0].message), 3);
  EXPECT_EQ(w.view.calls[0].number, 3);
}

TEST(Player, DeckOutOfRangeEndsTheRunningMoveWithOutOfRange) {
  World w;
  auto player = w.Load(MapJson(5, 1, {{BOOKER, 0, 0, 2}, {TARGET, 4, 0}}));
  w.Start(Main({Move(2), Move(1)}));
  w.Continue(30, false);  // the move runs, its animation has not ended
  ASSERT_FALSE(ExecutionMgr::Singleton().isGameOver());
  player->OnReceiveMessage("deck_out_of_range", {});
  // The callbacks stay held back, so the deck's message alone ends the run, and the second move
  // does not change the code.
  auto run = w.Continue(30, false);
  EXPECT_EQ(run.code, ErrorCode::OutOfRange);
  // The move's late animation end does not turn the failed statement into another state.
  auto stale = w.view.Take();
  for (auto& a : stale) a();
  auto main = ExecutionMgr::Singleton().mainFunc();
  EXPECT_EQ(main->errorCode(), ErrorCode::OutOfRange);
}

TEST(Player, ALateAnimationEndDoesNotEndARestoredStatement) {
  World w;
  auto player = w.Load(MapJson(5, 1, {{BOOKER, 0, 0, 2}, {TARGET, 4, 0}}));
  w.Start(Main({Move(1)}));
  w.Continue(30, false);
  // Keeps the callbacks of the first run so that they can be fired after the restore.
  auto stale = w.view.Take();
  ASSERT_FALSE(stale.empty());
  // The child stops the run and retries: the level and the program are restored.
  Map::MapHelper::Restore();
  ExecutionMgr::Singleton().Restore();
  EXPECT_EQ(player->mapRectData().x, 0);
  for (auto& a : stale) a();
  auto main = ExecutionMgr::Singleton().mainFunc();
  // A late callback that reached a restored statement would take it out of idle before the retry
  // begins.
  for (const auto& st : main->subCodes()) EXPECT_TRUE(st->isIdle());
  // The retry runs normally.
  w.view.calls.clear();
  // Four steps reach the target at 4 only from x 0, so this also shows that the restored position
  // holds.
  auto run = w.RunProgram(Main({Move(4)}));
  EXPECT_EQ(run.code, ErrorCode::ArriveTarget);
}

TEST(Player, WaitUntilSendsItsCheckMessagesOnce) {
  World w;
  auto player = w.Load(MapJson(4, 1, {{BOOKER, 0, 0, 2}, {TARGET, 3, 0}}));
  auto own = w.AddNpc(0, 0, ObstaclesType::None, 29998);
  auto deck = w.AddNpc(1, 0, ObstaclesType::None, 20701);
  // The condition already holds by place, as the actor stands right in front, but an actor that
  // has not arrived keeps the statement waiting.
  deck->arrive = false;
  w.Start(Main({WaitUntil(Direct(20701, 1))}));
  w.Continue(60);
  EXPECT_FALSE(ExecutionMgr::Singleton().isGameOver());  // the deck has not arrived: still waiting
  deck->arrive = true;
  auto run = w.Continue(60);
  EXPECT_EQ(run.code, ErrorCode::NotArriveTarget);
  // The wait went on over two calls of Continue, yet each NPC heard its check message once: the
  // actor asked about gets checked_object, the one on the player's own cell checked_front_object.
  EXPECT_EQ(deck->Keys(), std::vector<std::string>{"checked_object"});
  EXPECT_EQ(own->Keys(), std::vector<std::string>{"checked_front_object"});
  // The flag is down again once the wait has ended.
  EXPECT_FALSE(player->sendMsgState());
}

TEST(Player, EqualDirectFindsALivingActorOfTheIdInTheRelativeDirection) {
  World w;
  auto player = w.Load(MapJson(3, 3, {{BOOKER, 1, 1, 1}, {TARGET, 2, 2}}));
  auto right = w.AddNpc(2, 1, ObstaclesType::None, 20503);
  auto behind = w.AddNpc(1, 0, ObstaclesType::None, 20601);
  // EqualDirect gives two answers: the return value says whether the actor is there, canFinish
  // whether the statement may end.
  bool canFinish = true;
  // Directions are relative to the facing: 1 ahead, 2 right, 3 behind, 4 left. The player at (1,
  // 1) faces up, so 2 means cell (2, 1).
  EXPECT_TRUE(player->EqualDirect(20503, 2, canFinish));
  EXPECT_TRUE(canFinish);
  EXPECT_FALSE(player->EqualDirect(20503, 4, canFinish));
  EXPECT_FALSE(canFinish);
  behind->arrive = false;
  // Found but not arrived: the result is true while canFinish turns false. Once dead, the same
  // actor is not found at all.
  EXPECT_TRUE(player->EqualDirect(20601, 3, canFinish));
  EXPECT_FALSE(canFinish);
  behind->dead = true;
  EXPECT_FALSE(player->EqualDirect(20601, 3, canFinish));
  // Facing left, "behind" is to the right; nothing lies beyond the map.
  player->set_direction(DirectionType::Left);
  EXPECT_TRUE(player->EqualDirect(20503, 3, canFinish));
  player->set_direction(DirectionType::Right);
  // On the right edge facing right, ahead would be x 3. The NPC with this id is now on the
  // player's own cell, which must not count as ahead.
  player->mapRectData() = Map::MapRectData(2, 1, 1, 1);
  EXPECT_FALSE(player->EqualDirect(20503, 1, canFinish));
}

TEST(Player, RidesADeckAndFollowsItsPlace) {
  World w;
  auto player = w.Load(MapJson(4, 2, {{BOOKER, 0, 0, 2}, {TARGET, 3, 1}}));
  auto deck = w.AddNpc(0, 0, ObstaclesType::None, 20701);
  engine::SceneObject& deckObject = engine::SceneObject::Create("Deck");
  deck->set_sceneObject(&deckObject);
  // The cast fixes the type held in the message, because a std::any can be read back only as the
  // exact type stored in it.
  player->OnReceiveMessage("fllow_me", static_cast<Role::Actor*>(deck.get()));
  EXPECT_EQ(player->fllowNpc(), deck);
  EXPECT_EQ(w.view.fllow, &deckObject.transform());
  deck->arrive = false;
  // While riding, the player's own arrival depends on the deck's.
  EXPECT_FALSE(player->IsArrive());
  player->OnReceiveMessage("fllow_update_pos", Map::MapRectData(2, 1, 1, 1));
  EXPECT_EQ(player->mapRectData().x, 2);
  EXPECT_EQ(player->mapRectData().y, 1);
  // A null actor ends the ride. The player counts as arrived again although the deck's flag is
  // still false.
  player->OnReceiveMessage("fllow_me", static_cast<Role::Actor*>(nullptr));
  EXPECT_EQ(player->fllowNpc(), nullptr);
  EXPECT_EQ(w.view.fllow, nullptr);
  EXPECT_TRUE(player->IsArrive());
}

TEST(Player, RestoreBringsThePlayerAndItsViewBack) {
  World w;
  auto player = w.Load(MapJson(5, 2, {{BOOKER, 1, 0, 2}, {TARGET, 4, 1}}));
  EXPECT_EQ(player->GetDefineId(), BOOKER);
  w.RunProgram(Main({Move(2), Turn(-1)}));
  EXPECT_EQ(player->mapRectData().x, 3);
  EXPECT_EQ(player->direction(), DirectionType::Up);
  // The map restore alone brings back cell, facing, view and target count; the program is not
  // touched.
  Map::MapHelper::Restore();
  EXPECT_EQ(player->mapRectData().x, 1);
  EXPECT_EQ(player->direction(), DirectionType::Right);
  EXPECT_EQ(w.view.restores, 1);
  // The count belongs to PlayerBooker; the unchecked cast relies on the map placing a BOOKER.
  EXPECT_EQ(std::static_pointer_cast<Role::PlayerBooker>(player)->arriveTargetCount(), 0);
}

TEST(Player, APlayerPlacedWithoutAFacingFacesUpLikeItsView) {
  World w;
  // A facing of -1 means that the record gives none.
  auto player = w.Load(MapJson(3, 3, {{BOOKER, 1, 0, -1}, {TARGET, 1, 2}}));
  EXPECT_EQ(player->direction(), DirectionType::Up);
  // From up, a quarter turn left faces left, so the step goes from x 1 to 0; another starting
  // direction would end elsewhere.
  auto run = w.RunProgram(Main({Turn(-1), Move(1)}));
  EXPECT_EQ(run.code, ErrorCode::NotArriveTarget);
  EXPECT_EQ(player->mapRectData().x, 0);
  Map::MapHelper::Restore();
  EXPECT_EQ(player->direction(), DirectionType::Up);
  EXPECT_EQ(player->mapRectData().x, 1);
  ExecutionMgr::Singleton().Restore();
  // Two steps from (1, 0) reach the target at (1, 2) only if the restored facing is up.
  EXPECT_EQ(w.RunProgram(Main({Move(2)})).code, ErrorCode::ArriveTarget);
}

TEST(Player, WithoutAViewTheAnswersStayAndNothingEnds) {
  World w;
  auto player = w.Load(MapJson(5, 1, {{BOOKER, 0, 0, 2}, {TARGET, 4, 0}}));
  // Without a view no animation end is ever reported, so the move statement cannot finish and the
  // run has to be cut off by the limit of 200.
  player->set_iPlayer(nullptr);
  auto run = w.RunProgram(Main({Move(9)}), 200);
  EXPECT_FALSE(run.over);
  EXPECT_EQ(player->mapRectData().x, 4);
  // The answer is already stored: the nine steps stopped on the target at x 4, although the run is
  // not over.
  EXPECT_EQ(ExecutionMgr::Singleton().errCode(), ErrorCode::ArriveTarget);
}

TEST(Player, ObstacleNamesForLogLines) {
  EXPECT_EQ(Role::ObstaclesName(ObstaclesType::None), "None");
  EXPECT_EQ(Role::ObstaclesName(ObstaclesType::Normal), "Normal");
  EXPECT_EQ(Role::ObstaclesName(ObstaclesType::Normal | ObstaclesType::Player), "Normal, Player");
  // One blocking flag in the set is enough: BeTrigger blocks even beside Target, whereas Target,
  // Npc and Trigger together do not.
  EXPECT_TRUE(Role::Player::IsCantMoveObstacle(ObstaclesType::BeTrigger | ObstaclesType::Target));
  EXPECT_FALSE(Role::Player::IsCantMoveObstacle(ObstaclesType::Target | ObstaclesType::Npc | ObstaclesType::Trigger));
}

}  // namespace
}  // namespace playertest

namespace playertest {
namespace {

TEST(Player, ProgramReadersFindNpcsOfTheLevelByTheirTableId) {
  World w;
  // No map is loaded here; the lookup needs only an NPC with the table id. 20999 belongs to none,
  // so that key gives null.
  auto deck = w.AddNpc(1, 0, ObstaclesType::None, 20701);
  const auto param = Client::Framework::JsonNode::parse(R"({"npc": 20701, "gone": 20999})");
  EXPECT_EQ(Code::Expression::DeserializeNpc(param, "npc"), deck);
  EXPECT_EQ(Code::Expression::DeserializeNpc(param, "gone"), nullptr);
}

}  // namespace
}  // namespace playertest
