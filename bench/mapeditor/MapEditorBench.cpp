// The map editor loading a map file whose one tile covers side x side cells:
// each cell becomes an element with its actor, so the time per element stays
// flat as the element count grows 4x and 16x when creating an element takes
// constant time (side 256: 65,536 elements from a 100-byte file).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BuildPaths.h"
#include "core/SingletonComponentBase.h"
#include "engine/assets/RegisterTypes.h"
#include "engine/assets/Resources.h"
#include "engine/render/RegisterTypes.h"
#include "engine/testing/TestHost.h"
#include "mapeditor/MEDataMgr.h"
#include "mapeditor/RegisterTypes.h"
#include "mapeditor/ui/RegisterPanelTypes.h"

namespace {

using Client::MapEditor::MEDataMgr;

// The snow field's ice wall, a tile kind.
constexpr int kTileKind = 20112;

struct Editor {
  Editor() : host(Options()) {
    engine::assets::RegisterTypes();
    engine::render::RegisterTypes();
    Client::MapEditor::RegisterTypes();
    Client::MapEditor::UI::RegisterTypes();
    SingletonComponentBase::ResetAllSingletons();
    engine::Resources::Clear();
    MEDataMgr::Singleton().ClearMap();
    host.LoadScene("_MapEditorScene");
    host.Step(2);
  }
  ~Editor() {
    MEDataMgr::Singleton().ClearMap();
    host.Step();
  }
  static engine::TestHostOptions Options() {
    engine::TestHostOptions o;
    o.dataDir = MIRVEX_DATA_DIR;
    return o;
  }
  engine::TestHost host;
};

std::filesystem::path TileMapFile(engine::TestHost& host, int side) {
  const std::string s = std::to_string(side);
  const std::filesystem::path file = host.persistentDir() / ("tile" + s + ".json");
  std::ofstream(file) << R"({"width":)" << s << R"(,"height":)" << s << R"(,"backgroud":51000,"objects":[{"objectId":)"
                      << kTileKind << R"(,"width":)" << s << R"(,"height":)" << s << "}]}";
  return file;
}

void BM_LoadMapWithOneTile(benchmark::State& state) {
  Editor editor;
  const int side = static_cast<int>(state.range(0));
  const std::string file = TileMapFile(editor.host, side).string();
  size_t elements = 0;
  for (auto _ : state) {
    MEDataMgr::Singleton().LoadMap(file);
    elements = MEDataMgr::Singleton().elements().size();
    state.PauseTiming();
    MEDataMgr::Singleton().ClearMap();
    editor.host.Step();  // the destroyed elements go
    state.ResumeTiming();
  }
  state.counters["elements"] = static_cast<double>(elements);
  state.counters["us_per_element"] = benchmark::Counter(static_cast<double>(elements) * 1e-6,
                                                        benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadMapWithOneTile)->ArgName("side")->Arg(32)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
