// Values, conditions, variable binding, line counts and the states of one
// statement, without a whole run.

#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "engine/testing/TestHost.h"
#include "FakePlayer.h"
#include "puzzle/code/Behavior.h"
#include "puzzle/code/CodeBlock.h"
#include "puzzle/code/Condition.h"
#include "puzzle/code/IntVal.h"
#include "puzzle/code/SentenceVar.h"
#include "puzzle/code/Sentences.h"

namespace mirvex_test {
namespace {

// Builds values, conditions and statements by hand and checks them one at a time. The binding
// tests fill a CodeFunc with AddCode, call Compile and then compare pointers, because two
// references are bound exactly when they hold the same variable object. The statement tests put a
// statement in a CodeBlock and drive it through the fixture's Step, which moves the clock, then
// the block, then the fake player. The player's answer and its later Finish or Break decide the
// state in which the statement ends.
constexpr int kUndef = IntVal::UNDIFINE_VALUE;

std::shared_ptr<IntValOperation> Op(OperatorType op, int left, int right) {
  // The operands are constants, so the result depends on the operator alone. The operator is set
  // without a range check here, which lets the cases pass in a value outside the enum.
  auto o = std::make_shared<IntValOperation>(std::make_shared<IntVal>(left), std::make_shared<IntVal>(right));
  o->set_operatorType(op);
  return o;
}

TEST(IntValTest, ArithmeticWrapsIn32Bits) {
  struct Case {
    OperatorType op;
    int left, right, result;
  };
  // Results keep the low 32 bits: 65536 * 65536 is 2^32, which leaves 0. Division drops the
  // fraction toward zero, so -7 / 2 is -3 and not -4. Undefined is the same bit pattern as
  // INT_MIN, which is why INT_MAX + 1 reads as undefined and undefined + 1 gives -2147483647.
  const Case cases[] = {
      {OperatorType::SUB, 3, 5, -2},
      {OperatorType::DIV, -7, 2, -3},
      {OperatorType::ADD, INT_MAX, 1, INT_MIN},  // reads as undefined
      {OperatorType::MUL, 65536, 65536, 0},
      {OperatorType::SUB, INT_MIN, 1, INT_MAX},
      {OperatorType::ADD, kUndef, 1, -2147483647},  // arithmetic does not test for undefined
      {OperatorType::DIV, INT_MIN, -1, INT_MIN},    // wraps like the other operators
      {OperatorType::DIV, 5, 0, kUndef},            // no result: the undefined value
      {static_cast<OperatorType>(9), 5, 1, kUndef},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Op(c.op, c.left, c.right)->val(), c.result)
        << static_cast<int>(c.op) << " " << c.left << " " << c.right;
  }
  // An operation built without operands has nothing to compute and reports undefined. Its value
  // comes from its operands, so set_val has no effect on it.
  IntValOperation missing;
  EXPECT_EQ(missing.val(), kUndef);
  missing.set_val(4);  // ignored
  EXPECT_EQ(missing.val(), kUndef);
}

TEST(IntValTest, OperationFollowsItsVariables) {
  auto a = std::make_shared<IntValVariable>("a");
  // No operator is set, so this also fixes the default, which is addition. The sum holds the
  // variable itself and is worked out at each val(): 4 + 1 gives 5, and after the change 9 + 1
  // gives 10.
  IntValOperation sum(a, std::make_shared<IntVal>(1));
  a->set_val(4);
  EXPECT_EQ(sum.val(), 5);
  a->set_val(9);
  EXPECT_EQ(sum.val(), 10);
}

TEST(IntValTest, VariableNamesAndBinding) {
  // Built from a number, the object acts as a constant: its name is its digits and isVariable is
  // false. Built from a name, it starts undefined, and Restore brings it back to that.
  IntValVariable seven(7);
  EXPECT_EQ(seven.valName(), "7");
  EXPECT_FALSE(seven.isVariable());
  IntValVariable a1("a"), a2("a"), b("b"), unnamed;
  // Binding goes by name, so two separate objects named a match. A variable without a name matches
  // nothing, itself included, which keeps nameless variables from being merged.
  EXPECT_TRUE(a1.CanAssign(a2));
  EXPECT_FALSE(a1.CanAssign(b));
  EXPECT_FALSE(unnamed.CanAssign(unnamed));
  EXPECT_EQ(a1.val(), kUndef);
  a1.set_val(3);
  a1.Restore();
  EXPECT_EQ(a1.val(), kUndef);

  // An operation rebinds only its direct variable operands.
  auto shared = std::make_shared<IntValVariable>("a");
  auto inner = std::make_shared<IntValOperation>(std::make_shared<IntValVariable>("a"), IntVal::one());
  IntValOperation outer(std::make_shared<IntValVariable>("a"), inner);
  // The left operand is replaced by the shared object, while the right one is an operation and
  // stays as it is. The a inside inner is not reached by this call, so it would not follow later
  // changes of shared.
  outer.CompileVariate(shared);
  EXPECT_EQ(outer.variableLeft(), shared);
  EXPECT_EQ(outer.variableRight(), inner);
  EXPECT_NE(inner->variableLeft(), shared);
}

// Counts its calls, so a test can tell a side that was skipped from one that was tested and gave
// false.
struct Scripted : Condition {
  explicit Scripted(bool v) : value(v) {}
  bool value;
  int calls = 0;
  bool Execute() override {
    ++calls;
    return value;
  }
};

TEST(ConditionTest, LogicAndCounter) {
  auto t = std::make_shared<Scripted>(true), f = std::make_shared<Scripted>(false);
  EXPECT_FALSE(ConditionAnd(f, t).Execute());
  EXPECT_EQ(t->calls, 0);  // the right side is not tested
  // f has already been tested once as the left side of the And, so the check compares with this
  // count and not with 0.
  const int before = f->calls;
  EXPECT_TRUE(ConditionOr(t, f).Execute());
  EXPECT_EQ(f->calls, before);
  EXPECT_TRUE(ConditionNot(f).Execute());
  EXPECT_TRUE(ConditionAnd().Execute());  // plain placeholders are true

  // A counter of 2 holds for two tests and then fails at every further one tried here, without
  // starting over by itself. Restore gives the count back, which is what lets a repeat run again.
  ConditionCounter counter(2);
  EXPECT_TRUE(counter.Execute());
  EXPECT_TRUE(counter.Execute());
  EXPECT_FALSE(counter.Execute());
  EXPECT_FALSE(counter.Execute());
  EXPECT_FALSE(counter.CanExecute());
  counter.Restore();
  EXPECT_TRUE(counter.CanExecute());
  EXPECT_TRUE(counter.Execute());
}

TEST(ConditionTest, OrKeepsTheRightSideCanFinishUntested) {
  engine::TestHost host;
  FakePlayer player;
  auto right = std::make_shared<ConditionEqualDirect>();
  right->set_behaviorExecutor(&player);
  // A plain Condition is true, so the Or is decided by its left side. The fake sets canFinished to
  // true whenever it is asked, so a CanFinish that is still false shows that the right side was
  // not run.
  ConditionOr either(std::make_shared<Condition>(), right);
  EXPECT_TRUE(either.Execute());
  EXPECT_EQ(player.equalDirectCalls, 0);
  EXPECT_FALSE(right->CanFinish());  // never executed
}

TEST(ConditionTest, EqualityWarnsAboutDefaultOperands) {
  engine::TestHost host;
  // The left operand, 0, is also the default value of an int, so it can't be told from one that
  // was not set. The comparison warns about it but still gives its result, false for 0 against 3.
  ConditionEqual<int> eq(0, 3);
  EXPECT_FALSE(eq.Execute());
  EXPECT_TRUE(host.log().Contains("About parameters may be meaningless!"));
}

TEST(ConditionTest, EqualDirectAsksThePlayerAndForgetsADestroyedOne) {
  engine::TestHost host;
  ConditionEqualDirect near;
  near.set_leftTarget(5);
  near.set_direct(3);
  {
    FakePlayer player;
    player.equalDirect = [](int, int target, int direct) { return target == 5 && direct == 3; };
    // The player lives in the inner scope and is destroyed before the condition. The condition
    // must then report no executor and answer false, and not call through the old pointer.
    near.set_behaviorExecutor(&player);
    EXPECT_TRUE(near.Execute());
    EXPECT_TRUE(near.CanFinish());
  }
  EXPECT_EQ(near.behaviorExecutor(), nullptr);
  EXPECT_FALSE(near.Execute());
}

// ---- binding and line counts

std::shared_ptr<SentenceInitVar> Declare(const std::string& name, int value) {
  auto d = std::make_shared<SentenceInitVar>(std::make_shared<IntValVariable>(name));
  d->set_number(std::make_shared<IntVal>(value));
  return d;
}

TEST(BindingTest, SameNamedDeclarationsAndReferencesShareOneVariable) {
  FakePlayer player;
  CodeFunc func("main");
  auto first = Declare("a", 1);
  auto second = Declare("a", 2);
  func.AddCode(first);
  func.AddCode(second);
  auto loop = std::make_shared<SentenceWhile>();
  loop->set_number(std::make_shared<IntValVariable>("a"));
  auto move = std::make_shared<BehaviorMove>(&player);
  move->set_number(std::make_shared<IntValVariable>("a"));
  loop->AddCode(move);
  func.AddCode(loop);
  auto nestedDecl = Declare("b", 1);
  auto useB = std::make_shared<BehaviorMove>(&player);
  useB->set_number(std::make_shared<IntValVariable>("b"));
  loop->AddCode(nestedDecl);
  loop->AddCode(useB);

  // Declarations are merged when they are added, before Compile: the second a takes over the
  // variable of the first, so the function has one entry. The b declared inside the loop is not
  // counted among the function's variables.
  EXPECT_EQ(func.vars().size(), 1u);
  EXPECT_EQ(second->variable(), first->variable());
  // References are bound here, not in AddCode. The walk goes into the loop as well, so both the
  // loop's count and the move inside it end up with the first declaration's variable.
  func.Compile();
  EXPECT_EQ(loop->number(), first->variable());
  EXPECT_EQ(move->number(), first->variable());
  // A name declared only in a nested block binds nothing.
  EXPECT_NE(useB->number(), nestedDecl->variable());
}

// Several names at once, in one walk: references before and after their
// declaration, the operands of an operation, a changed variable in a loop; an
// undeclared name and a nameless variable stay their own.
TEST(BindingTest, EveryDeclaredNameBindsAtEveryDepth) {
  CodeFunc func("main");
  auto a = Declare("a", 1);
  auto b = Declare("b", 2);
  auto loop = std::make_shared<SentenceWhile>();
  loop->set_number(std::make_shared<IntValVariable>("b"));
  auto change = std::make_shared<SentenceChgVar>(std::make_shared<IntValVariable>("a"));
  auto sum = std::make_shared<IntValOperation>(std::make_shared<IntValVariable>("b"), std::make_shared<IntValVariable>("c"));
  change->set_number(sum);
  auto nameless = std::make_shared<SentenceChgVar>(std::make_shared<IntValVariable>());
  nameless->set_number(std::make_shared<IntValVariable>("a"));
  loop->AddCode(change);
  loop->AddCode(nameless);
  func.AddCode(a);
  func.AddCode(loop);
  // b is declared after the loop that uses it. It still binds, so Compile has to know every
  // declaration of the function before it replaces references.
  func.AddCode(b);
  // These pointers are taken before Compile to show afterwards that the undeclared c and the
  // nameless variable were left alone. The number of the nameless statement still binds to a: its
  // two values are handled separately.
  const auto c = sum->variableRight();
  const auto own = nameless->variable();
  func.Compile();
  EXPECT_EQ(loop->number(), b->variable());
  EXPECT_EQ(change->variable(), a->variable());
  EXPECT_EQ(sum->variableLeft(), b->variable());
  EXPECT_EQ(sum->variableRight(), c);
  EXPECT_EQ(nameless->variable(), own);
  EXPECT_EQ(nameless->number(), a->variable());
}

TEST(BindingTest, IfElseBindsBothBranches) {
  FakePlayer player;
  CodeFunc func("main");
  auto decl = Declare("x", 3);
  func.AddCode(decl);
  auto branch = std::make_shared<SentenceIfelse>();
  auto thenMove = std::make_shared<BehaviorMove>(&player);
  thenMove->set_number(std::make_shared<IntValVariable>("x"));
  auto elseMove = std::make_shared<BehaviorMove>(&player);
  elseMove->set_number(std::make_shared<IntValVariable>("x"));
  branch->AddCode(thenMove);
  // The else statements are added through a call of their own, so the walk has to cover both
  // branches. If it covered one, the other branch's x would stay undefined when it runs.
  branch->AddElseCode(elseMove);
  func.AddCode(branch);
  func.Compile();
  EXPECT_EQ(thenMove->number(), decl->variable());
  EXPECT_EQ(elseMove->number(), decl->variable());
}

TEST(LineCountTest, BlocksCountTheirHeadersFunctionsDoNot) {
  auto branch = std::make_shared<SentenceIfelse>();
  branch->AddCode(std::make_shared<BehaviorMove>());
  branch->AddCode(std::make_shared<BehaviorMove>());
  branch->AddElseCode(std::make_shared<BehaviorTurn>());
  branch->AddElseCode(std::make_shared<BehaviorTurn>());
  CodeFunc main("main");
  main.AddCode(branch);
  // The if-else counts 1 for itself and 4 for its two branches, which makes 5; the else adds no
  // line of its own. The loop and its wait then add 2, giving 7. The function adds nothing, so it
  // counts 0 once cleared.
  EXPECT_EQ(main.count(), 5);
  auto loop = std::make_shared<SentenceWhileI>();
  loop->AddCode(std::make_shared<BehaviorWait>());
  main.AddCode(loop);
  EXPECT_EQ(main.count(), 7);
  main.ClearCode();
  EXPECT_EQ(main.count(), 0);
}

// ---- one statement in its block

class StatementTest : public ::testing::Test {
 protected:
  // The order matters. The block must see the new time, and the player comes last, so an action
  // started in this step is still running when the step returns. With framesPerAction at 1, the
  // fake ends it in the next step.
  void Step(CodeBlock& block) {
    host.Step();
    block.OnUpdateExecute();
    player.Tick();
  }
  engine::TestHost host;
  FakePlayer player;
};

TEST_F(StatementTest, IgnoreWaitStartsInOneStep) {
  CodeBlock block;
  auto move = std::make_shared<BehaviorMove>(&player);
  move->ignoreWait = true;
  block.AddCode(move);
  block.Execute();
  // One step both prepares and starts the statement, since there is no delay between the two. The
  // action is recorded as move 0 because no number was set.
  Step(block);
  EXPECT_TRUE(move->isExecuting());
  EXPECT_EQ(player.actions, (std::vector<std::string>{"move 0"}));
  EXPECT_EQ(player.prepared, 1);
}

TEST_F(StatementTest, DelayOnTheGameClock) {
  for (float speed : {1.0f, 2.0f}) {
    SCOPED_TRACE(speed);
    host.SetTimeScale(speed);
    CodeBlock block;
    auto move = std::make_shared<BehaviorMove>(&player);
    block.AddCode(move);
    block.Execute();
    Step(block);
    // The start time is the moment the statement was prepared, not the moment its action begins.
    // The clock runs on between the two speeds, so the delay is measured from here.
    const float prepared = move->startTime();
    EXPECT_FLOAT_EQ(prepared, engine::Time::time());
    int frames = 0;
    while (move->isWaiting()) {
      Step(block);
      ++frames;
    }
    EXPECT_GE(engine::Time::time(), prepared + CodeState::WAIT_TIME);
    // A frame is 1/45 s, and the delay is 0.3 s of game time. 13 frames give 0.289 s, which is too
    // short, and 14 give 0.311 s. At double speed each frame counts twice, so 7 frames are enough.
    EXPECT_EQ(frames, speed == 1.0f ? 14 : 7);
    while (!block.hasEnded()) Step(block);
  }
}

TEST_F(StatementTest, RestoreKeepsTheLastCode) {
  CodeBlock block;
  auto move = std::make_shared<BehaviorMove>(&player);
  move->ignoreWait = true;
  player.answers = {ErrorCode::Obstacles};
  block.AddCode(move);
  block.Execute();
  // The first step starts the move, which is answered with Obstacles, and the second lets the fake
  // end it. Any answer other than Finish ends it as a Break.
  Step(block);
  Step(block);
  EXPECT_TRUE(move->isBreak());
  move->Restore();
  EXPECT_TRUE(move->isIdle());
  // Restore resets the state and the start time but leaves the code, so the reason for the last
  // failure can still be read afterwards.
  EXPECT_EQ(move->errorCode(), ErrorCode::Obstacles);
  EXPECT_EQ(move->startTime(), 0.0f);
}

TEST_F(StatementTest, MissingOrUnsuitableActorFailsWithError) {
  struct MoveOnly : IExecutorMove {
    int GetDefineId() override { return 3; }
    void OnPrepare(Expression*) override {}
    ErrorCode OnExecuteMove(int) override { return ErrorCode::Finish; }
  } moveOnly;
  CodeBlock block;
  // The statement accepts this actor when it is built, though the actor can't push. That shows
  // when the statement executes: it logs the problem and ends in Error. A turn without an actor
  // ends the same way.
  auto push = std::make_shared<BehaviorPush>(&moveOnly);
  push->ignoreWait = true;
  block.AddCode(push);
  block.Execute();
  Step(block);
  EXPECT_TRUE(push->isError());
  EXPECT_EQ(push->errorCode(), ErrorCode::Error);
  EXPECT_TRUE(host.log().Contains("no actor that can push"));

  CodeBlock other;
  auto turn = std::make_shared<BehaviorTurn>();
  turn->ignoreWait = true;
  other.AddCode(turn);
  other.Execute();
  Step(other);
  EXPECT_TRUE(turn->isError());
}

TEST_F(StatementTest, DefaultTurnIsAQuarterTurnLeft) {
  CodeBlock block;
  auto turn = std::make_shared<BehaviorTurn>(&player);
  turn->ignoreWait = true;
  block.AddCode(turn);
  block.Execute();
  Step(block);
  // A turn without a number passes -1 to the player, unlike a move, which passes 0.
  EXPECT_EQ(player.actions, (std::vector<std::string>{"turn -1"}));
}

TEST_F(StatementTest, RepeatZeroOrNegativeRunsNothingAndNestedCountsRestart) {
  // A count of 0 or below ends the loop at its first test and is not an error. The moves are
  // checked once after both counts, so neither may have started one.
  for (int n : {0, -3}) {
    CodeBlock block;
    auto loop = std::make_shared<SentenceWhile>();
    loop->set_number(std::make_shared<IntVal>(n));
    loop->ignoreWait = true;
    loop->AddCode(std::make_shared<BehaviorMove>(&player));
    block.AddCode(loop);
    block.Execute();
    for (int i = 0; i < 5; ++i) Step(block);
    EXPECT_TRUE(block.isFinished()) << n;
  }
  EXPECT_TRUE(player.actions.empty());

  CodeBlock block;
  auto outer = std::make_shared<SentenceWhile>();
  outer->set_number(std::make_shared<IntVal>(2));
  auto inner = std::make_shared<SentenceWhile>();
  inner->set_number(std::make_shared<IntVal>(3));
  auto move = std::make_shared<BehaviorMove>(&player);
  for (auto* s : std::initializer_list<CodeState*>{outer.get(), inner.get(), move.get()}) s->ignoreWait = true;
  inner->AddCode(move);
  outer->AddCode(inner);
  block.AddCode(outer);
  block.Execute();
  for (int i = 0; i < 200 && !block.hasEnded(); ++i) Step(block);
  EXPECT_TRUE(block.isFinished());
  // The inner loop must get its full count back in each outer round: 2 rounds of 3 make 6 moves.
  // With a count left used up from the first round, there would be 3.
  EXPECT_EQ(player.actions.size(), 6u);
}

TEST_F(StatementTest, RepeatUntilAlreadyTrueSkipsTheBody) {
  CodeBlock block;
  auto loop = std::make_shared<SentenceWhileC>();
  // A plain Condition is true, so the loop's test already holds when it is first made. The test
  // comes before the body, so the move is not started.
  loop->set_condition(std::make_shared<Condition>());
  loop->ignoreWait = true;
  loop->AddCode(std::make_shared<BehaviorMove>(&player));
  block.AddCode(loop);
  block.Execute();
  for (int i = 0; i < 5; ++i) Step(block);
  EXPECT_TRUE(block.isFinished());
  EXPECT_TRUE(player.actions.empty());
}

TEST_F(StatementTest, ChangeVariableOperators) {
  struct Case {
    OperatorType op;
    int start, number, result;
    ErrorCode code;
  };
  // Unlike an IntValOperation, which turns a division by zero into undefined, the statement keeps
  // the old value, here 7, and reports Error. An operator of 0 also changes nothing but still
  // counts as finished.
  const Case cases[] = {
      {OperatorType::ADD, INT_MAX, 1, INT_MIN, ErrorCode::Finish},
      {OperatorType::SUB, 1, 3, -2, ErrorCode::Finish},
      {OperatorType::MUL, -4, 3, -12, ErrorCode::Finish},
      {OperatorType::DIV, -9, 2, -4, ErrorCode::Finish},
      {OperatorType::DIV, INT_MIN, -1, INT_MIN, ErrorCode::Finish},
      {OperatorType::DIV, 7, 0, 7, ErrorCode::Error},  // unchanged, the run fails
      {static_cast<OperatorType>(0), 7, 2, 7, ErrorCode::Finish},
  };
  for (const auto& c : cases) {
    auto variable = std::make_shared<IntValVariable>("v");
    variable->set_val(c.start);
    // Execute is called directly, without a block or a clock, so the start delay plays no part and
    // the code comes straight back.
    SentenceChgVar change(variable);
    change.set_number(std::make_shared<IntVal>(c.number));
    change.set_operatorType(c.op);
    EXPECT_EQ(change.Execute(), c.code) << c.start << " " << c.number;
    EXPECT_EQ(variable->val(), c.result) << c.start << " " << c.number;
  }
  SentenceChgVar incomplete;
  EXPECT_EQ(incomplete.Execute(), ErrorCode::Error);
  EXPECT_TRUE(incomplete.isError());

  // A declaration from an undefined value makes the variable undefined, without an error.
  auto v = std::make_shared<IntValVariable>("v");
  SentenceInitVar init(v);
  // No value was set for the variable that is read here, so undefined is copied as a value like
  // any other.
  init.set_number(std::make_shared<IntValVariable>("unset"));
  EXPECT_EQ(init.Execute(), ErrorCode::Finish);
  EXPECT_EQ(v->val(), kUndef);
}

}  // namespace
}  // namespace mirvex_test
