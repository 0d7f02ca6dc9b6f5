// A function takes the steps over its loops flat (CodeBlockFlat.cpp); a plain
// block takes every step nested. Both must leave every state, index, code,
// counter and variable alike after every step: random programs of loops, ifs,
// variable statements and actions, with and without start delays and prepare
// executors, run once as a function and once as a plain block.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/TestHost.h"
#include "FakePlayer.h"
#include "puzzle/code/Behavior.h"
#include "puzzle/code/CodeBlock.h"
#include "puzzle/code/SentenceVar.h"
#include "puzzle/code/Sentences.h"

namespace mirvex_test {
namespace {

// Holds when the variable is defined and at least `at`.
struct VarAtLeast : Condition {
  std::shared_ptr<IntValVariable> v;
  int at = 0;
  bool Execute() override { return v->val() != IntVal::UNDIFINE_VALUE && v->val() >= at; }
};

// Records the prepared statements of a step (the editor's highlight is told the same way).
struct PrepareLine : IExecutor {
  std::string line;
  void OnPrepare(Expression* e) override { line += " P" + std::to_string(e->id()); }
};

// One program, made again from the same seed for each run.
class RandomProgram {
 public:
  RandomProgram(unsigned seed, FakePlayer& player, PrepareLine& prepared)
      : m_Rng(seed), m_Player(player), m_Prepared(prepared) {
    for (int i = 0; i < 3; ++i) m_Vars.push_back(std::make_shared<IntValVariable>(i));
  }

  void Fill(CodeBlock& block, int depth) {
    const int n = R(depth == 0 ? 6 : 4);
    for (int i = 0; i < n; ++i) block.AddCode(Make(depth));
  }

  // Every statement's state and code, each block's index, each loop's test and
  // counter, then the variables.
  std::string Dump() const {
    std::ostringstream o;
    for (const CodeState* s : m_Nodes) {
      o << ' ' << s->id() << ':' << static_cast<int>(s->state()) << '/' << ToInt(s->errorCode());
      if (auto* b = dynamic_cast<const CodeBlock*>(s)) o << '@' << b->curSubCodeIndex();
      if (auto* c = dynamic_cast<const SentenceCondition*>(s)) {
        o << (c->canExecute() ? 't' : 'f');
        if (auto* k = dynamic_cast<const ConditionCounter*>(c->condition().get())) o << 'k' << k->index();
      }
    }
    for (const auto& v : m_Vars) o << " v" << v->val();
    return o.str();
  }

  const std::vector<std::shared_ptr<IntValVariable>>& vars() const { return m_Vars; }
  int R(int n) { return static_cast<int>(m_Rng() % static_cast<unsigned>(n)); }

 private:
  std::shared_ptr<IntVal> Number() {
    switch (R(5)) {
      case 0: return m_Vars[R(3)];
      case 1: {
        auto op = std::make_shared<IntValOperation>(m_Vars[R(3)], std::make_shared<IntVal>(R(4)));
        op->set_operatorType(static_cast<OperatorType>(1 + R(4)));
        return op;
      }
      default: return std::make_shared<IntVal>(R(7) - 2);
    }
  }
  ConditionPtr Test() {
    auto c = std::make_shared<VarAtLeast>();
    c->v = m_Vars[R(3)];
    c->at = R(6);
    return c;
  }
  template <class T>
  std::shared_ptr<T> Tag(std::shared_ptr<T> s) {
    s->set_id(static_cast<int>(m_Nodes.size()) + 1);
    s->ignoreWait = R(10) < 7;
    if (R(10) < 2) s->set_prepareExecutor(&m_Prepared);
    m_Nodes.push_back(s.get());
    return s;
  }
  template <class Block>
  std::shared_ptr<Block> Filled(std::shared_ptr<Block> block, int depth) {
    Tag(block);
    Fill(*block, depth + 1);
    return block;
  }

  CodeStatePtr Make(int depth) {
    switch (R(depth >= 3 ? 3 : 11)) {
      case 0: {
        auto s = Tag(std::make_shared<SentenceChgVar>(m_Vars[R(3)]));
        s->set_number(Number());
        // Now and then an operator outside the four.
        s->set_operatorType(static_cast<OperatorType>(R(10) < 8 ? 1 + R(3) : 1 + R(6)));
        return s;
      }
      case 1: {
        auto s = Tag(std::make_shared<SentenceInitVar>(m_Vars[R(3)]));
        s->set_number(R(4) ? std::make_shared<IntVal>(R(5)) : Number());
        return s;
      }
      case 2: {
        auto s = Tag(std::make_shared<BehaviorWait>(R(8) ? static_cast<IExecutorActor*>(&m_Player) : nullptr));
        s->set_number(IntVal::one());
        return s;
      }
      case 3:
      case 4: {
        auto s = std::make_shared<SentenceWhile>();
        // A constant, a variable, or now and then a sum the body's changes move (its test reads it afresh).
        s->set_number(R(3) ? std::make_shared<IntVal>(R(4))
                      : R(3) ? std::shared_ptr<IntVal>(m_Vars[R(3)])
                             : Number());
        return Filled(s, depth);
      }
      case 5: {
        auto s = std::make_shared<SentenceWhileC>();
        if (R(10)) s->set_condition(Test());
        return Filled(s, depth);
      }
      case 6: return Filled(std::make_shared<SentenceWhileI>(), depth);
      case 7: {
        auto s = std::make_shared<SentenceIf>();
        if (R(10)) s->set_condition(Test());
        return Filled(s, depth);
      }
      case 8: {
        auto s = std::make_shared<SentenceIfelse>();
        if (R(10)) s->set_condition(Test());
        Filled(s, depth);
        const int n = R(3);
        for (int i = 0; i < n; ++i) s->AddElseCode(Make(depth + 1));
        Tag(s->elseBlock());
        return s;
      }
      case 9: return Filled(std::make_shared<CodeBlock>(), depth);
      default: {
        auto s = Tag(std::make_shared<SentenceChgVar>(m_Vars[R(3)]));
        s->set_number(IntVal::one());
        return s;
      }
    }
  }

