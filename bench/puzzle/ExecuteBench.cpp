// The interpreter's speed: a program of three nested repeat-100 loops around
// one variable change executes 1,000,000 changes, with the start delay skipped,
// stepped one execution-manager step per frame. And the memory of a read program.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include "engine/device/Application.h"
#include "engine/scene/Engine.h"
#include "puzzle/code/CodeSerialize.h"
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

namespace {

// The memory of a read program: a flat main function of 100,000 variable
// changes written by the program writer and read back. Reported per statement:
// the heap it keeps while loaded (retained_bytes) and the growth of the
// process's peak resident size while it was read (peak_bytes, the JSON tree and
// the records included; meaningful on the first run).
using namespace Client::Game::Code;

void BM_StatementMemory(benchmark::State& state) {
  constexpr int kStatements = 100000;
  auto main = std::make_shared<CodeFunc>("main");
  auto counter = std::make_shared<IntValVariable>("a");
  main->AddCode(std::make_shared<SentenceInitVar>(counter));
  for (int i = 0; i < kStatements; ++i) {
    auto change = std::make_shared<SentenceChgVar>(counter);
    change->set_number(IntVal::one());
    main->AddCode(change);
  }
  const std::string text = CodeSerialize::Serialize({main});
  main.reset();
  double retained = 0, peak = 0;
  for (auto _ : state) {
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const size_t heapBefore = mallinfo2().uordblks;
    auto funcs = CodeSerialize::Deserialize(text);
    for (const auto& f : funcs) f->Compile();
    const size_t heapAfter = mallinfo2().uordblks;
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    if (funcs.size() != 1 || funcs[0]->count() != kStatements + 1) state.SkipWithError("the program did not read back");
    retained = static_cast<double>(heapAfter - heapBefore) / kStatements;
    peak = static_cast<double>(after.ru_maxrss - before.ru_maxrss) * 1024.0 / kStatements;
    benchmark::DoNotOptimize(funcs);
  }
  state.counters["retained_bytes"] = retained;
  state.counters["peak_bytes"] = peak;
  state.counters["text_bytes"] = static_cast<double>(text.size()) / kStatements;
}
BENCHMARK(BM_StatementMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
