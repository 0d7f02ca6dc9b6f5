// Lookups of the resource layer: the asset map's path index, the bundle
// store's search of a loaded bundle, and the URL hash of the picture cache.

#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include "core/SingletonComponentBase.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/RegisterTypes.h"
#include "engine/device/Folders.h"
#include "engine/scene/Engine.h"
#include "resource/RAssetMap.h"
#include "resource/RBundle.h"
#include "resource/StringHashCode.h"

namespace {

// Times three lookups, each set up once outside its timed loop. The first two share the asset map
// singleton: one fills it with generated entries and asks for the last path, while the other
// writes a bundle to a temporary folder, loads it through the engine and asks for the last clip.
// Both clear the map afterwards, so neither leaves entries to the next benchmark. The hash
// benchmark needs no setup beyond its fixed text.
RAssetMapData MapOf(int entries, int perBundle) {
  RAssetMapData d;
  for (int i = 0; i < entries; ++i)
    d.assetEntryList.emplace_back("Kelmarks/Textures/item_" + std::to_string(i),
                                  "bstatic_" + std::to_string(i / perBundle));
  return d;
}

void BM_AssetMapGetBundelName(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RAssetMap& map = RAssetMap::Singleton();
  // Entry i goes to bundle i / 50, so 1000 entries share 20 bundles and the last path, item_999,
  // lies in bstatic_19.
  map.Init(MapOf(n, 50));
  const std::string last = "Kelmarks/Textures/item_" + std::to_string(n - 1);
  map.GetBundelName(last);  // builds the index
  for (auto _ : state) benchmark::DoNotOptimize(map.GetBundelName(last).size());
  map.Clear();
}
BENCHMARK(BM_AssetMapGetBundelName)->Arg(1000)->Arg(10000)->Arg(100000);

// One static bundle of `objects` placeholder clips, loaded through the store.
void BM_BundleStoreLookup(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  auto dir = engine::Folders::MakeTempDirectory("mirvex-bench");
  // An output file stream does not create missing folders, so both levels must exist before the
  // package and the clips are opened.
  std::filesystem::create_directories(dir / "Android" / "Assets");
  RAssetMapData data;
  std::ofstream pkg(dir / "Android" / "bstatic_bench");
  pkg << R"({"package": 1, "objects": [)";
  for (int i = 0; i < objects; ++i) {
    std::string name = "clip_" + std::to_string(i);
    std::ofstream(dir / "Android" / "Assets" / (name + ".clip.json")) << R"({"length": 1})";
    pkg << (i ? "," : "") << R"({"name": ")" << name << R"(", "kind": "AudioClip", "path": "Android/Assets/)" << name
        << "\"}";
    data.assetEntryList.emplace_back("Sound/" + name, "bstatic_bench");
  }
  pkg << "]}";
  // Closing flushes the buffered text; the load below would otherwise read a cut-off package.
  pkg.close();
  engine::Folders::set_dataPath(dir.string());
  engine::Engine::Create();
  engine::assets::RegisterTypes();
  SingletonComponentBase::ResetAllSingletons();
  RAssetMap::Singleton().Init(data);
  auto& host = engine::SceneObject::Create("host").AddComponent<engine::SceneBehaviour>();
  bool done = false;
  Client::RBundle::Singleton().LoadStaticBundles(engine::Ref<engine::SceneBehaviour>(&host), {BundleType::bstatic},
                                                 [&] { done = true; });
  // The load reports through the callback while frames run. The cap ends the wait if it never
  // comes, and the "loaded" counter then shows what the store holds.
  for (int i = 0; i < 10000 && !done; ++i) engine::Engine::Get().RunFrame();
  const std::string last = "Sound/clip_" + std::to_string(objects - 1);
  for (auto _ : state)
    benchmark::DoNotOptimize(Client::RBundle::Singleton().LoadResource(last, typeid(engine::AudioClip)));
  state.counters["loaded"] = static_cast<double>(Client::RBundle::Singleton().StaticLoadedObject().size());
  Client::RBundle::Singleton().Reset();
  RAssetMap::Singleton().Clear();
  engine::Engine::Shutdown();
  engine::Folders::Reset();
  // The folder goes last, once the store, the map and the engine that used it are released.
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BundleStoreLookup)->Arg(10)->Arg(200)->Arg(2000);

void BM_StringHashCode(benchmark::State& state) {
  const std::string url = "https://cdn.example.com/upload/course/cover/2026/12/27/3f2a9c0e1b.png?x-oss-process=resize";
  for (auto _ : state) benchmark::DoNotOptimize(Client::StringHashCode(url));
}
BENCHMARK(BM_StringHashCode);

}  // namespace
