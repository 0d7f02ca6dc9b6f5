/*
 * Drives the coding screen: it fills the statement panels, hands their code to ExecutionMgr, steps
 * the run and opens the result window. Level data, restarts and the game over arrive as bus
 * messages subscribed in Init, while the start toggle switches between editing and running. A run
 * goes through SaveToExecuteMgr, Prepare and Execute, then one step per late frame until
 * OnGameOver; OnRestore leads back to editing. m_EditFuncs holds the function panels, m_MainFunc
 * the main one and m_CurEditFunc the one being edited.
 */
#include "editor/UICodingWindow.h"

#include "adventure/story/UIStoryAnimWindow.h"
#include "base/LogManager.h"
#include "base/UJson.h"
#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "core/Scene.h"
#include "core/SceneType.h"
#include "core/TimerManager.h"
#include "core/messaging/BusKeys.h"
#include "core/utils/PathUtils.h"
#include "core/utils/SystemTime.h"
#include "editor/UICmdTypePanel.h"
#include "editor/UIEditFuncPanel.h"
#include "engine/base/TypeRegistry.h"
#include "engine/device/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "net/messages/CommonNetRequest.h"
#include "puzzle/code/CmdSerializeData.h"
#include "puzzle/code/CodeSerialize.h"
#include "puzzle/code/ExecutionMgr.h"
#include "puzzle/map/CodingCameraControl.h"
#include "puzzle/map/MapHelper.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/map/MapMgrCamera.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/PlayerMgr.h"
#include "resource/AudioManager.h"
#include "resource/RBlueprint.h"
#include "ui/Toast.h"
#include "ui/UIButtonExtension.h"
#include "ui/UIManager.h"
#include "ui/WindowRoot.h"

namespace Client {

namespace Keys = Messaging::Bus::Keys;
namespace Code = Game::Code;
using Game::ExecutionMgr;
using Game::Map::MapHelper;

namespace {
// The window's own bus keys (the pause menu, result windows, guide and tutorial purchase post them).
constexpr const char* coding_restart = "coding_restart";
constexpr const char* coding_restore = "coding_restore";
constexpr const char* coding_timer_pause = "coding_timer_pause";
constexpr const char* coding_timer_reusme = "coding_timer_reusme";
constexpr const char* buy_tutorial_succ = "buy_tutorial_succ";
// Carries a bool, so it is subscribed on its own and must stay out of the int list below.
constexpr const char* coding_levelscene = "coding_levelscene";
constexpr const char* loading_wait_net_end = "loading_wait_net_end";

// Both Init and UnsubscribeAll walk this list, so a key added here is subscribed and released
// together; it also needs a branch in OnIntMessage to have an effect.
const char* const kIntKeys[] = {Keys::coding_init_game, Keys::coding_start_game, coding_restart, coding_restore,
                                coding_timer_pause, coding_timer_reusme, buy_tutorial_succ};

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* o = object.get()) o->SetActive(shown);
}

// May be null, so each caller checks before reading settings.
std::shared_ptr<PlayerData> StoredPlayer() { return DataManager::Singleton().playerData(); }
}  // namespace

