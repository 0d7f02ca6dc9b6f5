// One frame of the engine with 10,000 active behaviours (trivial OnFrame) and
// 1,000 running routines. The client's frame budget is 22 ms at 45 frames a second.

#include <benchmark/benchmark.h>

#include "engine/scene/Engine.h"

namespace {

struct Trivial : engine::SceneBehaviour {
  int frames = 0;
  void OnFrame() override { ++frames; }
};

engine::Routine Loop(int* counter) {
  for (;;) {
    ++*counter;
    co_await engine::NextFrame();
  }
}

void BM_Frame(benchmark::State& state) {
  const int behaviours = static_cast<int>(state.range(0));
  const int routines = static_cast<int>(state.range(1));
  engine::Engine& e = engine::Engine::Create();
  int counter = 0;
  std::vector<Trivial*> all;
  for (int i = 0; i < behaviours; ++i) {
    auto& o = engine::SceneObject::Create("b" + std::to_string(i));
    all.push_back(&o.AddComponent<Trivial>());
  }
  for (int i = 0; i < routines; ++i) all[static_cast<size_t>(i % behaviours)]->StartRoutine(Loop(&counter));
  e.RunFrame();  // starts
  for (auto _ : state) e.RunFrame();
  benchmark::DoNotOptimize(counter);
  state.counters["seconds_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::Engine::Shutdown();
}

}  // namespace

BENCHMARK(BM_Frame)->Args({10000, 1000})->Unit(benchmark::kMicrosecond);
