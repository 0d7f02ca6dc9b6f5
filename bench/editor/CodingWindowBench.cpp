// The coding window in play: one frame of a running chapter-1 level with the
// window open (the run marker moving, the panel's scroll tween), measured
// against 1% of a 45 fps frame (0.22 ms); and one drag step of a statement
// over a panel of 300 statements nested in 30 loops.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/LogManager.h"
#include "config/TextConfig.h"
#include "app/ClientTypes.h"
#include "app/CodingScene.h"
#include "core/LoaderManager.h"
#include "core/Scene.h"
#include "core/SingletonComponentBase.h"
#include "core/TimerManager.h"
#include "editor/DragCodeState.h"
#include "editor/UICodingWindow.h"
#include "editor/UIEditFuncPanel.h"
#include "engine/scene/Time.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectUtil.h"
#include "base/UJson.h"
#include "puzzle/code/CmdSerializeData.h"
#include "puzzle/code/ExecutionMgr.h"
#include "puzzle/map/MapHelper.h"
#include "puzzle/role/Player.h"
#include "resource/RBundle.h"
#include "startup/SingleManager.h"
#include "ui/UIManager.h"
#include "ui/WindowRoot.h"
#include "BuildPaths.h"

namespace {

using namespace Client;

// Stands in for the client's main loop: timers first, then the scene, which is told 22 ms have
// passed however long the frame really took (1000 / 45 is about 22.2).
class MainLoop : public engine::SceneBehaviour {
 public:
  void OnFrame() override {
    if (TimerManager* timers = TimerManager::Singleton()) timers->Update();
    Scene::Singleton().Tick(22);
  }
};

// Owns a whole client for one benchmark. Much of the client's state lives in singletons and
// statics, so it is cleared both before the set-up and after the run, and one benchmark does not
// start from another's leftovers.
struct Level {
  Level() {
    SingletonComponentBase::ResetAllSingletons();
    UIManager::Singleton().Clear();
    WindowRoot::ResetInputBlocks();
    host = std::make_unique<engine::TestHost>();
    Client::RegisterClientTypes();
    TextConfig::Init();
    RBundle::Singleton().Init();
    engine::Time::set_targetFrameRate(45);
    Scene::Singleton().Reset();
    Game::ExecutionMgr::Singleton().Clear();
    Game::Map::MapHelper::Clear();
    host->LoadScene("Start");
    SingleManager::Singleton().Init("CodingWindowBench");
    TimerManager::Clear();
    auto& ticker = engine::SceneObject::Create("MainLoop");
    ticker.AddComponent<MainLoop>();
    // The ticker is marked to outlive scene loads; it is what drives the timers and the scene here
    // on each frame.
    engine::DontDestroyOnLoad(ticker);
    host->Step(2);
  }
  ~Level() {
    Scene::Singleton().Reset();
    Game::ExecutionMgr::Singleton().Clear();
    Game::Map::MapHelper::Clear();
    UIManager::Singleton().Clear();
    TimerManager::Clear();
    // Reset by hand because a member is otherwise destroyed only after the destructor's body,
    // which would put the host's end after the singletons' reset. Scene, maps, windows and timers
    // are cleared while the host still exists.
    host.reset();
    SingletonComponentBase::ResetAllSingletons();
  }
  // Steps the host until the window is up, the game has started and loading is over, or the limit
  // of 30 runs out. The window is looked up afresh on each poll, so the result is what the last
  // poll found, null if there was no window.
  UICodingWindow* Enter(int section, int level) {
    Scene::Singleton().EnterScene(SceneType::Coding, nullptr, {section, level});
    UICodingWindow* window = nullptr;
    host->RunUntil(
        [&] {
          window = dynamic_cast<UICodingWindow*>(UIManager::GetWWindow(UICodingWindow::kPath));
          return window && window->isGameStart() && !LoaderManager::Singleton()->IsLoading();
        },
        30);
    return window;
  }
  // Takes a JSON array, parses each element into one record and sends the whole list as a single
  // message, then runs four frames so that the level can act on it before the caller goes on.
  void Post(const std::string& text) {
    Game::Map::CmdSerializeDataList records;
    for (const auto& element : Framework::UJson::ToObject(text)) {
      auto record = std::make_shared<Game::Code::CmdSerializeData>();
      record->Parse(&element);
      records.push_back(record);
    }
    WObject::AddMessage<Game::Map::CmdSerializeDataList>("coding_initcmd", records);
    host->Step(4);
  }
  std::unique_ptr<engine::TestHost> host;
};

// A file that cannot be opened gives an empty string rather than an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void BM_RunningLevelFrameWithWindow(benchmark::State& state) {
  Level level;
  UICodingWindow* window = level.Enter(1, 6);
  if (!window) {
    state.SkipWithError("the level did not start");
    return;
  }
  level.Post(ReadFile(std::string(MIRVEX_DATA_DIR) + "/../tests/apps/programs/map6.solution.json"));
  auto& mgr = Game::ExecutionMgr::Singleton();
  engine::Toggle* run = window->startToggle.get();
  run->set_isOn(true);
  for (auto _ : state) {
    // A finished program would leave only idle frames to measure, so it is restored and started
    // again. The clock is paused meanwhile, which keeps the 2.1 wait out of the frame time.
    if (mgr.isGameOver()) {
      state.PauseTiming();
      WObject::AddMessage<int>("coding_restore", 0);
      level.host->Advance(2.1);
      run->set_isOn(true);
      state.ResumeTiming();
    }
    level.host->Step();
  }
}
BENCHMARK(BM_RunningLevelFrameWithWindow)->Unit(benchmark::kMicrosecond);

