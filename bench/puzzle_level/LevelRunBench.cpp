// Whole headless level runs of the longest chapter-1 solution (map 6, nine
// lines): the level loads through the map manager, the program runs frame by
// frame on the fixed 1/45 s step as fast as the machine allows, and the run
// ends at the game-over message. Reported: the wall time of one level run (the
// benchmark's time), the frames per second of wall time and the frames per run.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/Log.h"
#include "puzzle/run/LevelRunner.h"
#include "BuildPaths.h"

namespace {

void BM_LevelRunLongestChapterOneSolution(benchmark::State& state) {
  Client::Game::LevelRunOptions options;
  options.map = "Kelmarks/LevelMap/1/Level/map6";
  options.program = std::string(MIRVEX_SOURCE_DIR) + "/tests/apps/programs/map6.solution.json";
  options.speed = static_cast<float>(state.range(0));
  int64_t frames = 0;
  for (auto _ : state) {
    Client::Game::LevelRunResult result = Client::Game::RunLevel(options);
    if (!result.ok || result.code != Client::Game::Code::ErrorCode::ArriveTarget) {
      state.SkipWithError(("the run did not arrive: " + result.error).c_str());
      break;
    }
    frames += result.frames;
    benchmark::DoNotOptimize(result);
  }
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["frames_per_run"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelRunLongestChapterOneSolution)->ArgName("speed")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
