#pragma once
// The debug panel (debug builds): an "OpenSetting" button left of the log
// console's button opens a window of settings — frame-rate limit, the client
// log switch, filling the level's answer program, the system information, the
// game's windows and their skeletal animations shown or hidden, clearing the
// preference store, and the game's time scale. While open, the game's windows
// take no input.

#include <string>

#include "engine/base/Object.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/scene/SceneObject.h"

namespace Client {

class DebugSetting : public engine::SceneBehaviour {
 public:
  // Set on each drawing from the screen and the console sizes.
  static inline int windowWidth = 0;
  static inline int fontSize = 0;
  static inline int buttonWidth = 0;
  static inline int buttonHeight = 0;

  // Posts the current level's answer program on "coding_initcmd" when the
  // level has one; nothing otherwise.
  static void QuickCreateCmd();
  // One debug line with every system-information value of the device.
  static void ShowSystemInfo();
  // A label as wide as the text's length in font sizes, then a field editing target.
  static void ShowContent(std::string& target, const std::string& text);
  // The current key event is the keypad Enter or Return, or a typed line feed.
  static bool IsEnterKey();

  void OnGui() override;

  // The time-scale button's next value after `multiple` (2, 3, 4, then 2 again).
  static int NextMultiple(int multiple) { return multiple >= 4 ? 2 : multiple + 1; }

  engine::Ref<engine::SceneObject> m_uiRoot;
  bool m_IsShowWindow = false;
  bool m_IsDebugLog = true;
  bool m_IsShowUI = true;
  bool m_AnimationShow = true;
  engine::Vec2 m_scroll;
  float m_TimeScale = 1;
  int m_Multiple = 2;

 private:
  void DrawWindow();
  engine::SceneObject* UiRoot();
};

}  // namespace Client