  std::mt19937 m_Rng;
  FakePlayer& m_Player;
  PrepareLine& m_Prepared;
  std::vector<std::shared_ptr<IntValVariable>> m_Vars;
  std::vector<CodeState*> m_Nodes;
};

// The program of `seed` run as a function or as a plain block: one line per
// step (the step's code, the statements prepared in it, every state), then
// again after a restore, as the coding window's next run.
std::vector<std::string> Trace(engine::TestHost& host, unsigned seed, bool asFunction) {
  FakePlayer player;
  player.framesPerAction = 1 + static_cast<int>(seed % 3);
  if (seed % 3 == 0) player.answers = {ErrorCode::Finish, ErrorCode::ArriveTarget, ErrorCode::Finish, ErrorCode::Obstacles};
  if (seed % 3 == 1) player.answers = {ErrorCode::Finish, ErrorCode::Finish, ErrorCode::Executing, ErrorCode::OutOfRange};
  PrepareLine prepared;
  RandomProgram program(seed, player, prepared);
  std::shared_ptr<CodeBlock> root = asFunction ? std::make_shared<CodeFunc>("main") : std::make_shared<CodeBlock>();
  program.Fill(*root, 0);
  root->ignoreWait = program.R(2) == 0;

  std::vector<std::string> lines;
  for (int run = 0; run < 2; ++run) {
    if (run == 1) {
      root->Restore();
      for (const auto& v : program.vars()) v->set_val(1);
    }
    root->Execute();
    for (int step = 0; step < 150; ++step) {
      prepared.line.clear();
      host.Step();
      const ErrorCode code = root->OnUpdateExecute();
      player.Tick();
      lines.push_back(std::to_string(ToInt(code)) + prepared.line + " |" + program.Dump());
      if (root->hasEnded() && step % 7 == 6) break;
    }
  }
  return lines;
}

// With the debug log on (as tests run) and off (as the game and the level runs
// do): the flat step takes its quickest rounds only without the log.
TEST(FlatStep, LeavesEveryStateAsTheNestedStep) {
  for (const bool debugLog : {true, false}) {
    engine::TestHostOptions options;
    options.developmentBuild = debugLog;
    engine::TestHost host(options);
    for (unsigned seed = 0; seed < 800; ++seed) {
      const auto nested = Trace(host, seed, false);
      const auto flat = Trace(host, seed, true);
      ASSERT_EQ(nested.size(), flat.size()) << "seed " << seed << (debugLog ? "" : ", no debug log");
      for (size_t step = 0; step < nested.size(); ++step)
        ASSERT_EQ(nested[step], flat[step]) << "seed " << seed << ", step " << step << (debugLog ? "" : ", no debug log");
    }
  }
}

// The case that a round's restore changes its own count: a declaration in the
// body undefines the variable the loop counts to, so the next test fails with
// UndefineVar instead of starting the round.
TEST(FlatStep, ARoundTestsTheCountAfterItsRestore) {
  engine::TestHost host;
  auto b = std::make_shared<IntValVariable>("b");
  auto declare = std::make_shared<SentenceInitVar>(b);
  declare->set_number(std::make_shared<IntVal>(3));
  declare->ignoreWait = true;
  auto repeat = std::make_shared<SentenceWhile>();
  repeat->set_number(b);
  repeat->ignoreWait = true;
  repeat->AddCode(declare);
  auto start = std::make_shared<SentenceInitVar>(b);
  start->set_number(std::make_shared<IntVal>(2));
  start->ignoreWait = true;
  CodeFunc main("main");
  main.AddCode(start);
  main.AddCode(repeat);

  main.Execute();
  std::vector<ErrorCode> codes;
  for (int i = 0; i < 6 && !main.hasEnded(); ++i) codes.push_back(main.OnUpdateExecute());
  // b = 2; the loop starts; b = 3 in the body; the round undefines b and its test fails.
  EXPECT_EQ(codes, (std::vector<ErrorCode>{ErrorCode::Finish, ErrorCode::Executing, ErrorCode::Finish,
                                           ErrorCode::UndefineVar, ErrorCode::UndefineVar}));
  EXPECT_TRUE(main.isError());
  EXPECT_EQ(main.errorCode(), ErrorCode::UndefineVar);
}

}  // namespace
}  // namespace mirvex_test
