// The rounds of the loops when their start delay is skipped, and a block that
// is emptied from a callback while it steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/testing/TestHost.h"
#include "puzzle/code/CodeBlock.h"
#include "puzzle/code/Condition.h"
#include "puzzle/code/SentenceVar.h"
#include "puzzle/code/Sentences.h"

namespace mirvex_test {
namespace {

using namespace Client::Game::Code;

// Told of every prepared statement (as the editor's highlight is).
struct PrepareRecorder : IExecutor {
  std::vector<Expression*> prepared;
  std::function<void()> onPrepare;
  void OnPrepare(Expression* expression) override {
    prepared.push_back(expression);
    if (onPrepare) onPrepare();
  }
};

class LoopRoundTest : public ::testing::Test {
 protected:
  std::shared_ptr<SentenceChgVar> Increment() {
    auto change = std::make_shared<SentenceChgVar>(counter);
    change->set_number(IntVal::one());
    change->ignoreWait = true;
    return change;
  }
  // Steps the block until it ends; the counter's value after each step.
  std::vector<int> Run(CodeBlock& block, int maxSteps = 100) {
    std::vector<int> values;
    block.Execute();
    for (int i = 0; i < maxSteps && !block.hasEnded(); ++i) {
      host.Step();
      block.OnUpdateExecute();
      values.push_back(counter->val());
    }
    return values;
  }

  engine::TestHost host;
  std::shared_ptr<IntValVariable> counter = std::make_shared<IntValVariable>(0);
  PrepareRecorder recorder;
};

TEST_F(LoopRoundTest, EachRoundStartsInTheStepThePreviousOneEnded) {
  auto repeat = std::make_shared<SentenceWhile>();
  repeat->set_number(std::make_shared<IntVal>(3));
  auto until = std::make_shared<SentenceWhileC>();
  // Until the counter reaches 6: the test is made before every round.
  struct CounterAt : Condition {
    std::shared_ptr<IntValVariable> v;
    int at;
    bool Execute() override { return v->val() >= at; }
  };
  auto reached = std::make_shared<CounterAt>();
  reached->v = counter;
  reached->at = 6;
  until->set_condition(reached);
  for (auto* loop : std::initializer_list<CodeBlock*>{repeat.get(), until.get()}) {
    loop->ignoreWait = true;
    loop->set_prepareExecutor(&recorder);
    loop->AddCode(Increment());
  }
  CodeBlock block;
  block.AddCode(repeat);
  block.AddCode(until);

  // A loop's first test takes a step of its own; after that one change per
  // step: each later round starts in the step the previous one ended. The step
  // after the last round passes the repeat, and a repeat-until whose test holds
  // ends in the step of that test.
  EXPECT_EQ(Run(block), (std::vector<int>{0, 1, 2, 3, 3, 3, 4, 5, 6, 6, 6}));
  EXPECT_TRUE(block.isFinished());
  // Every round prepares its loop again: 3 rounds, then 3 rounds and the test that ends it.
  const auto rounds = [&](const Expression* loop) {
    return std::count(recorder.prepared.begin(), recorder.prepared.end(), loop);
  };
  EXPECT_EQ(rounds(repeat.get()), 3);
  EXPECT_EQ(rounds(until.get()), 4);
}

// A declaration in a loop's body is undefined again at the start of every
// round (the round restores it) and set again when the round reaches it.
TEST_F(LoopRoundTest, ADeclarationInALoopIsUndefinedAgainAtEachRound) {
  constexpr int U = IntVal::UNDIFINE_VALUE;
  auto b = std::make_shared<IntValVariable>("b");
  auto declare = std::make_shared<SentenceInitVar>(b);
  declare->set_number(std::make_shared<IntVal>(7));
  declare->ignoreWait = true;
  auto repeat = std::make_shared<SentenceWhile>();
  repeat->set_number(std::make_shared<IntVal>(3));
  repeat->ignoreWait = true;
  repeat->AddCode(Increment());
  repeat->AddCode(declare);
  CodeBlock block;
  block.AddCode(repeat);

  std::vector<int> counts, values;
  block.Execute();
  for (int i = 0; i < 20 && !block.hasEnded(); ++i) {
    block.OnUpdateExecute();
    counts.push_back(counter->val());
    values.push_back(b->val());
  }
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 3, 3}));
  EXPECT_EQ(values, (std::vector<int>{U, U, 7, U, 7, U, 7, 7, 7}));
  EXPECT_TRUE(block.isFinished());
  EXPECT_EQ(declare->errorCode(), ErrorCode::Finish);
}

TEST_F(LoopRoundTest, AnEmptyForeverLoopKeepsStepping) {
  auto forever = std::make_shared<SentenceWhileI>();
  forever->ignoreWait = true;
  CodeBlock block;
  block.AddCode(forever);
  block.Execute();
  for (int i = 0; i < 10000; ++i) block.OnUpdateExecute();
  EXPECT_TRUE(block.isExecuting());
  EXPECT_TRUE(!forever->hasEnded());
}

TEST_F(LoopRoundTest, ABlockEmptiedByACallbackFinishesItsStep) {
  CodeBlock block;
  std::weak_ptr<SentenceChgVar> change;
  {
    auto made = Increment();
    made->set_prepareExecutor(&recorder);
    change = made;
    block.AddCode(std::move(made));
  }
  recorder.onPrepare = [&] { block.ClearCode(); };
  // The statement that runs is the one cleared away: it finishes its step and is freed after it.
  EXPECT_EQ(Run(block), (std::vector<int>{1, 1}));
  EXPECT_TRUE(block.isFinished());
  EXPECT_TRUE(block.subCodes().empty());
  EXPECT_TRUE(change.expired());
}

}  // namespace
}  // namespace mirvex_test
