// Whole programs run against the recording fake player under the manual game
// clock (45 frames a second), each with its result code, the frame of the
// game-over message and the game time at that frame.

#include <gtest/gtest.h>

#include "core/messaging/MessageBusManager.h"
#include "engine/scene/Time.h"
#include "engine/testing/TestHost.h"
#include "FakePlayer.h"
#include "ProgramText.h"
#include "puzzle/code/Behavior.h"
#include "puzzle/code/CodeSerialize.h"
#include "puzzle/code/ExecutionMgr.h"
#include "puzzle/code/SentenceFunc.h"
#include "puzzle/code/SentenceVar.h"

namespace mirvex_test {
namespace {

using Client::Game::ExecutionMgr;
using Client::Messaging::Bus::MessageBusManager;
using namespace text;

// Runs whole programs on the one ExecutionMgr and records how each run ends. Run loads the
// functions, starts them and repeats a frame of clock, manager and player until the manager
// reports game over, then runs a few frames more and reads the posted messages. The table feeds it
// programs as text, and the later tests mostly build functions by hand to cover calls, recursion,
// failures and empty programs. The manager and the player lookup outlive each test, so the fixture
// sets them up and clears them again around it.
struct RunResult {
  ErrorCode code = ErrorCode::None;
  int frames = 0;       // the frame in which "coding_game_over" was posted
  float gameTime = 0;   // the game clock in that frame
  int posts = 0;        // "coding_game_over" messages, including five frames after
  int notArriveTold = 0;
};

class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // Programs loaded from text carry no pointer to the fake, so their statements reach it through
    // this lookup by its id. Any other id gives null.
    ActorLookup::SetPlayerFinder(
        [this](int id) -> IExecutorActor* { return id == player.GetDefineId() ? &player : nullptr; });
    ExecutionMgr::Singleton().Clear();
    // The subscription is made before a run starts, so the game-over message waits in it until Run
    // reads it.
    gameOver = MessageBusManager::Subscribe<ErrorCode>(ExecutionMgr::GAME_OVER_KEY);
  }
  void TearDown() override {
    ExecutionMgr::Singleton().Clear();
    // The finder captures the fixture, so it has to be removed before the fixture and its player
    // are destroyed.
    ActorLookup::SetPlayerFinder(nullptr);
  }

  RunResult Run(const std::vector<CodeFuncPtr>& funcs, int maxFrames = 3000) {
    auto& mgr = ExecutionMgr::Singleton();
    RunResult result;
    mgr.onNotArriveTarget += [&result] { ++result.notArriveTold; };
    // Drops the functions left from an earlier run. The handler added just above has to survive
    // this call, since the table expects it to be told once.
    mgr.ClearCode();
    for (const auto& f : funcs) mgr.AddFunc(f);
    mgr.Execute();
    // The same order as in play: time moves first, then the program steps, then the player's view
    // ends what is due. The manager therefore notices an action's end one frame after the fake
    // reports it.
    auto frame = [&] {
      host.Step();
      mgr.UpdateExecute();
      player.Tick();
    };
    // The frame that ends the game is counted too. A run that never ends stops at maxFrames with
    // its code still None and no posts, so the test fails and does not hang.
    while (result.frames < maxFrames && !mgr.isGameOver()) {
      frame();
      ++result.frames;
    }
    // Read before the extra frames below, which would otherwise add five steps to the measured
    // time.
    result.gameTime = engine::Time::time();
    // Keeps stepping after the end so that a game-over message posted a second time would show up
    // in posts.
    for (int i = 0; i < 5; ++i) frame();
    while (gameOver->HasMessages()) {
      result.code = gameOver->GetNextMessage().MessageObject;
      ++result.posts;
    }
    return result;
  }

  RunResult Run(const std::string& programText) { return Run(CodeSerialize::Deserialize(programText)); }

  engine::TestHost host;
  FakePlayer player;
  std::shared_ptr<Client::Messaging::Bus::MessageSubscription<ErrorCode>> gameOver;
};

// One row of the table. With no answers, each action finishes normally, and with no equalDirect
// the player says that nothing is in front. The speed is the time scale of the game clock, while
// frames counts real frames up to the game over.
struct TableCase {
  const char* name;
  std::string program;
  std::vector<ErrorCode> answers;
  std::function<bool(int call, int target, int direct)> equalDirect;
  float speed;
  ErrorCode code;
  int frames;
  std::vector<std::string> actions;
};

// The real time of one frame; times the speed, it gives how far the game clock moves in that
// frame.
constexpr float kStep = 1.0f / 45.0f;