void UICodingWindow::RegisterType() {
  engine::TypeRegistry::Get()
      .Add<UICodingWindow, WWindow>(kTypeName)
      .Field("cmdTypePanel", &UICodingWindow::cmdTypePanel)
      .Field("startToggle", &UICodingWindow::startToggle)
      .Field("returnButton", &UICodingWindow::returnButton)
      .Field("blockInputGroup", &UICodingWindow::blockInputGroup)
      .Field("timeText", &UICodingWindow::timeText)
      .Field("levelText", &UICodingWindow::levelText)
      .Field("topLeftEdit", &UICodingWindow::topLeftEdit)
      .Field("topLeftExecute", &UICodingWindow::topLeftExecute)
      .Field("button1X", &UICodingWindow::button1X)
      .Field("button2X", &UICodingWindow::button2X)
      .Field("nobuyTutorial", &UICodingWindow::nobuyTutorial)
      .Field("buyTutorial", &UICodingWindow::buyTutorial)
      .Field("blockScrollView", &UICodingWindow::blockScrollView)
      .Method("OnPauseClick", &UICodingWindow::OnPauseClick)
      .Method("OnTutorialClick", &UICodingWindow::OnTutorialClick)
      .Method("OnButton1XClick", &UICodingWindow::OnButton1XClick)
      .Method("OnButton2XClick", &UICodingWindow::OnButton2XClick)
      .Method("OnReturnButtonClick", &UICodingWindow::OnReturnButtonClick)
      .Method("OnEditFuncClick", &UICodingWindow::OnEditFuncClick);
}

// Gives null when the blueprint can't be made or holds no panel; in the second case the new object
// is destroyed, so nothing stays behind under parent. The panel is initialized but has no program
// yet.
UIEditFuncPanel* UICodingWindow::CreateEditFuncPanel(engine::Transform* parent) {
  engine::SceneObject* obj = RBlueprint::Instantiate(PathUtils::CombinePath(RBlueprint::kBlueprintUIPath, UIEditFuncPanel::kName), parent);
  if (!obj) return nullptr;
  // The guide finds the main panel's empty hint under this name.
  obj->set_name("EditFuncPanel(Clone)");
  UIEditFuncPanel* panel = obj->GetComponentInChildren<UIEditFuncPanel>(true);
  if (!panel) {
    engine::DestroyImmediate(obj);
    return nullptr;
  }
  panel->Initialize();
  return panel;
}

UIEditFuncPanel* UICodingWindow::curEditFunc() const { return m_CurEditFunc.get(); }

UIEditFuncPanel* UICodingWindow::mainFunc() const { return m_MainFunc.get(); }

// Prefers the input group, so panels created under it stop taking touches when OnUpdateUI turns
// off the group's raycasts during a run. The scroll view is the fallback.
engine::Transform* UICodingWindow::blockArea() const {
  if (engine::CanvasGroup* group = blockInputGroup.get()) return &group->transform();
  return blockScrollView.get();
}

// ---- life cycle

