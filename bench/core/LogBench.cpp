// One log entry appended to a level file by the file writer.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/LogUtils.h"
#include "engine/device/Folders.h"

static void BM_AppendLogLine(benchmark::State& state) {
  const auto dir = engine::Folders::MakeTempDirectory("mirvex-logbench");
  engine::Folders::set_persistentDataPath(dir.string());
  int i = 0;
  for (auto _ : state) {
    LogUtils::OutPutLog("E/[ClientLog]:2026/1/1 8:00:00:request failed " + std::to_string(++i), "", LogLevel::Error);
  }
  state.SetItemsProcessed(state.iterations());
  std::filesystem::remove_all(dir);
  engine::Folders::Reset();
}
BENCHMARK(BM_AppendLogLine);
