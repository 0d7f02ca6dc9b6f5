/*
 * Brings up the client's scenes, windows and managers on the editor host and drives a level from
 * scene entry to game over. A ticker object runs the frame timers, the scene and the back key, so
 * running host frames moves the whole client on. EnterLevel sets window_, which the palette, tab,
 * item and run-toggle helpers read, so a level has to be entered first.
 */
#include "CodingWindowFixture.h"

#include "adventure/RegisterTypes.h"
#include "adventure/guide/UIGuideWindow.h"
#include "config/data/DataManager.h"
#include "app/CodingScene.h"
#include "app/LowerLayerWiring.h"
#include "core/LoaderManager.h"
#include "core/Scene.h"
#include "app/SceneTypes.h"
#include "core/TimerManager.h"
#include "core/messaging/BusKeys.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/RectUtil.h"
#include "puzzle/map/CodingCameraControl.h"
#include "startup/SingleManager.h"
#include "support/LevelStart.h"

namespace Client::test {

namespace {
// One main-loop frame after the engine's: the frame timers, then the scene.
class MainLoopTicker : public engine::SceneBehaviour {
 public:
  void OnFrame() override {
    // Timers run before the scene, so what a due timer changes is seen by the scene's tick in the
    // same frame.
    if (TimerManager* timers = TimerManager::Singleton()) timers->Update();
    Scene::Singleton().Tick(22);
    // The back key, read beside the event system as the client's main loop reads it.
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) UIManager::Singleton().OnEscPress();
  }
};
}  // namespace

void CodingWindowTest::SetUp() {
  EditorTest::SetUp();
  WireLowerLayers();  // the loading window and the scene's windows, as the client has them
  RegisterSceneTypes();
  CodingScene::RegisterType();
  Adventure::RegisterTypes();
  Game::Map::CodingCameraControl::RegisterType();
  Scene::Singleton().Reset();
  DataManager::Singleton().Init();
  SingleManager::Singleton().Init("");
  TimerManager::Clear();
  auto& ticker = engine::SceneObject::Create("MainLoop");
  ticker.AddComponent<MainLoopTicker>();
  // Entering a scene would otherwise destroy the ticker, and with it the calls that drive the
  // timers and the scene.
  engine::DontDestroyOnLoad(ticker);
  // Subscribed before a level is entered, so a game over stays queued here until RunToGameOver
  // reads it.
  gameOver_ = Messaging::Bus::MessageBusManager::Subscribe<Game::Code::ErrorCode>(Messaging::Bus::Keys::coding_game_over);
}

void CodingWindowTest::TearDown() {
  // The time scale is global: a test that ends at speed 2 or paused at 0 would pass that on to the
  // next one.
  engine::Time::set_timeScale(1);
  Scene::Singleton().Reset();
  TimerManager::Clear();
  EditorTest::TearDown();
}

UICodingWindow* CodingWindowTest::EnterLevel(int section, int level) {
  // A level entered again replaces the old window.
  engine::Ref<UICodingWindow> old = lastWindow_;
  Scene::Singleton().EnterScene(SceneType::Coding, nullptr, {section, level});
  window_ = nullptr;
  const bool started = host().RunUntil(
      [&] {
        // Until the old window is gone, the lookup by path could still find it with its game
        // already started, and the wait would end on the wrong window. On the first entry the
        // reference is empty and this passes at once.
        if (old) return false;
        TapMapTip();  // a level with a tip waits for the child's taps
        window_ = dynamic_cast<UICodingWindow*>(UIManager::GetWWindow(UICodingWindow::kPath));
        return window_ && window_->isGameStart() && !LoaderManager::Singleton()->IsLoading();
      },
      30);
  if (!started) ADD_FAILURE() << "level " << section << "-" << level << " did not start\n" << host().log().Dump();
  if (started && !keepGuide_)
    if (auto* guide = dynamic_cast<UIGuideWindow*>(UIManager::GetWWindow(UIGuideWindow::kPath)); guide && guide->activeInHierarchy()) {
      guide->Callback_Skip();
      host().Step(1);
    }
  // After a failed start the reference is emptied, so the next entry does not wait for a window to
  // go away.
  lastWindow_ = engine::Ref<UICodingWindow>(started ? window_ : nullptr);
  return started ? window_ : nullptr;
}

UICmdTypePanel* CodingWindowTest::Palette() { return window_ ? window_->cmdTypePanel.get() : nullptr; }

UICmdTypeContent* CodingWindowTest::Tab(int type) {
  UICmdTypePanel* palette = Palette();
  if (!palette) return nullptr;
  for (UICmdTypeContent* tab : palette->tabs())
    if (tab->data() && tab->data()->type == type) return tab;
  return nullptr;
}

engine::SceneObject* CodingWindowTest::Item(int commandId) {
  UICmdTypePanel* palette = Palette();
  // Only the items now in the select panel are searched, so a test taps the command's tab before
  // it asks for the item.
  UICmdSelectPanel* list = palette ? palette->selectPanel.get() : nullptr;
  if (!list) return nullptr;
  for (engine::SceneObject* item : list->items())
    if (auto* view = item->GetComponent<UIExpression>(); view && view->id() == commandId) return item;
  return nullptr;
}

void CodingWindowTest::TapRun() {
  ASSERT_NE(window_, nullptr);
  engine::Toggle* toggle = window_->startToggle.get();
  ASSERT_NE(toggle, nullptr);
  auto* rt = dynamic_cast<engine::RectTransform*>(&toggle->transform());
  // Tapping the screen position takes the same input path as a finger, and a second tap during a
  // run stops it.
  host().Tap(engine::RectUtil::CenterOnScreen(*rt));
}

// Messages queued before the call are dropped, so a code from an earlier run is not taken for this
// one. Call it straight after TapRun: a game over posted before the call is lost, and the wait
// then runs to its timeout and returns None.
Game::Code::ErrorCode CodingWindowTest::RunToGameOver(double timeoutSeconds) {
  while (gameOver_->HasMessages()) gameOver_->GetNextMessage();
  Game::Code::ErrorCode code = Game::Code::ErrorCode::None;
  bool over = false;
  host().RunUntil(
      [&] {
        // The queue is emptied each time, so if several codes are waiting the last one is
        // returned.
        while (gameOver_->HasMessages()) {
          code = gameOver_->GetNextMessage().MessageObject;
          over = true;
        }
        return over;
      },
      timeoutSeconds);
  EXPECT_TRUE(over) << "no game over";
  return code;
}

bool CodingWindowTest::AskedForWindow(const std::string& path) const {
  // Searches the log for the request, not for an open window, so an earlier request in the same
  // log also counts.
  return host_->log().Contains("ShowWindow path=" + path);
}

}  // namespace Client::test