void UICodingWindow::Init() {
  WWindow::Init();
  m_EditFuncs.clear();

  // The clock is made once and paused straight away; coding_start_game sets it going. The callback
  // captures this, so OnDestroyed has to unregister it.
  m_Timeline = TimerManager::Register(999999999, [this](TimeLine& line) { OnTimer(line); }, false);
  if (m_Timeline) {
    m_Timeline->set_CallbackInterval(1);
    m_Timeline->Pause();
  }

  m_OnlySetToggleValue = false;
  m_IsGameStart = false;
  // The toggle stays hidden until OnCmdSizeChanged reports at least one statement, and the return
  // button until a panel other than main is shown.
  if (engine::Toggle* toggle = startToggle.get()) toggle->sceneObject().SetActive(false);
  if (UIButtonExtension* button = returnButton.get()) button->sceneObject().SetActive(false);
  if (engine::CanvasGroup* group = blockInputGroup.get()) group->set_blocksRaycasts(true);

  if (engine::Transform* area = blockArea()) {
    if (UIEditFuncPanel* panel = CreateEditFuncPanel(area)) {
      m_MainFunc = engine::Ref<UIEditFuncPanel>(panel);
      m_CurEditFunc = m_MainFunc;
      m_EditFuncs.push_back(m_MainFunc);
      // Attached before the first InitCmd so that changes made by loading are heard too. Only the
      // main panel gets this listener here, so the start toggle follows main's size.
      panel->onChildrenChanged().Add(Delegate<int>(this, &UICodingWindow::OnCmdSizeChanged));
      // An empty "main" until a program arrives: a level without a starting
      // program edits it, and a restart comes back to it.
      panel->InitCmd(std::string("{\"") + Code::CodeSerialize::FUNC_NAME_KEY + "\":\"" + Code::CodeSerialize::FUNC_MAIN + "\"}");
      panel->set_freeTrans(dynamic_cast<engine::RectTransform*>(cachedTransform()));
    } else {
      LogManager::LogError("UICodingWindow: the main function panel cannot be made");
    }
  }

  if (UIButtonExtension* button = returnButton.get())
    button->onClick().AddListener([this] { OnReturnButtonClick(); }, this);
  if (engine::Toggle* toggle = startToggle.get())
    toggle->onValueChanged().AddListener([this](bool isOn) { OnStartToggleValueChanged(isOn); }, this);
  // Sets the toggle off with the guard flag up, so the listener added just above does not take
  // this for a request to restore.
  ResetStartToggleState();

  // Each subscription from here on has its counterpart in UnsubscribeAll, matched by key and
  // payload type; a new one needs both.
  for (const char* key : kIntKeys) Subcribe<int>(key, MessageHandler<int>(this, &UICodingWindow::OnIntMessage));
  Subcribe<Game::Map::TypeBaseDataList>(Keys::coding_initcreatecmd,
                                        MessageHandler<Game::Map::TypeBaseDataList>(this, &UICodingWindow::OnPaletteMessage));
  Subcribe<Game::Map::CmdSerializeDataList>(Keys::coding_initcmd,
                                            MessageHandler<Game::Map::CmdSerializeDataList>(this, &UICodingWindow::OnProgramMessage));
  Subcribe<engine::Vec2>(Keys::coding_init_camera, MessageHandler<engine::Vec2>(this, &UICodingWindow::OnVec2Message));
  Subcribe<Code::ErrorCode>(Keys::coding_game_over, MessageHandler<Code::ErrorCode>(this, &UICodingWindow::OnGameOverMessage));
  Subcribe<bool>(coding_levelscene, MessageHandler<bool>(this, &UICodingWindow::OnLevelSceneMessage));
}

void UICodingWindow::Show() {
  WWindow::Show();
  auto& map = Game::Map::MapMgr::Singleton();
  const bool needBuy = GameData::mapData().ISNeedBuy(map.section(), map.level());
  SetShown(buyTutorial, !needBuy);
  SetShown(nobuyTutorial, needBuy);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LEVEL_LOAD);
}

void UICodingWindow::OnLateFrame() {
  WWindow::OnLateFrame();
  // After its game over the run is not stepped again: a level left meanwhile
  // clears the manager, which would otherwise report a second game over.
  if (m_BeginExecution && !m_RunIsOver && engine::Time::frameCount() > m_ExecuteFrame) ExecutionMgr::Singleton().UpdateExecute();
}

// Mirrors the subscriptions in Init.
void UICodingWindow::UnsubscribeAll() {
  for (const char* key : kIntKeys) Unsubscribe<int>(key);
  Unsubscribe<Game::Map::TypeBaseDataList>(Keys::coding_initcreatecmd);
  Unsubscribe<Game::Map::CmdSerializeDataList>(Keys::coding_initcmd);
  Unsubscribe<engine::Vec2>(Keys::coding_init_camera);
  Unsubscribe<Code::ErrorCode>(Keys::coding_game_over);
  Unsubscribe<bool>(coding_levelscene);
}

void UICodingWindow::OnDestroyed() {
  // Messages are cut off first, so none can reach the window while its panels are being cleared.
  UnsubscribeAll();
  // The timer's callback holds a bare pointer to this window, so it has to go before the window
  // does.
  if (m_Timeline) TimerManager::UnRegister(m_Timeline);
  m_Timeline.reset();
  // A scene change during the game-over wait must not leave all input off.
  BlockInputForGameOver(false);
  for (auto& p : m_EditFuncs)
    if (UIEditFuncPanel* panel = p.get()) panel->Clear();
  WWindow::OnDestroyed();
}

