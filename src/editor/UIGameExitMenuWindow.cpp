/*
 * Freezes a level while its menu is open and undoes that on the way out. Show keeps the time scale
 * in m_TimeScale and sets m_Paused, and ToBack uses both to resume once. Restart and quit post
 * their message first, then close through ToBack, then record the level's outcome.
 */
#include "editor/UIGameExitMenuWindow.h"

#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "engine/base/TypeRegistry.h"
#include "engine/scene/Time.h"
#include "net/messages/AdventureMessages.h"
#include "resource/AudioManager.h"

namespace Client {

namespace {
constexpr const char* coding_restart = "coding_restart";
constexpr const char* coding_levelscene = "coding_levelscene";

void PauseSound(bool pause) {
  if (AudioManager* audio = AudioManager::Singleton()) audio->PauseAll(pause);
}
}  // namespace

void UIGameExitMenuWindow::RegisterType() {
  engine::TypeRegistry::Get()
      .Add<UIGameExitMenuWindow, WWindow>(kTypeName)
      .Method("ContinueClick", &UIGameExitMenuWindow::ContinueClick)
      .Method("OnReStartClick", &UIGameExitMenuWindow::OnReStartClick)
      .Method("OnExitClick", &UIGameExitMenuWindow::OnExitClick);
}

void UIGameExitMenuWindow::Show() {
  WWindow::Show();
  // Read before it is overwritten: a scale of 1.5 is kept here, 0 applies while the menu is open,
  // and ToBack sets 1.5 again.
  m_TimeScale = engine::Time::timeScale();
  engine::Time::set_timeScale(0);
  m_Paused = true;
  PauseSound(true);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LEVEL_PAUSE_CLICK);
}

void UIGameExitMenuWindow::ToBack() {
  // Only a menu that paused gives the time back (a second way out does nothing more).
  if (m_Paused) {
    // Cleared first, so a second ToBack skips the resume and does not record another continue
    // event.
    m_Paused = false;
    engine::Time::set_timeScale(m_TimeScale);
    PauseSound(false);
    DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LEVEL_PAUSE_CONTINUE_CLICK);
  }
  WWindow::ToBack();
}

void UIGameExitMenuWindow::ContinueClick() { ToBack(); }

// With no player record or no matching level the result is 0, which both callers take as a sign to
// skip the level report.
int UIGameExitMenuWindow::SelectedMapId() {
  std::shared_ptr<PlayerData> player = DataManager::Singleton().playerData();
  if (!player) return 0;
  std::shared_ptr<MapListData> level = GameData::mapData().GetLevelData(player->selectedSection, player->selectedLevel);
  return level ? level->Mapid : 0;
}

// Since ToBack records a continue event for a paused menu, a restart leaves two click events,
// continue and then restart, with the level start between them.
void UIGameExitMenuWindow::OnReStartClick() {
  AddMessage<int>(coding_restart, -1);
  ToBack();
  if (const int mapId = SelectedMapId()) DataRecord::StartLevel(std::to_string(mapId));
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LEVEL_PAUSE_RESTART_CLICK);
}

// Quitting counts as a failed level in the records, and it too is preceded by the continue event
// from ToBack.
void UIGameExitMenuWindow::OnExitClick() {
  AddMessage<bool>(coding_levelscene, false);
  ToBack();
  if (const int mapId = SelectedMapId()) DataRecord::FailLevel(std::to_string(mapId));
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LEVEL_PAUSE_QUIT_CLICK);
}

}  // namespace Client
