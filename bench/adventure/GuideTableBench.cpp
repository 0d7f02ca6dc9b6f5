// Loading a guide table of N rows: chains of ten steps each (the links found
// by id, so the time grows with the row count, not its square), and one chain
// of all N rows.
//
//   bench_guide_table --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "adventure/guide/GuideConfig.h"
#include "engine/device/Folders.h"
#include "engine/scene/Engine.h"

namespace fs = std::filesystem;

namespace {

struct EngineScope {
  EngineScope() {
    engine::Engine::Create();
    engine::Folders::set_persistentDataPath(dir.string());
  }
  ~EngineScope() {
    engine::Engine::Shutdown();
    engine::Folders::Reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir = engine::Folders::MakeTempDirectory("mirvex-bench");
};

// `rows` rows in chains of `chain` steps; each chain's rows listed first to last.
std::string Write(const fs::path& dir, int rows, int chain) {
  const fs::path file = dir / ("guide-" + std::to_string(rows) + "-" + std::to_string(chain) + ".xml");
  std::ofstream out(file);
  out << "<guide>\n";
  for (int i = 1; i <= rows; ++i) {
    const int key = (i - 1) / chain + 1;
    const bool last = i % chain == 0 || i == rows;
    out << "<row id=\"" << i << "\" level=\"" << key << "\" nextid=\"" << (last ? -1 : i + 1)
        << "\" gtype=\"3\" dragtype=\"-1\" dragtarget=\"\" direct=\"-1\" targetname=\"UICodingWindow/Palette\""
           " isUseChild=\"false\" cmdid=\"0\" content=\"这里是指令区\" isBlinkText=\"true\" isFramed=\"true\""
           " dialogX=\"-80\" dialogY=\"0\" circleX=\"0\" circleY=\"0\" circleR=\"0\" explainArrowX=\"-300\""
           " explainArrowY=\"0\" routeStartX=\"0\" routeStartY=\"0\" isStartBtn=\"false\"/>\n";
  }
  out << "</guide>\n";
  return file.string();
}

void Load(benchmark::State& state, int chain) {
  EngineScope scope;
  const int rows = static_cast<int>(state.range(0));
  const std::string file = Write(scope.dir, rows, chain > 0 ? chain : rows);
  auto& guides = Client::GuideConfig::Singleton();
  for (auto _ : state) {
    guides.Load(file);
    benchmark::DoNotOptimize(guides.guides().size());
  }
  state.counters["rows"] = rows;
  state.counters["chains"] = static_cast<double>(guides.guides().size());
  state.SetItemsProcessed(state.iterations() * rows);
  guides.Reset();
}

void BM_GuideTableChainsOfTen(benchmark::State& state) { Load(state, 10); }
void BM_GuideTableOneChain(benchmark::State& state) { Load(state, 0); }

}  // namespace

BENCHMARK(BM_GuideTableChainsOfTen)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuideTableOneChain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