// Before coding_start_game has arrived the back key does nothing. The result is false in every
// case, whether or not the menu was opened.
bool UICodingWindow::OnEscPress() {
  // The back key is read beside the event system: during the game-over wait,
  // when every other input is off, it must not open the menu either (its time
  // scale 0 would stop the wait, and the result would never come).
  if (m_IsGameStart && !m_GameOverBlocksInput) OnPauseClick();
  return false;
}

// ---- bus

void UICodingWindow::OnIntMessage(const std::string& key, const int&) {
  // The int payload is ignored; the key alone picks the action.
  if (key == Keys::coding_init_game) {
    auto& map = Game::Map::MapMgr::Singleton();
    if (engine::Text* text = levelText.get()) text->set_text(std::to_string(map.section()) + "-" + std::to_string(map.level()));
  } else if (key == Keys::coding_start_game) {
    // From this message on the clock runs and the back key can open the menu.
    ResumeTimer();
    m_IsGameStart = true;
  } else if (key == coding_restart) {
    OnRestartGame();
  } else if (key == coding_restore) {
    OnRestoreGame();
  } else if (key == coding_timer_pause) {
    PauseTimer();
  } else if (key == coding_timer_reusme) {
    ResumeTimer();
  } else if (key == buy_tutorial_succ) {
    SetShown(buyTutorial, true);
  }
}

void UICodingWindow::OnVec2Message(const std::string& key, const engine::Vec2& value) {
  if (key == Keys::coding_init_camera) InitMainCamera(value);
}

void UICodingWindow::OnPaletteMessage(const std::string&, const Game::Map::TypeBaseDataList& value) {
  if (UICmdTypePanel* palette = cmdTypePanel.get()) {
    // The bus value is const, so the palette is given a copy of the list that it may change.
    Game::Map::TypeBaseDataList entries = value;
    palette->Show(entries);
  }
}

void UICodingWindow::OnProgramMessage(const std::string&, const Game::Map::CmdSerializeDataList& value) { InitCmd(value); }

void UICodingWindow::OnGameOverMessage(const std::string&, const Code::ErrorCode& value) { OnGameOver(value); }

void UICodingWindow::OnLevelSceneMessage(const std::string&, const bool& value) { LevelSence(value); }

// ---- program

void UICodingWindow::InitCmd(const Game::Map::CmdSerializeDataList& cmds) {
  engine::Transform* area = blockArea();
  if (!area) {
    LogManager::LogWarning("UICodingWindow: no block area; the program is not shown");
    return;
  }
  // Works on m_EditFuncs itself, so the loop below must come after it to cover the panels as
  // loading leaves them.
  CodeDeserialize::Deserialize(cmds, m_EditFuncs, area);
  auto* own = dynamic_cast<engine::RectTransform*>(cachedTransform());
  for (auto& p : m_EditFuncs) {
    UIEditFuncPanel* panel = p.get();
    if (!panel) continue;
    panel->set_freeTrans(own);
    // Exactly main is left visible, and ShowPanel then records it as the panel being edited.
    if (panel == mainFunc()) panel->Show();
    else panel->Hide();
  }
  ShowPanel(mainFunc());
}

// Only records the current panel and sets the return button; hiding the old panel and showing the
// new one is up to the caller.
void UICodingWindow::ShowPanel(UIEditFuncPanel* panel) {
  m_CurEditFunc = engine::Ref<UIEditFuncPanel>(panel);
  // The way back to main is offered exactly while another panel is shown.
  if (UIButtonExtension* button = returnButton.get()) button->sceneObject().SetActive(panel && panel != mainFunc());
}

void UICodingWindow::OnCmdSizeChanged(int size) {
  engine::Toggle* toggle = startToggle.get();
  if (!toggle) return;
  // An empty main program takes the start toggle away, so it can't be started; the first statement
  // brings it back.
  if (size == 0) toggle->sceneObject().SetActive(false);
  else if (!toggle->sceneObject().activeSelf()) toggle->sceneObject().SetActive(true);
}

