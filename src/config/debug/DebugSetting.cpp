/*
 * Draws the on-screen debug panel and applies its switches to the running client. OnGui takes the
 * shared sizes from ShowLog, draws the open/close button and, while the panel is open, calls
 * DrawWindow, which depends on those sizes. Each control is drawn and tested in the same call, so
 * a press acts at once and a changed caption shows in the next frame. Frame rate and time scale
 * are read back from the engine, while the log, UI and animation switches are flags kept in this
 * object.
 */
#include "config/debug/DebugSetting.h"

#include "base/LogManager.h"
#include "config/data/GameData.h"
#include "config/data/PrefsSystem.h"
#include "config/debug/ShowLog.h"
#include "core/messaging/BusKeys.h"
#include "core/messaging/MessageBusManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/imgui/ImGuiControls.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "base/UJson.h"
#include "puzzle/map/MapData.h"
#include "puzzle/map/MapMgr.h"
#include "ui/WindowRoot.h"

namespace Client {

using engine::ImGuiControls;

namespace {

// A button as high as the panel's buttons and as wide as its caption.
bool RowButton(const std::string& caption) {
  // The extra 8 leaves room around the caption. The height is the one OnGui set earlier in the
  // frame.
  return ImGuiControls::Button(caption, ImGuiControls::TextWidth(caption) + 8, static_cast<float>(DebugSetting::buttonHeight));
}

}  // namespace

// Publishes the current level's stored answer as a program under coding_initcmd. A missing level
// or an empty answer ends it quietly; an unreadable one is logged and no message goes out.
void DebugSetting::QuickCreateCmd() {
  const auto level =
      GameData::mapData().GetLevelData(Game::Map::MapMgr::Singleton().section(), Game::Map::MapMgr::Singleton().level());
  if (!level || level->Rightanswer.empty()) return;
  try {
    // The answer is an array of serialised statements: read it as the list under one key.
    Framework::JsonNode holder = Framework::JsonNode::object();
    holder["answer"] = Framework::UJson::ToObject(level->Rightanswer);
    Game::Map::CmdSerializeDataList program;
    Game::Code::CmdSerializeData::Parse(&holder, "answer", program);
    Messaging::Bus::MessageBusManager::AddMessage<Game::Map::CmdSerializeDataList>(
        Messaging::Bus::Keys::coding_initcmd, program);
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("DebugSetting: the level's answer is not a program: ") + e.what());
  }
}

void DebugSetting::ShowSystemInfo() {
  using engine::SystemInfo;
  const std::pair<const char*, std::string> values[] = {
      {"deviceModel", SystemInfo::deviceModel()},
      {"deviceName", SystemInfo::deviceName()},
      {"operatingSystem", SystemInfo::operatingSystem()},
      {"deviceUniqueIdentifier", SystemInfo::deviceUniqueIdentifier()},
      {"processorCount", std::to_string(SystemInfo::processorCount())},
      {"systemMemorySize", std::to_string(SystemInfo::systemMemorySize())},
      {"availableMemorySize", std::to_string(SystemInfo::availableMemorySize())},
  };
  // 26 signs, the 10 letters of the title and 26 more make 62, the length of the closing rule, so
  // change them together.
  std::string text = "\n" + std::string(26, '=') + "SystemInfo" + std::string(26, '=') + "\n";
  for (const auto& [name, value] : values) text += std::string(name) + "----------" + value + "\n";
  text += std::string(62, '=');
  LogManager::Log(text);
}

void DebugSetting::ShowContent(std::string& target, const std::string& text) {
  ImGuiControls::BeginRow();
  // Reserves one font size per byte of the text: 5 ASCII letters at size 20 give a width of 100.
  ImGuiControls::Label(text, static_cast<float>(text.size()) * static_cast<float>(fontSize));
  ImGuiControls::TextField("content." + text, target, static_cast<float>(buttonWidth), static_cast<float>(buttonHeight));
  ImGuiControls::EndRow();
}

bool DebugSetting::IsEnterKey() {
  return engine::Input::GetKeyDown(engine::KeyCode::KeypadEnter) || engine::Input::GetKeyDown(engine::KeyCode::Return) ||
         engine::Input::inputString().find('\n') != std::string::npos;
}

engine::SceneObject* DebugSetting::UiRoot() {
  // The search by name runs again as long as the reference is empty.
  if (!m_uiRoot) m_uiRoot = engine::Ref<engine::SceneObject>(engine::SceneObject::Find("UIWindowRoot"));
  return m_uiRoot.get();
}

