// Reading programs: the text parsed into the model and its variables bound, as
// a level run does before its first step. Two shapes at the reader's limits:
// loops nested one in the other (the format allows 500 levels), and a flat
// function of 10,000 lines with 5,000 variables. Each is a sweep, so that the
// growth with the size shows beside the time.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/Engine.h"
#include "puzzle/code/CodeSerialize.h"
#include "puzzle/code/ExecutionMgr.h"
#include "puzzle/code/SentenceVar.h"
#include "puzzle/code/Sentences.h"

namespace {

using namespace Client::Game::Code;
using Client::Game::ExecutionMgr;

// "a" declared, then `depth` repeat-2 loops one in the other, the innermost
// changing "a"; every loop counts with "a" too, so binding reaches each level.
std::string NestedText(int depth) {
  auto a = std::make_shared<IntValVariable>("a");
  auto main = std::make_shared<CodeFunc>("main");
  main->AddCode(std::make_shared<SentenceInitVar>(a));
  CodeStatePtr body = [&] {
    auto change = std::make_shared<SentenceChgVar>(std::make_shared<IntValVariable>("a"));
    change->set_number(IntVal::one());
    return change;
  }();
  for (int level = 0; level < depth; ++level) {
    auto loop = std::make_shared<SentenceWhile>();
    loop->set_number(std::make_shared<IntValVariable>("a"));
    loop->AddCode(body);
    body = loop;
  }
  main->AddCode(body);
  return CodeSerialize::Serialize({main});
}

// `variables` declarations v0, v1, ... and as many changes, each adding the
// previous variable to one.
std::string FlatText(int variables) {
  auto main = std::make_shared<CodeFunc>("main");
  for (int i = 0; i < variables; ++i)
    main->AddCode(std::make_shared<SentenceInitVar>(std::make_shared<IntValVariable>("v" + std::to_string(i))));
  for (int i = 0; i < variables; ++i) {
    auto change = std::make_shared<SentenceChgVar>(std::make_shared<IntValVariable>("v" + std::to_string(i)));
    change->set_number(std::make_shared<IntValVariable>("v" + std::to_string(i > 0 ? i - 1 : 0)));
    main->AddCode(change);
  }
  return CodeSerialize::Serialize({main});
}

void Load(benchmark::State& state, const std::string& text, int lines) {
  engine::Engine::Create();
  auto& mgr = ExecutionMgr::Singleton();
  for (auto _ : state) {
    mgr.Clear();
    auto funcs = CodeSerialize::Deserialize(text);
    for (const auto& f : funcs) mgr.AddFunc(f);
    if (mgr.lineCount() != lines) state.SkipWithError("the program did not read back whole");
  }
  state.counters["text_bytes"] = static_cast<double>(text.size());
  mgr.Clear();
  engine::Engine::Shutdown();
}

void BM_LoadNested(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  Load(state, NestedText(depth), depth + 2);
}
BENCHMARK(BM_LoadNested)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_LoadVariables(benchmark::State& state) {
  const int variables = static_cast<int>(state.range(0));
  Load(state, FlatText(variables), 2 * variables);
}
BENCHMARK(BM_LoadVariables)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
