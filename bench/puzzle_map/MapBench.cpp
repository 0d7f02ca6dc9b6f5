// Level load of a 40 x 40 map with 400 objects (text to node to records, cells
// and actors with their scene objects), and grid queries on the loaded level.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/SingletonComponentBase.h"
#include "engine/assets/RegisterTypes.h"
#include "engine/render/RegisterTypes.h"
#include "engine/testing/TestHost.h"
#include "base/UJson.h"
#include "puzzle/map/MapHelper.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/RegisterTypes.h"

namespace {

using namespace Client::Game::Map;

// The player, 40 targets, 240 walls (NPCs) and 119 trees (grid objects), spread over the grid.
std::string BigMapText() {
  std::string objects = R"({"objectId": 10001, "x": 0, "y": 0, "direct": 2})";
  int placed = 1;
  for (int i = 1; placed < 400; ++i) {
    const int x = (i * 7) % 40, y = (i * 13) % 40;
    const int row = placed <= 40 ? 20011 : placed <= 280 ? 20111 : 20113;
    objects += ", {\"objectId\": " + std::to_string(row) + ", \"x\": " + std::to_string(x) + ", \"y\": " +
               std::to_string(y) + ", \"target\": 10001}";
    ++placed;
  }
  return R"({"mapId": 1, "backgroud": 1, "audio": 10001, "width": 40, "height": 40,
             "commands": [{"type": 1, "cmdList": [101, 102]}, {"type": 2, "cmdList": [203]}],
             "commandInit": [], "paramPlayerInit": [10001], "objects": [)" +
         objects + "]}";
}

struct Host {
  Host() {
    engine::assets::RegisterTypes();
    engine::render::RegisterTypes();
    Client::Game::Role::RegisterTypes();
    Client::Game::Role::RegisterPlayerTypes();
    SingletonComponentBase::ResetAllSingletons();
  }
  engine::TestHost host;
};

void LoadBigMap(const std::string& text) {
  auto map = std::make_shared<MapData>();
  auto node = Client::Framework::UJson::ToObject(text);
  map->Parse(&node, "bench");
  auto& mgr = MapMgr::Singleton();
  mgr.set_mapData(map);
  mgr.LoadMapBg();
  mgr.InitMapGrid();
  mgr.LoadMapObjects();
}

void BM_LoadMap40x40With400Objects(benchmark::State& state) {
  Host h;
  const std::string text = BigMapText();
  for (auto _ : state) {
    LoadBigMap(text);
    benchmark::DoNotOptimize(MapMgr::Singleton().mapGrids().data());
    state.PauseTiming();
    MapHelper::Clear();
    h.host.Step();  // the destroyed scene objects go
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadMap40x40With400Objects)->Unit(benchmark::kMillisecond);

// A side x side map: the player and a target on the first row, a wall on every
// other cell (side 64: 4,034 objects; 128: 16,258; 256: 65,282).
std::string WalledMapText(int side) {
  std::string objects = R"({"objectId": 10001, "x": 0, "y": 0, "direct": 2}, {"objectId": 20011, "x": 1, "y": 0})";
  for (int y = 1; y < side; ++y)
    for (int x = 0; x < side; ++x)
      objects += ", {\"objectId\": 20111, \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}";
  const std::string size = std::to_string(side);
  return R"({"mapId": 1, "backgroud": 1, "audio": 10001, "width": )" + size + R"(, "height": )" + size +
         R"(, "commands": [{"type": 1, "cmdList": [101, 102]}], "commandInit": [], "paramPlayerInit": [10001],
             "objects": [)" + objects + "]}";
}

// The load and the end of a level as the object count grows 4x and 16x: the
// time per object stays flat when attaching, switching on and destroying scene
// objects and renderers take constant time.
void BM_LoadAndClearWalledMap(benchmark::State& state) {
  Host h;
  const int side = static_cast<int>(state.range(0));
  const std::string text = WalledMapText(side);
  for (auto _ : state) {
    LoadBigMap(text);
    MapHelper::Clear();
    h.host.Step();  // the destroyed scene objects go
  }
  const double objects = static_cast<double>(side) * (side - 1) + 2;
  state.counters["objects"] = objects;
  state.counters["us_per_object"] =
      benchmark::Counter(objects * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadAndClearWalledMap)->ArgName("side")->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_ParseMap40x40With400Objects(benchmark::State& state) {
  Host h;
  const std::string text = BigMapText();
  for (auto _ : state) {
    MapData map;
    auto node = Client::Framework::UJson::ToObject(text);
    map.Parse(&node, "bench");
    benchmark::DoNotOptimize(map.objects.data());
  }
}
BENCHMARK(BM_ParseMap40x40With400Objects)->Unit(benchmark::kMicrosecond);

void BM_CheckObstacleOnLoadedMap(benchmark::State& state) {
  Host h;
  LoadBigMap(BigMapText());
  int i = 0;
  for (auto _ : state) {
    const int x = (i * 17) % 40, y = (i * 29) % 40;
    benchmark::DoNotOptimize(MapHelper::CheckObstacle(x, y));
    ++i;
  }
  MapHelper::Clear();
}
BENCHMARK(BM_CheckObstacleOnLoadedMap);

void BM_GetActorOnLoadedMap(benchmark::State& state) {
  Host h;
  LoadBigMap(BigMapText());
  int i = 0;
  for (auto _ : state) {
    const int x = (i * 17) % 40, y = (i * 29) % 40;
    benchmark::DoNotOptimize(MapHelper::GetActor(x, y));
    ++i;
  }
  MapHelper::Clear();
}
BENCHMARK(BM_GetActorOnLoadedMap);

}  // namespace
