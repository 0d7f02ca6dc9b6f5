// One frame of a running chapter-1 level drawn in software at 1280x720: the
// world (ground, trees, the player's meshes) and the coding window over it,
// every pixel drawn again each frame (no reuse of unchanged parts), against the
// 22 ms of a 45 fps frame.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "config/TextConfig.h"
#include "app/ClientTypes.h"
#include "core/LoaderManager.h"
#include "core/Scene.h"
#include "core/SingletonComponentBase.h"
#include "core/TimerManager.h"
#include "editor/UICodingWindow.h"
#include "engine/render/FlatRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Time.h"
#include "engine/testing/TestHost.h"
#include "base/UJson.h"
#include "puzzle/code/CmdSerializeData.h"
#include "puzzle/code/ExecutionMgr.h"
#include "puzzle/map/MapHelper.h"
#include "resource/RBundle.h"
#include "startup/SingleManager.h"
#include "ui/UIManager.h"
#include "ui/WindowRoot.h"
#include "BuildPaths.h"

namespace {

using namespace Client;

// Advances timers and then the scene by a fixed 22 ms per frame, so the level's progress per frame
// does not depend on how slow the software drawing is.
class Ticker : public engine::SceneBehaviour {
 public:
  void OnFrame() override {
    if (TimerManager* timers = TimerManager::Singleton()) timers->Update();
    Scene::Singleton().Tick(22);
  }
};

void BM_LevelFrameDrawnInSoftware1280x720(benchmark::State& state) {
  SingletonComponentBase::ResetAllSingletons();
  UIManager::Singleton().Clear();
  WindowRoot::ResetInputBlocks();
  // The size is set before the host is made, as the host takes its screen from these options: 1280
  // x 720 is 921,600 pixels a frame.
  engine::TestHostOptions options;
  options.screenWidth = 1280;
  options.screenHeight = 720;
  auto host = std::make_unique<engine::TestHost>(options);
  RegisterClientTypes();
  TextConfig::Init();
  RBundle::Singleton().Init();
  engine::Time::set_targetFrameRate(45);
  Scene::Singleton().Reset();
  Game::ExecutionMgr::Singleton().Clear();
  Game::Map::MapHelper::Clear();
  host->LoadScene("Start");
  SingleManager::Singleton().Init("LevelDrawBench");
  TimerManager::Clear();
  auto& ticker = engine::SceneObject::Create("MainLoop");
  ticker.AddComponent<Ticker>();
  // Entering the level comes later, so the ticker is marked to survive scene loads; timers and
  // scene are ticked from it.
  engine::DontDestroyOnLoad(ticker);
  host->Step(2);

  Scene::Singleton().EnterScene(SceneType::Coding, nullptr, {1, 6});
  UICodingWindow* window = nullptr;
  host->RunUntil(
      [&] {
        // The cast gives null while no such window exists, and the && then stops before touching
        // it. The pointer kept is the one from the last poll.
        window = dynamic_cast<UICodingWindow*>(UIManager::GetWWindow(UICodingWindow::kPath));
        return window && window->isGameStart() && !LoaderManager::Singleton()->IsLoading();
      },
      30);
  if (!window) {
    state.SkipWithError("the level did not start");
    return;
  }
  std::ifstream in(std::string(MIRVEX_DATA_DIR) + "/../tests/apps/programs/map6.solution.json");
  std::stringstream text;
  text << in.rdbuf();
  Game::Map::CmdSerializeDataList records;
  // The solution file is a JSON array with one record per element; the records travel together in
  // one message, and the four frames after it let the level take them in before the run starts.
  for (const auto& element : Framework::UJson::ToObject(text.str())) {
    auto record = std::make_shared<Game::Code::CmdSerializeData>();
    record->Parse(&element);
    records.push_back(record);
  }
  WObject::AddMessage<Game::Map::CmdSerializeDataList>("coding_initcmd", records);
  host->Step(4);
  // Casting to a reference throws std::bad_cast if another renderer is installed, so the benchmark
  // cannot quietly measure something else.
  auto& renderer = dynamic_cast<engine::FlatRenderer&>(engine::Graphics::renderer());
  // With reuse on, pixels that did not change would be kept and the time would depend on how much
  // moved; off, each frame bears the full cost.
  renderer.set_reuseUnchanged(false);
  auto& mgr = Game::ExecutionMgr::Singleton();
  engine::Toggle* run = window->startToggle.get();
  run->set_isOn(true);
  for (auto _ : state) {
    // When the program ends, the level is restored and run again with the clock paused, so timed
    // frames show a level in play.
    if (mgr.isGameOver()) {
      state.PauseTiming();
      WObject::AddMessage<int>("coding_restore", 0);
      host->Advance(2.1);
      run->set_isOn(true);
      state.ResumeTiming();
    }
    // The step moves the level on first, and the refresh then draws the state it left; both count
    // towards the frame's time.
    host->Step();
    engine::Graphics::RefreshScreen();
    benchmark::DoNotOptimize(renderer.screenPixels().data());
  }
  Scene::Singleton().Reset();
  Game::ExecutionMgr::Singleton().Clear();
  Game::Map::MapHelper::Clear();
  UIManager::Singleton().Clear();
  TimerManager::Clear();
  // The host goes after the scene, windows and timers are cleared but before the singletons are
  // reset; leaving it to the end of the function would reverse those last two.
  host.reset();
  SingletonComponentBase::ResetAllSingletons();
}
BENCHMARK(BM_LevelFrameDrawnInSoftware1280x720)->Unit(benchmark::kMillisecond);

}  // namespace
