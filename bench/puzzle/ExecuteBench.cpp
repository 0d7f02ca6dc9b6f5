// The interpreter's speed: a program of three nested repeat-100 loops around
// one variable change executes 1,000,000 changes, with the start delay skipped,
// stepped one execution-manager step per frame.

#include <benchmark/benchmark.h>

#include "engine/device/Application.h"
#include "engine/scene/Engine.h"
#include "puzzle/code/ExecutionMgr.h"
#include "puzzle/code/SentenceVar.h"
#include "puzzle/code/Sentences.h"

namespace {

using namespace Client::Game::Code;
using Client::Game::ExecutionMgr;

std::shared_ptr<SentenceWhile> Repeat(int n, CodeStatePtr body) {
  auto loop = std::make_shared<SentenceWhile>();
  loop->set_number(std::make_shared<IntVal>(n));
  loop->ignoreWait = true;
  loop->AddCode(std::move(body));
  return loop;
}

void BM_NestedLoopsMillionStatements(benchmark::State& state) {
  engine::Engine::Create();
  engine::Application::set_isDebugBuild(false);  // no per-statement debug lines
  auto counter = std::make_shared<IntValVariable>("a");
  auto declare = std::make_shared<SentenceInitVar>(counter);
  declare->ignoreWait = true;
  auto change = std::make_shared<SentenceChgVar>(counter);
  change->set_number(IntVal::one());
  change->ignoreWait = true;
  auto main = std::make_shared<CodeFunc>("main");
  main->AddCode(declare);
  main->AddCode(Repeat(100, Repeat(100, Repeat(100, change))));

  auto& mgr = ExecutionMgr::Singleton();
  mgr.Clear();
  mgr.AddFunc(main);
  int64_t steps = 0;
  for (auto _ : state) {
    mgr.Restore();
    mgr.Execute();
    while (!mgr.isGameOver()) {
      mgr.UpdateExecute();
      ++steps;
    }
    if (counter->val() != 1000000) state.SkipWithError("the program did not run 1,000,000 changes");
  }
  const double statements = 1000000.0 * static_cast<double>(state.iterations());
  state.counters["statements_per_second"] = benchmark::Counter(statements, benchmark::Counter::kIsRate);
  state.counters["ns_per_step"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["steps_per_run"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
  mgr.Clear();
  engine::Engine::Shutdown();
}
BENCHMARK(BM_NestedLoopsMillionStatements)->Unit(benchmark::kMillisecond);

}  // namespace
