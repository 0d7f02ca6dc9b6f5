// Loading every table of data/Config, and the same tables grown to 100 times
// their sample size, to show how load time grows with the row count.
//
//   bench_config_tables --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "config/ActorConfig.h"
#include "config/AudioConfig.h"
#include "config/CmdConfig.h"
#include "config/CmdTypeConfig.h"
#include "config/GameConfig.h"
#include "config/LevelPlotConfig.h"
#include "config/MaptipConfig.h"
#include "config/StoryAnimConfig.h"
#include "config/TextConfig.h"
#include "engine/device/Folders.h"
#include "engine/scene/Engine.h"
#include "BuildPaths.h"

namespace fs = std::filesystem;

namespace {

// Measures how long the configuration tables take to load at 1, 10 and 100 times their sample row
// count. The benchmark uses the sample folder itself or first has a grown copy written to the
// temporary directory, so writing the copy stays outside the timed loop. Each pass reads the files
// again and adds up the table sizes, and that total becomes the reported row rate. The scope
// object is made first so that an engine exists during the loads.
const fs::path kSample = fs::path(MIRVEX_DATA_DIR) / "Config";

// An engine for the log facade for the length of one benchmark run.
struct EngineScope {
  EngineScope() {
    engine::Engine::Create();
    engine::Folders::set_persistentDataPath(dir.string());
  }
  ~EngineScope() {
    engine::Engine::Shutdown();
    engine::Folders::Reset();
    // With an error code the removal reports failure instead of throwing, and an exception leaving
    // a destructor would end the program.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // As a member initializer this runs before the constructor body, so the directory already exists
  // when its path is handed to Folders.
  fs::path dir = engine::Folders::MakeTempDirectory("mirvex-bench");
};

// The sample tables with every row repeated `factor` times under new ids (and
// new names where names must be unique).
fs::path GrownFolder(int factor) {
  fs::path dir = fs::temp_directory_path() / ("mirvex-config-x" + std::to_string(factor));
  fs::create_directories(dir);
  for (const char* name : {"actor.xml", "audio.xml", "cmd.xml", "cmdtype.xml", "maptip.xml", "storyanim.xml",
                           "textinfo.xml", "dialog.xml"}) {
    pugi::xml_document doc;
    doc.load_file((kSample / name).c_str());
    pugi::xml_node root = doc.document_element();
    // The list is taken before anything is appended; walking the live children would also visit
    // the new copies.
    std::vector<pugi::xml_node> rows(root.children().begin(), root.children().end());
    for (int k = 1; k < factor; ++k) {
      for (const pugi::xml_node& row : rows) {
        if (row.type() != pugi::node_element) continue;
        pugi::xml_node copy = root.append_copy(row);
        // Copy k shifts the id by k million: id 7 becomes 1000007, then 2000007. Ids stay unique
        // as long as the sample ids span less than a million.
        copy.attribute("id").set_value(copy.attribute("id").as_int() + k * 1000000);
        if (pugi::xml_attribute e = copy.attribute("enum")) e.set_value((std::string(e.value()) + "_" + std::to_string(k)).c_str());
      }
    }
    doc.save_file((dir / name).c_str());
  }
  std::ifstream in(kSample / "levelplot.json");
  nlohmann::ordered_json plots = nlohmann::ordered_json::parse(in);
  // A copy of the array, because push_back on the original during the loop could invalidate its
  // iterators.
  nlohmann::ordered_json rows = plots["levelplot"];
  for (int k = 1; k < factor; ++k) {
    for (nlohmann::ordered_json row : rows) {
      row["id"] = row["id"].get<int>() + k * 1000000;
      plots["levelplot"].push_back(row);
    }
  }
  std::ofstream(dir / "levelplot.json") << plots.dump(1);
  // The folder name depends only on the factor, so a second run finds game.xml already there and
  // the copy would throw without the overwrite option.
  fs::copy_file(kSample / "game.xml", dir / "game.xml", fs::copy_options::overwrite_existing);
  return dir;
}

size_t LoadAll(const fs::path& dir) {
  size_t rows = 0;
  // The game settings are part of the measured time but add nothing to the row total.
  Client::GameConfig::Singleton().Load((dir / "game.xml").string());
  rows += Client::ActorConfig((dir / "actor.xml").string()).Table().size();
  rows += Client::AudioConfig((dir / "audio.xml").string()).table().size();
  rows += Client::CmdConfig((dir / "cmd.xml").string()).table().size();
  rows += Client::CmdTypeConfig((dir / "cmdtype.xml").string()).table().size();
  rows += Client::MaptipConfig((dir / "maptip.xml").string()).table().size();
  rows += Client::StoryAnimConfig((dir / "storyanim.xml").string()).table().size();
  rows += Client::LevelPlotConfig((dir / "levelplot.json").string()).table().size();
  auto texts = Client::TextConfig::LoadFrom((dir / "textinfo.xml").string(), (dir / "dialog.xml").string());
  rows += texts->textCount() + texts->dialogCount();
  return rows;
}

void BM_LoadEveryTable(benchmark::State& state) {
  EngineScope scope;
  int factor = static_cast<int>(state.range(0));
  fs::path dir = factor == 1 ? kSample : GrownFolder(factor);
  size_t rows = 0;
  for (auto _ : state) {
    rows = LoadAll(dir);
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
  // The rows of one pass are multiplied by the number of iterations before dividing by time, so
  // the rate covers every pass.
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_LoadEveryTable)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
