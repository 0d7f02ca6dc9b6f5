#pragma once
// The pause menu of a level: while it is open game time stands still (the
// running program, waits and the level timer too) and all sound is paused. It
// offers continue, restart and quit; every way out passes through ToBack,
// which brings the sound back and the time scale it found when it opened
// (after a restart too, which the coding window ran at speed 1).

#include "ui/WWindow.h"

namespace Client {

class UIGameExitMenuWindow : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Game/UIGameExitMenuWindow";
  static constexpr const char* kTypeName = "Client.UIGameExitMenuWindow";
  static void RegisterType();

  // Base show, then the pause: the time scale is kept and set to 0, sound paused.
  void Show() override;
  // The time scale and the sound back first, then the base back handling.
  void ToBack() override;

  void ContinueClick();
  // "coding_restart" -1, then closes.
  void OnReStartClick();
  // "coding_levelscene" false (to the level list), then closes.
  void OnExitClick();

  float m_TimeScale = 1;

 private:
  // The map id of the player record's selected level, or 0 when the map data does not hold it.
  static int SelectedMapId();
  bool m_Paused = false;
};

}  // namespace Client