// 30 loops nested one in the other, each holding 10 moves before the next loop.
std::string NestedProgram() {
  std::string move = R"({"id":101,"full_name":"Client.Game.Code.BehaviorMove","param":{"player":10001,"number":{"id":0,"full_name":"Client.Game.Code.IntVal","param":{"val":1}}}})";
  std::string body;
  // Built from the inside out: the first pass makes the innermost loop with moves alone, and each
  // later pass puts the body so far after its own ten moves. That gives 30 x 10 = 300 moves in 30
  // loops.
  for (int depth = 0; depth < 30; ++depth) {
    std::string subs;
    for (int i = 0; i < 10; ++i) subs += (i ? "," : "") + move;
    if (!body.empty()) subs += "," + body;
    body = R"({"id":203,"full_name":"Client.Game.Code.SentenceWhile","param":{"number":{"id":0,"full_name":"Client.Game.Code.IntVal","param":{"val":1}},"subs":[)" +
           subs + "]}}";
  }
  // One more move goes ahead of the loops, so the panel's first child is a single statement that
  // can be dragged on its own.
  return R"([{"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"func_name":"main","subs":[)" + move + "," + body + "]}}]";
}

void BM_DragStepNested300(benchmark::State& state) {
  Level level;
  UICodingWindow* window = level.Enter(1, 5);
  if (!window) {
    state.SkipWithError("the level did not start");
    return;
  }
  level.Post(NestedProgram());
  // 40 frames cover the 30 levels with some to spare, so the drag meets settled sizes.
  level.host->Step(40);  // sizes climb one nesting level a frame
  UIEditFuncPanel* panel = window->mainFunc();
  auto* first = panel->transform().GetChild(0)->sceneObject().GetComponent<UICodeState>();
  const engine::Vec2 at = engine::RectUtil::CenterOnScreen(*first->rectTransform());
  level.host->Press(at);
  // Holding the press turns it into the long press that picks the statement up; OnDrag is then
  // called on a statement already carried.
  level.host->Advance(0.3);
  auto* handler = first->sceneObject().GetComponent<DragCodeState>();
  engine::PointerEventData e(engine::EventSystem::current());
  engine::RaycastResult hit;
  hit.gameObject = engine::Ref<engine::SceneObject>(&panel->sceneObject());
  // The hit is fixed to the panel and the handler called directly, so the time covers the drag
  // step alone, without a raycast or a frame.
  e.set_pointerCurrentRaycast(hit);
  float y = at.y;
  for (auto _ : state) {
    // Moves 7 down per step and jumps back to the start once at 100 or below: from 600 it goes
    // 593, 586, ... 103, 96, then 600 again.
    y = y > 100 ? y - 7 : at.y;
    e.set_position({at.x, y});
    handler->OnDrag(e);
    benchmark::DoNotOptimize(handler->dropIndex());
  }
  level.host->Release();
}
BENCHMARK(BM_DragStepNested300)->Unit(benchmark::kMicrosecond);

}  // namespace