// Looks the function up by name, and the first match wins. An unknown name gives a toast and a log
// line, and the current panel stays as it is.
void UICodingWindow::OnEditFuncClick(const std::string& funName) {
  UIEditFuncPanel* found = nullptr;
  for (auto& p : m_EditFuncs)
    if (UIEditFuncPanel* panel = p.get(); panel && panel->funcName() == funName) {
      found = panel;
      break;
    }
  if (!found) {
    const std::string text = "funName = " + funName + " is not define!";
    Toast::Show(text);
    LogManager::LogError(text);
    return;
  }
  // The old panel is hidden before the new one is shown: if the clicked function is the one
  // already open, the reverse order would leave nothing visible.
  if (UIEditFuncPanel* current = curEditFunc()) current->Hide();
  found->Show();
  ShowPanel(found);
}

void UICodingWindow::OnReturnButtonClick() {
  UIEditFuncPanel* current = curEditFunc();
  UIEditFuncPanel* main = mainFunc();
  if (!main || current == main) return;
  if (current) current->Hide();
  main->Show();
  ShowPanel(main);
}

void UICodingWindow::SaveToExecuteMgr() {
  ExecutionMgr& mgr = ExecutionMgr::Singleton();
  // Emptied first, or each run would add the same functions on top of those from the last one.
  mgr.ClearCode();
  for (auto& p : m_EditFuncs) {
    UIEditFuncPanel* panel = p.get();
    if (!panel) continue;
    // Save comes before codeState is handed over, so the manager gets the panel's present
    // statements.
    panel->Save();
    mgr.AddFunc(panel->codeState());
  }
}

// Turns the panels' current program into records by way of ExecutionMgr, whose stored code is
// replaced on the way. The first Restore takes back whatever an earlier save had linked, so saving
// starts from the same state each time. Empty text gives an empty list.
Game::Map::CmdSerializeDataList UICodingWindow::Serialize() {
  for (auto& p : m_EditFuncs)
    if (UIEditFuncPanel* panel = p.get()) panel->Restore();
  SaveToExecuteMgr();
  const std::string text = ExecutionMgr::Singleton().Serialize();
  // The panels give their statements back, so a later run links each statement once.
  for (auto& p : m_EditFuncs)
    if (UIEditFuncPanel* panel = p.get()) panel->Restore();
  Game::Map::CmdSerializeDataList out;
  if (text.empty()) return out;
  try {
    for (const auto& element : Framework::UJson::ToObject(text)) {
      auto record = std::make_shared<Code::CmdSerializeData>();
      record->Parse(&element);
      out.push_back(std::move(record));
    }
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    // The result is all or nothing: if the third record fails to parse, the two already read are
    // dropped as well.
    out.clear();
  }
  return out;
}

void UICodingWindow::Clear() {
  for (auto& p : m_EditFuncs)
    if (UIEditFuncPanel* panel = p.get()) panel->Clear();
  ResetStartToggleState();
  m_BeginExecution = false;
}

// ---- run

void UICodingWindow::ResetStartToggleState() {
  engine::Toggle* toggle = startToggle.get();
  if (!toggle) return;
  // Changing the toggle can call OnStartToggleValueChanged, which takes "off" as the player
  // stopping the run and would restore the map. The flag makes that handler return at once, and it
  // is lowered again right after the change.
  m_OnlySetToggleValue = true;
  toggle->set_isOn(false);
  m_OnlySetToggleValue = false;
}

