/*
 * Runs small programs of move statements through the shared ExecutionMgr and checks how it stores
 * functions, ends a run and resets. Func builds a function whose moves act on the fake player,
 * AddFunc hands it over, Execute starts the run and repeated calls of Frame carry it to its end.
 * The manager is a singleton, so functions and handlers would leak from test to test without
 * Clear.
 */
#include <gtest/gtest.h>

#include "core/messaging/MessageBusManager.h"
#include "engine/testing/TestHost.h"
#include "FakePlayer.h"
#include "puzzle/code/Behavior.h"
#include "puzzle/code/CodeSerialize.h"
#include "puzzle/code/ExecutionMgr.h"

namespace mirvex_test {
namespace {

using Client::Game::ExecutionMgr;
using Client::Messaging::Bus::MessageBusManager;

class ExecutionMgrTest : public ::testing::Test {
 protected:
  void SetUp() override { mgr.Clear(); }
  // Clearing here, while the player member still exists, drops the functions whose moves point to
  // it.
  void TearDown() override { mgr.Clear(); }

  CodeFuncPtr Func(const std::string& name, int moves) {
    auto f = std::make_shared<CodeFunc>(name);
    for (int i = 0; i < moves; ++i) {
      auto move = std::make_shared<BehaviorMove>(&player);
      move->ignoreWait = true;
      f->AddCode(move);
    }
    return f;
  }
  // The player ticks last, so what UpdateExecute asks of it is ticked within the same frame.
  void Frame() {
    host.Step();
    mgr.UpdateExecute();
    player.Tick();
  }

  engine::TestHost host;
  FakePlayer player;
  ExecutionMgr& mgr = ExecutionMgr::Singleton();
};

TEST_F(ExecutionMgrTest, MainFunctionAndLineCount) {
  auto other = Func("f", 3);
  mgr.AddFunc(other);
  auto first = Func("main", 1);
  auto second = Func("main", 2);
  mgr.AddFunc(first);
  mgr.AddFunc(second);
  EXPECT_EQ(mgr.mainFunc(), second);
  // The second main replaces the first: 3 + 2 lines, not 3 + 1 + 2.
  EXPECT_EQ(mgr.lineCount(), 5);
  // The main function is written first even though it was added last.
  const auto funcs = CodeSerialize::Deserialize(mgr.Serialize());
  ASSERT_EQ(funcs.size(), 2u);
  EXPECT_EQ(funcs[0]->funcName(), "main");
  EXPECT_EQ(funcs[1]->funcName(), "f");

  mgr.ClearCode();
  EXPECT_EQ(mgr.lineCount(), 0);
  EXPECT_TRUE(mgr.funcs().empty());
  EXPECT_EQ(other->count(), 3);  // the other functions' own statements stay
}

TEST_F(ExecutionMgrTest, GameOverOncePerRunAndRestore) {
  auto gameOver = MessageBusManager::Subscribe<ErrorCode>(ExecutionMgr::GAME_OVER_KEY);
  // Same key, other type: the bus keeps the two kinds of message apart.
  auto asInt = MessageBusManager::Subscribe<int>(ExecutionMgr::GAME_OVER_KEY);
  int told = 0;
  mgr.onNotArriveTarget += [&told] { ++told; };
  mgr.AddFunc(Func("main", 1));
  mgr.Execute();
  EXPECT_EQ(mgr.errCode(), ErrorCode::Executing);
  // More frames than one move needs; the extra ones show that the end is posted once.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(mgr.isGameOver());
  EXPECT_EQ(gameOver->MessageCount(), 1);
  EXPECT_EQ(asInt->MessageCount(), 0);  // posted as ErrorCode, not int
  EXPECT_EQ(told, 1);
  EXPECT_EQ(mgr.errCode(), ErrorCode::NotArriveTarget);

  // Nothing changes until Restore.
  mgr.set_spendTime(1234);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(gameOver->MessageCount(), 1);

  mgr.Restore();
  EXPECT_FALSE(mgr.isGameOver());
  EXPECT_EQ(mgr.errCode(), ErrorCode::NotArriveTarget);  // kept until the next Execute
  EXPECT_TRUE(mgr.mainFunc()->isIdle());
  EXPECT_EQ(mgr.spendTime(), 1234);
  mgr.Execute();
  for (int i = 0; i < 10; ++i) Frame();
  // The messages are not taken out, so the count adds up over the runs.
  EXPECT_EQ(gameOver->MessageCount(), 2);
  EXPECT_EQ(told, 2);

  // Without handlers nobody is told, the code is the same.
  mgr.ClearAction();
  // Removes the handlers but keeps the functions, so the third run needs no new AddFunc.
  mgr.Restore();
  mgr.Execute();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(told, 2);
  EXPECT_EQ(gameOver->MessageCount(), 3);
}

TEST_F(ExecutionMgrTest, ReachingTheTargetIsNotToldAsNotArrived) {
  auto gameOver = MessageBusManager::Subscribe<ErrorCode>(ExecutionMgr::GAME_OVER_KEY);
  int told = 0;
  mgr.onNotArriveTarget += [&told] { ++told; };
  // The first move already answers with the target reached, which ends the run; the second move is
  // never performed, hence the single action below.
  player.answers = {ErrorCode::ArriveTarget};
  mgr.AddFunc(Func("main", 2));
  mgr.Execute();
  for (int i = 0; i < 10; ++i) Frame();
  ASSERT_EQ(gameOver->MessageCount(), 1);
  EXPECT_EQ(gameOver->GetNextMessage().MessageObject, ErrorCode::ArriveTarget);
  EXPECT_EQ(told, 0);
  EXPECT_EQ(player.actions.size(), 1u);
}

TEST_F(ExecutionMgrTest, ClearDropsHandlersAndCode) {
  int told = 0;
  mgr.onNotArriveTarget += [&told] { ++told; };
  mgr.AddFunc(Func("main", 1));
  mgr.AddFunc(Func("g", 1));
  mgr.Clear();
  EXPECT_EQ(mgr.lineCount(), 0);
  EXPECT_FALSE(mgr.onNotArriveTarget.HasHandlers());
  // With no function left, Serialize still writes an empty main.
  EXPECT_EQ(mgr.Serialize(), R"([{"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"subs":[],"func_name":"main"}}])");
}

}  // namespace
}  // namespace mirvex_test