// Timing at speed 1: a statement prepared in frame p starts in frame p + 14
// (0.3 s), the fake ends it in p + 15, its block passes it in p + 16 and the
// next statement is prepared in p + 17. A block that reaches its end ends in
// the step after, and a Break or Error climbs one level per frame.
std::vector<TableCase> Table() {
  // A statement written without a condition still loads and fails when it is first tested.
  // Prepared in frame 1, it gives Error in frame 15, and main ends with it in frame 16.
  const std::string noCondition;
  // Two plain moves: the first is prepared in frame 1, starts in 15, is ended in 16 and passed in
  // 17. The second is prepared in 18, starts in 32 and is passed in 34, so main ends in 35. In the
  // obstacle case the move breaks in 46, then the if, the loop and main follow in 47, 48 and 49.
  // The else branch ends a frame later than the then branch, 35 against 34, because it runs in a
  // block of its own inside the if-else.
  return {
      {"two plain moves end without reaching the target", Program({Func("main", {Move(1), Move(2)})}), {}, {}, 1,
       ErrorCode::NotArriveTarget, 35, {"move 1", "move 2"}},
      {"a move into an obstacle ends the if, the loop and main",
       Program({Func("main", {Repeat(Val(2), {If(Not(Direct(7, 1)), {Move(1), Move(5)})}), Move(9)})}),
       {ErrorCode::Obstacles}, {}, 1, ErrorCode::Obstacles, 49, {"move 1"}},
      {"repeat 3 around one move", Program({Func("main", {Repeat(Val(3), {Move(1)})})}), {}, {}, 1,
       ErrorCode::NotArriveTarget, 98, {"move 1", "move 1", "move 1"}},
      {"if-else takes the else branch when nothing is in front",
       Program({Func("main", {IfElse(Direct(7, 1), {Turn(1)}, {Move(1)})})}), {}, {}, 1, ErrorCode::NotArriveTarget,
       35, {"move 1"}},
      {"if-else takes the then branch when the object is in front",
       Program({Func("main", {IfElse(Direct(7, 1), {Turn(1)}, {Move(1)})})}), {},
       [](int, int target, int direct) { return target == 7 && direct == 1; }, 1, ErrorCode::NotArriveTarget, 34,
       {"turn 1"}},
      {"if-else without a condition fails before either branch",
       Program({Func("main", {IfElse(noCondition, {Turn(1)}, {Move(1)})})}), {}, {}, 1, ErrorCode::Error, 16, {}},
      {"an obstacle in the else branch climbs through the else block, the if-else and main",
       Program({Func("main", {IfElse(Direct(7, 1), {Turn(1)}, {Move(1), Move(2)})})}), {ErrorCode::Obstacles}, {}, 1,
       ErrorCode::Obstacles, 34, {"move 1"}},
      {"repeat until runs the body while the test is false",
       Program({Func("main", {RepeatUntil(Direct(7, 1), {Move(1)})})}), {}, [](int call, int, int) { return call == 3; },
       1, ErrorCode::NotArriveTarget, 81, {"move 1", "move 1"}},
      {"repeat until without a condition", Program({Func("main", {RepeatUntil(noCondition, {Move(1)})})}), {}, {}, 1,
       ErrorCode::Error, 16, {}},
      {"wait until asks the player on every step", Program({Func("main", {WaitUntil(Direct(7, 1))})}), {},
       [](int call, int, int) { return call == 3; }, 1, ErrorCode::NotArriveTarget, 18,
       {"waituntil false", "waituntil true"}},
      {"wait until without a condition", Program({Func("main", {WaitUntil(noCondition)})}), {}, {}, 1,
       ErrorCode::Error, 16, {}},
      {"a repeat count from an unset variable", Program({Func("main", {Repeat(Var("n"), {Move(1)})})}), {}, {}, 1,
       ErrorCode::UndefineVar, 16, {}},
      {"a move count from an unset variable", Program({Func("main", {Move(Var("n"))})}), {}, {}, 1,
       ErrorCode::UndefineVar, 16, {}},
      {"a move that reaches the last target", Program({Func("main", {Move(1), Move(2)})}), {ErrorCode::ArriveTarget},
       {}, 1, ErrorCode::ArriveTarget, 17, {"move 1"}},
      // At speed 2 the start delay takes 7 frames instead of 14.
      {"game speed 2 halves the real time of the start delays", Program({Func("main", {Move(1)})}), {}, {}, 2,
       ErrorCode::NotArriveTarget, 11, {"move 1"}},
  };
}