void UICodingWindow::OnStartToggleValueChanged(bool isOn) {
  if (m_OnlySetToggleValue) return;
  // Switching the toggle off by hand stops the run and goes back to editing.
  if (!isOn) {
    OnRestoreGame();
    return;
  }
  // The panels' code has to be in the manager before Execute below can run it.
  SaveToExecuteMgr();
  MapHelper::Prepare();
  ExecutionMgr& mgr = ExecutionMgr::Singleton();
  // A program without lines is refused (its error line is logged) and nothing
  // runs: the run look stays until the child turns the toggle off.
  mgr.Execute();
  m_BeginExecution = true;
  // Clears the mark left by the previous run's game over; with it still set, OnLateFrame would
  // never step this one.
  m_RunIsOver = false;
  // OnLateFrame steps only in frames after this one: started in frame 100, the run takes its first
  // step in frame 101, even if the late update of frame 100 is still to come.
  m_ExecuteFrame = engine::Time::frameCount();
  if (auto* control = Game::Map::MapMgrCamera::mapCameraControl()) control->set_isBegin(true);
  OnUpdateUI(true);
  SetTimeScale();
  // The clock stands still during a run, so the time passed to ExecutionMgr is time spent editing.
  // OnRestoreGame starts it again.
  PauseTimer();
}

// Undoes a run: the map is restored, the panels take their statements back, and only then is the
// manager's code cleared. Lowering m_BeginExecution stops the stepping in OnLateFrame. The clock
// is left to the caller.
void UICodingWindow::OnRestore() {
  MapHelper::Restore();
  for (auto& p : m_EditFuncs)
    if (UIEditFuncPanel* panel = p.get()) panel->Restore();
  ExecutionMgr& mgr = ExecutionMgr::Singleton();
  mgr.ClearCode();
  mgr.Restore();
  m_BeginExecution = false;
  OnUpdateUI(false);
  // Puts the scale back to 1 without saving it, so the player's chosen speed is still there for
  // the next run.
  OneTimeScale();
}

