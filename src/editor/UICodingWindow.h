#pragma once
// The coding window, on which a child builds and runs a level's program. It
// owns the function panels (the main one first), receives the level's palette
// and starting program over the bus, runs and stops the program through the
// run toggle, steps the run once per frame, counts the editing time, switches
// the speed between 1x and 2x and, when the run is over, opens the success or
// the failure window. The map editor embeds it for a map's starting program.
//
// States: loading (until "coding_start_game"; the back key does nothing),
// editing (timer running), running (block area takes no touches, timer
// paused), game over (all input blocked for 2 s), result shown. The result
// windows and the pause menu leave the last two through "coding_restart",
// "coding_restore" and "coding_levelscene".

#include <memory>
#include <string>
#include <vector>

#include "core/TimeLine.h"
#include "editor/CodeDeserialize.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "puzzle/code/ErrorCode.h"
#include "puzzle/map/MapData.h"
#include "ui/WWindow.h"

namespace Client {

class UICmdTypePanel;
class UIButtonExtension;
class UIEditFuncPanel;

class UICodingWindow : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Game/UICodingWindow";
  static constexpr const char* kTypeName = "Client.UICodingWindow";
  static constexpr const char* kSuccWindow = "Kelmarks/UI/Game/UICodingSuccWindow";
  static constexpr const char* kFailWindow = "Kelmarks/UI/Game/UICodingFailWindow";
  static constexpr const char* kExitMenuWindow = "Kelmarks/UI/Game/UIGameExitMenuWindow";
  // Seconds of game time between the game over and the result window.
  static constexpr double kResultDelay = 2.0;
  static void RegisterType();

  // The panel shown now; new blocks from the palette are made for it.
  UIEditFuncPanel* curEditFunc() const;
  UIEditFuncPanel* mainFunc() const;
  const CodeDeserialize::Panels& editFuncs() const { return m_EditFuncs; }
  bool isGameStart() const { return m_IsGameStart; }
  bool beginExecution() const { return m_BeginExecution; }
  const std::shared_ptr<TimeLine>& timeline() const { return m_Timeline; }

  void Init() override;
  void Show() override;
  // Steps the run while it is on, from the frame after its start, after the
  // frame's behaviours and timers (the order in which the level runner steps a program).
  void OnLateFrame() override;
  // Unsubscribes, unregisters the timer, empties the panels and gives back a game-over input block.
  void OnDestroyed() override;
  // Opens the pause menu once the game has started; the key is never let through.
  bool OnEscPress() override;

  // The run toggle: on runs the program, off stops it and goes back to editing.
  void OnStartToggleValueChanged(bool isOn);
  // The main panel's statement count: 0 hides the run toggle, more shows it.
  void OnCmdSizeChanged(int size);
  // Shows the panel of that function (a toast when there is none).
  void OnEditFuncClick(const std::string& funName);
  void OnReturnButtonClick();
  void OnPauseClick();
  void OnTutorialClick();
  // Speed 2, respectively speed 1, then saved in the player record.
  void OnButton1XClick();
  void OnButton2XClick();
  // The current program as serialised functions (main first); empty for none.
  Game::Map::CmdSerializeDataList Serialize();
  // Empties every panel and leaves the run state.
  void Clear();

  // Fits the level camera to the map and the block editor's width on screen,
  // following the primary player, then drag mode.
  void InitMainCamera(engine::Vec2 mapSize);
  // The block editor's width in screen pixels.
  float BlockEditorScreenWidth() const;

  // A function panel from its template under parent, its block view initialised; null without a template.
  static UIEditFuncPanel* CreateEditFuncPanel(engine::Transform* parent);

  // Template fields.
  engine::Ref<UICmdTypePanel> cmdTypePanel;
  engine::Ref<engine::Toggle> startToggle;
  engine::Ref<UIButtonExtension> returnButton;
  engine::Ref<engine::CanvasGroup> blockInputGroup;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::SceneObject> topLeftEdit;
  engine::Ref<engine::SceneObject> topLeftExecute;
  engine::Ref<engine::SceneObject> button1X;
  engine::Ref<engine::SceneObject> button2X;
  engine::Ref<engine::SceneObject> nobuyTutorial;
  engine::Ref<engine::SceneObject> buyTutorial;
  // The block area (parent of the panels' scroll views) when it has no input group.
  engine::Ref<engine::RectTransform> blockScrollView;

 private:
  void OnIntMessage(const std::string& key, const int& value);
  void OnVec2Message(const std::string& key, const engine::Vec2& value);
  void OnPaletteMessage(const std::string& key, const Game::Map::TypeBaseDataList& value);
  void OnProgramMessage(const std::string& key, const Game::Map::CmdSerializeDataList& value);
  void OnGameOverMessage(const std::string& key, const Game::Code::ErrorCode& value);
  void OnLevelSceneMessage(const std::string& key, const bool& value);
  void UnsubscribeAll();

  engine::Transform* blockArea() const;
  void InitCmd(const Game::Map::CmdSerializeDataList& cmds);
  void ShowPanel(UIEditFuncPanel* panel);
  void SaveToExecuteMgr();
  void OnRestore();
  void OnUpdateUI(bool isExecute);
  void SetTimeScale();
  void OneTimeScale();
  void TwoTimeScale();
  void SaveTimeScale();
  void ResetStartToggleState();
  void OnGameOver(Game::Code::ErrorCode code);
  engine::Routine GameOverRoutine(Game::Code::ErrorCode code);
  void BlockInputForGameOver(bool block);
  void OnRestartGame();
  void OnRestoreGame();
  void LevelSence(bool toMainMap);
  void OnTimer(TimeLine& line);
  void PauseTimer();
  void ResumeTimer();

  bool m_BeginExecution = false;
  bool m_OnlySetToggleValue = false;
  bool m_IsGameStart = false;
  bool m_GameOverBlocksInput = false;
  int m_ExecuteFrame = -1;
  bool m_RunIsOver = false;
  std::shared_ptr<TimeLine> m_Timeline;
  engine::Ref<UIEditFuncPanel> m_MainFunc;
  engine::Ref<UIEditFuncPanel> m_CurEditFunc;
  CodeDeserialize::Panels m_EditFuncs;
};

}  // namespace Client