TEST_F(ProgramRun, Table) {
  for (const TableCase& c : Table()) {
    SCOPED_TRACE(c.name);
    // One player serves all rows, so its record, its remaining answers and its call count must be
    // reset, or a row would see what the one before it left.
    player.actions.clear();
    player.answers.assign(c.answers.begin(), c.answers.end());
    player.equalDirect = c.equalDirect;
    player.equalDirectCalls = 0;
    host.SetTimeScale(c.speed);
    // The clock is not reset between rows, so the time of a run is measured as a difference from
    // here.
    const float start = engine::Time::time();

    const auto funcs = CodeSerialize::Deserialize(c.program);
    ASSERT_FALSE(funcs.empty());
    // The program file round-trips byte for byte.
    EXPECT_EQ(CodeSerialize::Serialize(funcs), c.program);

    const RunResult r = Run(funcs);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.posts, 1);
    EXPECT_EQ(r.frames, c.frames);
    // At speed 2 the single move takes 11 frames: prepared in 1, started in 8, ended in 9, passed
    // in 10, and main ends in 11. The game clock has then moved 11 / 45 * 2, about 0.49 s.
    EXPECT_NEAR(r.gameTime - start, static_cast<float>(c.frames) * kStep * c.speed, 1e-4f);
    EXPECT_EQ(player.actions, c.actions);
    EXPECT_EQ(r.notArriveTold, c.code == ErrorCode::NotArriveTarget ? 1 : 0);

    // The manager's text of the run is the file again.
    EXPECT_EQ(ExecutionMgr::Singleton().Serialize(), c.program);
    ExecutionMgr::Singleton().Restore();
    ExecutionMgr::Singleton().Clear();
    host.SetTimeScale(1);
  }
}

TEST_F(ProgramRun, FunctionCalledTwiceRunsTwice) {
  auto f = std::make_shared<CodeFunc>("f");
  f->AddCode(std::make_shared<BehaviorMove>(&player));
  std::dynamic_pointer_cast<BehaviorMove>(f->subCodes()[0])->set_number(std::make_shared<IntVal>(1));
  auto main = std::make_shared<CodeFunc>("main");
  // Both calls share one function object, so it has to start afresh for the second call after it
  // finished in the first.
  main->AddCode(std::make_shared<SentenceFunc>(f));
  main->AddCode(std::make_shared<SentenceFunc>(f));

  const RunResult r = Run({main, f});
  EXPECT_EQ(r.code, ErrorCode::NotArriveTarget);
  EXPECT_EQ(r.posts, 1);
  EXPECT_EQ(r.frames, 67);
  EXPECT_EQ(player.actions, (std::vector<std::string>{"move 1", "move 1"}));
  // The two calls and the one move make 3: a function's lines count once, however often it is
  // called.
  EXPECT_EQ(ExecutionMgr::Singleton().lineCount(), 3);
}

// main { a = 5; f(a); f(a) }, f { declare a = a + 1; move a }: the parameter binds f's a to main's a,
// so each call reads the caller's value; starting the call does not undefine it.
TEST_F(ProgramRun, CallReadsAndWritesTheCallersVariableThroughItsParameter) {
  auto declare = [](std::shared_ptr<IntValVariable> variable, std::shared_ptr<IntVal> number) {
    auto d = std::make_shared<SentenceInitVar>(std::move(variable));
    d->set_number(std::move(number));
    return d;
  };
  auto f = std::make_shared<CodeFunc>("f");
  auto plusOne = std::make_shared<IntValOperation>(std::make_shared<IntValVariable>("a"), std::make_shared<IntVal>(1));
  plusOne->set_operatorType(OperatorType::ADD);
  f->AddCode(declare(std::make_shared<IntValVariable>("a"), plusOne));
  auto move = std::make_shared<BehaviorMove>(&player);
  move->set_number(std::make_shared<IntValVariable>("a"));
  f->AddCode(move);
  auto main = std::make_shared<CodeFunc>("main");
  auto a = std::make_shared<IntValVariable>("a");  // the editor passes main's own variable
  main->AddCode(declare(a, std::make_shared<IntVal>(5)));
  for (int i = 0; i < 2; ++i) {
    auto call = std::make_shared<SentenceFunc>(f, a);
    call->Compile();  // as the editor's save does: f's a becomes main's a
    main->AddCode(call);
  }

  const RunResult r = Run({main, f});
  EXPECT_EQ(r.code, ErrorCode::NotArriveTarget);
  // The declaration in f reads and writes main's variable: 5 + 1 gives 6 in the first call, and 6
  // + 1 gives 7 in the second. Had a call undefined it first, the sum would start from undefined
  // and give -2147483647.
  EXPECT_EQ(player.actions, (std::vector<std::string>{"move 6", "move 7"}));
}

