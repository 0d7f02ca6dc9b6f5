// The per-frame cost of the frame timers and of the timed-task tick.
#include <benchmark/benchmark.h>

#include "core/TimeTaskManager.h"
#include "core/TimerManager.h"
#include "engine/testing/TestHost.h"
#include "startup/SingleManager.h"

namespace {

// Updating n running lines with a one-second interval (one frame).
void BM_TimerManagerUpdate(benchmark::State& state) {
  engine::TestHost host;
  SingleManager::Singleton().Init("");
  TimerManager* tm = TimerManager::Singleton();
  for (int64_t i = 0; i < state.range(0); ++i) {
    auto line = TimerManager::Register(1000000, nullptr, false);
    line->set_CallbackInterval(1);
  }
  for (auto _ : state) {
    host.Step();
    tm->Update();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  TimerManager::Clear();
}
BENCHMARK(BM_TimerManagerUpdate)->Arg(10)->Arg(1000);

// A tick with n queued tasks of which none is due: one locked test of the head.
void BM_TimeTaskTickNothingDue(benchmark::State& state) {
  engine::TestHost host;
  Client::TimeTaskManager::Reset();
  for (int64_t i = 0; i < state.range(0); ++i) Client::TimeTaskManager::AddTimer(1u << 30, 1000, [] {});
  for (auto _ : state) Client::TimeTaskManager::Tick();
  Client::TimeTaskManager::Reset();
}
BENCHMARK(BM_TimeTaskTickNothingDue)->Arg(1)->Arg(10000);

}  // namespace
