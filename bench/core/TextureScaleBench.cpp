// A 2048 x 2048 picture resized bilinearly to 1024 x 1024, its rows split over
// every processor core, and nearest-neighbour for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>

#include "core/utils/TextureScale.h"
#include "engine/assets/Texture2D.h"
#include "engine/device/SystemInfo.h"

// Times one in-place resize per iteration, with the filter chosen by the flag, and reports the
// slice count of the last resize. The processor count is set from the hardware before the loop.
static void Resize(benchmark::State& state, bool bilinear) {
  // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one.
  engine::SystemInfo::set_processorCount(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration needs a new full-size picture, since the previous one has already been
    // shrunk; filling it stays outside the timing.
    engine::Texture2D tex(2048, 2048, engine::Color(0.2f, 0.4f, 0.6f, 1));
    state.ResumeTiming();
    if (bilinear) Client::TextureScale::Bilinear(tex, 1024, 1024);
    else Client::TextureScale::Point(tex, 1024, 1024);
    benchmark::DoNotOptimize(tex.pixels().data());
  }
  state.counters["slices"] = Client::TextureScale::lastSliceCount();
}

static void BM_Bilinear2048To1024(benchmark::State& state) { Resize(state, true); }
static void BM_Point2048To1024(benchmark::State& state) { Resize(state, false); }
BENCHMARK(BM_Bilinear2048To1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Point2048To1024)->Unit(benchmark::kMillisecond);