TEST_F(ProgramRun, FunctionCallingItselfEndsWithError) {
  auto f = std::make_shared<CodeFunc>("f");
  // f is still running when its own statement calls it, and a function has one set of states, so
  // the second call is refused with Error and does not recurse. The two start delays before that
  // take 28 of the 32 frames.
  f->AddCode(std::make_shared<SentenceFunc>(f));
  auto main = std::make_shared<CodeFunc>("main");
  main->AddCode(std::make_shared<SentenceFunc>(f));

  const RunResult r = Run({main, f});
  EXPECT_EQ(r.code, ErrorCode::Error);
  EXPECT_EQ(r.posts, 1);
  EXPECT_EQ(r.frames, 32);
  EXPECT_TRUE(host.log().Contains("is called again while it runs"));
}

TEST_F(ProgramRun, FunctionFailureClimbsThroughTheCall) {
  auto f = std::make_shared<CodeFunc>("f");
  auto move = std::make_shared<BehaviorMove>(&player);
  // Neither f nor main declares this name, so it stays undefined. The code UndefineVar must come
  // up through the call unchanged and not be turned into a general Error.
  move->set_number(std::make_shared<IntValVariable>("unset"));
  f->AddCode(move);
  auto main = std::make_shared<CodeFunc>("main");
  main->AddCode(std::make_shared<SentenceFunc>(f));

  const RunResult r = Run({main, f});
  EXPECT_EQ(r.code, ErrorCode::UndefineVar);
  EXPECT_TRUE(player.actions.empty());
}

TEST_F(ProgramRun, VariablesDrivenLoopAndArithmetic) {
  // n = 2; n = n * 2 - handled by ChgVar; repeat n { move n }
  const std::string program = Program({Func(
      "main", {Record(40, "SentenceInitVar", "\"variate\":" + Var("n") + ",\"number\":" + Val(2)),
               Record(41, "SentenceChgVar", "\"variate\":" + Var("n") + ",\"number\":" + Val(2) + ",\"operator\":3"),
               Repeat(Var("n"), {Move(Var("n"))})})});
  const auto funcs = CodeSerialize::Deserialize(program);
  EXPECT_EQ(CodeSerialize::Serialize(funcs), program);
  const RunResult r = Run(funcs);
  EXPECT_EQ(r.code, ErrorCode::NotArriveTarget);
  // n is declared as 2 and doubled to 4, so the loop runs 4 times and each move goes 4. This works
  // only if every mention of n in the text ends up as one variable.
  EXPECT_EQ(player.actions, (std::vector<std::string>{"move 4", "move 4", "move 4", "move 4"}));
}

TEST_F(ProgramRun, DivisionByZeroEndsTheRunWithError) {
  const std::string program = Program({Func(
      "main", {Record(40, "SentenceInitVar", "\"variate\":" + Var("n") + ",\"number\":" + Val(5)),
               Record(41, "SentenceChgVar", "\"variate\":" + Var("n") + ",\"number\":" + Val(0) + ",\"operator\":4"),
               Move(Var("n"))})});
  const RunResult r = Run(program);
  EXPECT_EQ(r.code, ErrorCode::Error);
  // The failed division ends the run before the move, although n is declared and the move could
  // have read it.
  EXPECT_TRUE(player.actions.empty());
  EXPECT_TRUE(host.log().Contains("by zero"));
}

TEST_F(ProgramRun, RunWithoutLinesNeverStarts) {
  auto& mgr = ExecutionMgr::Singleton();
  mgr.AddFunc(std::make_shared<CodeFunc>("main"));
  // With no lines, Execute logs and does not start, so no game over ever comes. The frames are
  // stepped by hand here because Run would go on to its limit of 3000 waiting for one.
  mgr.Execute();
  EXPECT_TRUE(host.log().Contains("Execute lineCount <= 0 lineCount=0"));
  for (int i = 0; i < 30; ++i) {
    host.Step();
    mgr.UpdateExecute();
  }
  EXPECT_FALSE(mgr.isGameOver());
  EXPECT_FALSE(gameOver->HasMessages());
}

TEST_F(ProgramRun, EmptyMainWithOtherLinesEndsOnItsFirstStep) {
  auto f = std::make_shared<CodeFunc>("f");
  // This move is never called, but it gives the program a line, so Execute accepts it. main has
  // nothing to prepare or wait for and ends in frame 1, without any start delay.
  f->AddCode(std::make_shared<BehaviorMove>(&player));
  const RunResult r = Run({std::make_shared<CodeFunc>("main"), f});
  EXPECT_EQ(r.code, ErrorCode::NotArriveTarget);
  EXPECT_EQ(r.frames, 1);
}

}  // namespace
}  // namespace mirvex_test