void DebugSetting::OnGui() {
  const float width = static_cast<float>(engine::Screen::width());
  windowWidth = engine::Screen::width();
  buttonWidth = ShowLog::buttonWidth();
  buttonHeight = ShowLog::buttonHeight();
  fontSize = ShowLog::fontSize();
  ImGuiControls::SetFontSize(static_cast<float>(fontSize));
  const float bw = static_cast<float>(buttonWidth), bh = static_cast<float>(buttonHeight);

  ImGuiControls::BeginArea("DebugSetting.top", {0, 0});
  ImGuiControls::BeginRow();
  // Leaves the last button width of the row to the log console's own button. With a width of 1000
  // and buttons of 100 the space is 795, so this button ends near 895.
  ImGuiControls::Space(width - 2 * bw - 5, bh);
  if (ImGuiControls::Button(m_IsShowWindow ? "CloseSetting" : "OpenSetting", bw, bh)) {
    const bool wasOpen = m_IsShowWindow;
    m_IsShowWindow = !m_IsShowWindow;
    // The state before the flip is passed on: opening the panel sends false, closing it sends
    // true.
    WindowRoot::SetEventSystemEnabled(this, wasOpen);
  }
  ImGuiControls::EndRow();
  ImGuiControls::EndArea();
  if (m_IsShowWindow) DrawWindow();
}

void DebugSetting::DrawWindow() {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  const float bw = static_cast<float>(buttonWidth), bh = static_cast<float>(buttonHeight);
  const engine::Color background = engine::Color::black();
  ImGuiControls::SetBackgroundColor(background);
  const float ww = static_cast<float>(windowWidth);
  // Keeps one button height free above and below. On a height of 1080 with buttons of 60 the
  // window starts at 60, is 960 high and ends at 1020.
  ImGuiControls::BeginWindow(1, "DebugSetting", engine::Rect((width - ww) / 2, bh, ww, height - 2 * bh));
  const engine::Vec2 room = ImGuiControls::WindowContentSize();
  ImGuiControls::BeginScrollView("DebugSetting.content", m_scroll, room.x, room.y);

  ImGuiControls::Label("Settings:");
  ImGuiControls::BeginRow();
  // The engine's current rate picks the one button drawn: exactly 45 offers to lift the limit, any
  // other value offers to set it.
  if (engine::Time::targetFrameRate() == 45) {
    if (RowButton("UnLimitFrame")) engine::Time::set_targetFrameRate(-1);
  } else if (RowButton("LimitFrame")) {
    engine::Time::set_targetFrameRate(45);
  }
  if (RowButton(m_IsDebugLog ? "CloseLog" : "OpenLog")) {
    m_IsDebugLog = !m_IsDebugLog;
    if (LogManager* log = LogManager::Singleton()) log->set_IsShowLog(m_IsDebugLog);
  }
  if (RowButton("FillCode")) QuickCreateCmd();
  ImGuiControls::EndRow();

  ImGuiControls::Label("LogicSettings:");
  ImGuiControls::BeginRow();
  if (RowButton("SystemInfo")) ShowSystemInfo();
  ImGuiControls::EndRow();

  ImGuiControls::Label("LogicSettings:");
  ImGuiControls::BeginRow();
  if (RowButton(m_IsShowUI ? "HideUI" : "ShowUI")) {
    m_IsShowUI = !m_IsShowUI;
    if (engine::SceneObject* root = UiRoot()) root->SetActive(m_IsShowUI);
  }
  if (RowButton(m_AnimationShow ? "HideUIAnimation" : "ShowUIAnimation")) {
    m_AnimationShow = !m_AnimationShow;
    if (engine::SceneObject* root = UiRoot())
      for (engine::SkeletonGraphic* graphic : root->GetComponentsInChildren<engine::SkeletonGraphic>(true))
        graphic->set_enabled(m_AnimationShow);
  }
  // Deletes every key of the preference store, not one record. Records already in memory stay, and
  // a later write stores them again.
  if (RowButton("ClearRecord")) PrefsSystem::Singleton().Clear();
  ImGuiControls::EndRow();

  ImGuiControls::Label("TimeSacle:");
  ImGuiControls::BeginRow();
  // Read afresh each frame so that the slider follows changes made by the buttons below or by
  // other code.
  m_TimeScale = engine::Time::timeScale();
  const float moved = ImGuiControls::Slider("DebugSetting.timeScale", m_TimeScale, 0, 4, 3 * bw, bh);
  if (moved != m_TimeScale) {
    m_TimeScale = moved;
    engine::Time::set_timeScale(m_TimeScale);
  }
  ImGuiControls::Label(ImGuiControls::Number(m_TimeScale), bw);
  ImGuiControls::EndRow();
  ImGuiControls::BeginRow();
  // The caption names the scale this press will apply: at 2 it reads X2 and sets 2, and only then
  // moves on. Max, Pause and Reset leave that position alone.
  if (ImGuiControls::Button("X" + std::to_string(m_Multiple), bw, bh)) {
    engine::Time::set_timeScale(static_cast<float>(m_Multiple));
    m_Multiple = NextMultiple(m_Multiple);
  }
  if (ImGuiControls::Button("Max", bw, bh)) engine::Time::set_timeScale(4);
  if (ImGuiControls::Button("Pause", bw, bh)) engine::Time::set_timeScale(0);
  if (ImGuiControls::Button("Reset", bw, bh)) engine::Time::set_timeScale(1);
  ImGuiControls::EndRow();

  ImGuiControls::EndScrollView();
  ImGuiControls::EndWindow();
  // Puts the default back so that the black background does not carry over to what is drawn next.
  ImGuiControls::SetBackgroundColor(ImGuiControls::defaultBackground());
}

}  // namespace Client