void UICodingWindow::OnUpdateUI(bool isExecute) {
  // An exception from a panel is logged and goes no further, so the callers still get to set the
  // time scale and the clock after this call.
  try {
    SetShown(topLeftEdit, !isExecute);
    SetShown(topLeftExecute, isExecute);
    // Blocks take no touches while the program runs, so it can't be edited under the running code.
    if (engine::CanvasGroup* group = blockInputGroup.get()) group->set_blocksRaycasts(!isExecute);
    for (auto& p : m_EditFuncs)
      if (UIEditFuncPanel* panel = p.get()) panel->OnUpdateUI(isExecute);
    if (UICmdTypePanel* palette = cmdTypePanel.get()) palette->OnUpdateUI(isExecute);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

// ---- speed

void UICodingWindow::SetTimeScale() {
  std::shared_ptr<PlayerData> player = StoredPlayer();
  if (!player) return;
  // Any stored speed other than 1 or 2 leaves both the scale and the buttons as they are.
  if (player->GameSpeed == 2) TwoTimeScale();
  else if (player->GameSpeed == 1) OneTimeScale();
}

// The visible button names the speed in use, not the one a click would bring.
void UICodingWindow::OneTimeScale() {
  SetShown(button1X, true);
  SetShown(button2X, false);
  engine::Time::set_timeScale(1);
}

void UICodingWindow::TwoTimeScale() {
  SetShown(button1X, false);
  SetShown(button2X, true);
  engine::Time::set_timeScale(2);
}

void UICodingWindow::SaveTimeScale() {
  std::shared_ptr<PlayerData> player = StoredPlayer();
  if (!player) return;
  // Takes the speed from the engine, so the new scale has to be set first, as both button handlers
  // do; 2.0 is stored as 2.
  player->GameSpeed = static_cast<int32_t>(engine::Time::timeScale());
  DataManager::Singleton().SaveData<PlayerSetting>(false);
}

// A click on the 1X button means "leave 1X", so it goes to double speed; the 2X button works the
// other way round.
void UICodingWindow::OnButton1XClick() {
  TwoTimeScale();
  SaveTimeScale();
}

void UICodingWindow::OnButton2XClick() {
  OneTimeScale();
  SaveTimeScale();
}

// ---- game over

void UICodingWindow::BlockInputForGameOver(bool block) {
  // A repeated call with the same value does nothing, so each block is matched by one release.
  // OnDestroyed can therefore call this with false even if input was never blocked.
  if (m_GameOverBlocksInput == block) return;
  m_GameOverBlocksInput = block;
  WindowRoot::SetEventSystemEnabled(this, !block);
}

void UICodingWindow::OnGameOver(Code::ErrorCode code) {
  // Set before anything else, so OnLateFrame stops stepping while the result is being prepared.
  m_RunIsOver = true;
  BlockInputForGameOver(true);
  MapHelper::Over();
  if (code == Code::ErrorCode::ArriveTarget)
    if (auto* control = Game::Map::MapMgrCamera::mapCameraControl()) control->CameraZoom();
  StartRoutine(GameOverRoutine(code), "GameOver");
}

engine::Routine UICodingWindow::GameOverRoutine(Code::ErrorCode code) {
  // The wait below runs on game time, so at scale 2 it would be over in half the real time. Normal
  // speed comes first for that reason.
  OneTimeScale();
  co_await engine::Seconds(kResultDelay);
  // Input returns before a result window opens, since its buttons need it.
  BlockInputForGameOver(false);
  if (AudioManager* audio = AudioManager::Singleton()) audio->StopAll(false);
  if (code != Code::ErrorCode::ArriveTarget) {
    // The any holds the ErrorCode itself, the first type the fail window tries when it reads its
    // parameter.
    UIManager::ShowWindow(kFailWindow, std::any(code));
    co_return;
  }
  // The coding screen is hidden while the closing story plays, and the callback shows it again
  // just before the success window opens.
  Display(false);
  // The story may outlast this window; the callback then finds the reference empty and opens
  // nothing.
  engine::Ref<UICodingWindow> self(this);
  UIStoryAnimWindow::StartStoryAnim(StoryAnimType::end, [self] {
    UICodingWindow* window = self.get();
    if (!window) return;
    window->Display(true);
    UIManager::ShowWindow(kSuccWindow);
  });
}

// ---- restart, restore, leave

void UICodingWindow::OnRestartGame() {
  // Starts the level over: the run is undone, the clock is reset, and each panel is loaded again
  // from its serialized text. OnRestoreGame, by contrast, leaves the blocks and the elapsed time
  // alone.
  ResetStartToggleState();
  OnRestore();
  if (m_Timeline) m_Timeline->Reset();
  for (auto& p : m_EditFuncs) {
    UIEditFuncPanel* panel = p.get();
    if (!panel) continue;
    // A copy: loading clears the panel first.
    const std::string text = panel->serializedText();
    panel->InitCmd(text);
    // Loading shows a panel: only the one being edited stays shown.
    if (panel != curEditFunc()) panel->Hide();
  }
  for (auto& p : m_EditFuncs)
    if (UIEditFuncPanel* panel = p.get()) panel->set_freeTrans(dynamic_cast<engine::RectTransform*>(cachedTransform()));
}

// Goes back to the program as the player left it and lets the clock run on from where it paused.
void UICodingWindow::OnRestoreGame() {
  ResetStartToggleState();
  OnRestore();
  ResumeTimer();
}

void UICodingWindow::LevelSence(bool toMainMap) {
  // The callbacks capture only the flag, not this window, because it may be gone once the other
  // scene is entered; that is also why they post through the static WObject call.
  Scene::Singleton().EnterScene(SceneType::Begin, [toMainMap] {
    if (toMainMap) {
      // The false posted here is paired with the true in the request's callback, and the level
      // list path below does the same.
      WObject::AddMessage<bool>(loading_wait_net_end, false);
      CommonNetRequest::Singleton().RequestToMainMap(
          [] {
            CommonNetRequest::Singleton().REQOpenApp(nullptr);
            WObject::AddMessage<bool>(loading_wait_net_end, true);
          },
          true);
      return;
    }
    std::shared_ptr<PlayerData> player = StoredPlayer();
    // Returns before the false message is posted, so no wait is announced that nothing would end.
    if (!player) return;
    WObject::AddMessage<bool>(loading_wait_net_end, false);
    CommonNetRequest::Singleton().RequestToLevel(
        player->selectedSection,
        [] {
          GameData::mapData().set_dirtySceneData(true);
          CommonNetRequest::Singleton().REQOpenApp(nullptr);
          WObject::AddMessage<bool>(loading_wait_net_end, true);
        },
        true);
  }, {});
}

void UICodingWindow::OnPauseClick() { UIManager::ShowWindow(kExitMenuWindow); }

void UICodingWindow::OnTutorialClick() {
  auto& map = Game::Map::MapMgr::Singleton();
  engine::Ref<UICodingWindow> self(this);
  // The clock is paused only if the tutorial really opened; the callback passed here is what
  // resumes it, so a refused request must leave the clock running.
  const bool opened = CommonNetRequest::Singleton().REQWebTutorial(map.section(), map.level(), kPath, [self] {
    if (UICodingWindow* window = self.get()) window->ResumeTimer();
  });
  if (opened) PauseTimer();
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LEVEL_LEARN_CLICK);
}

// ---- timer

void UICodingWindow::OnTimer(TimeLine& line) {
  const int64_t seconds = line.Clockwise();
  if (engine::Text* text = timeText.get()) text->set_text(SystemTime::GetTimeMinFormat(seconds));
  // Each tick also hands the elapsed seconds to the manager, so its time is the last one shown on
  // screen.
  ExecutionMgr::Singleton().set_spendTime(seconds);
}

void UICodingWindow::PauseTimer() {
  // m_Timeline is null if registration gave nothing, and again after OnDestroyed, so both clock
  // methods check it.
  if (m_Timeline) m_Timeline->Pause();
}

void UICodingWindow::ResumeTimer() {
  if (m_Timeline) m_Timeline->Resume();
}

// ---- camera

float UICodingWindow::BlockEditorScreenWidth() const {
  // Converts the editor's width from UI units to screen pixels. If the view is 600 wide in a
  // window of 1200 and the screen has 2400 pixels, the result is 600 * (2400 / 1200) = 1200. The
  // current panel's scroll view is measured first, then blockScrollView.
  const engine::RectTransform* view = nullptr;
  if (UIEditFuncPanel* panel = curEditFunc())
    if (engine::ScrollRect* scroll = panel->scrollView()) view = dynamic_cast<const engine::RectTransform*>(&scroll->transform());
  if (!view) view = blockScrollView.get();
  const auto* own = dynamic_cast<const engine::RectTransform*>(&sceneObject().transform());
  // A missing view or a window not yet laid out gives 0, which also keeps the division below away
  // from a zero width.
  if (!view || !own || own->rect().width <= 0) return 0;
  return view->rect().width * (static_cast<float>(engine::Screen::width()) / own->rect().width);
}

void UICodingWindow::InitMainCamera(engine::Vec2 mapSize) {
  Game::Map::CodingCameraControl* control = Game::Map::MapMgrCamera::mapCameraControl();
  if (!control) return;
  // Stays null when there is no primary player or it has no view object yet; the camera is
  // initialized all the same.
  engine::Transform* follow = nullptr;
  if (const Game::Role::Player* primary = Game::Role::PlayerMgr::Singleton().primary())
    if (engine::SceneObject* view = primary->viewObject()) follow = &view->transform();
  control->InitCamera(BlockEditorScreenWidth(), follow, mapSize);
  // The camera is marked as not begun until the start toggle sets this to true.
  control->set_isBegin(false);
}

}  // namespace Client
