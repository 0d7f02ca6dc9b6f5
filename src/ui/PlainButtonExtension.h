#pragma once
// The bare button of the start-up panels: click, long press (once or
// repeated), press, release, enter and exit, all without arguments; no scale
// feedback, no click sound and no click lock.

#include <string>

#include "ui/ButtonExtensionBase.h"

namespace Client {

class PlainButtonExtension : public ButtonExtensionBase {
 public:
  ButtonClickedEvent& onDown() { return m_OnDown; }
  ButtonClickedEvent& onUp() { return m_OnUp; }
  ButtonClickedEvent& onEnter() { return m_OnEnter; }
  ButtonClickedEvent& onExit() { return m_OnExit; }

  // Kept for the templates; nothing reads it.
  std::string clickAuidoName;
  ButtonClickedEvent m_OnDown;
  ButtonClickedEvent m_OnUp;
  ButtonClickedEvent m_OnEnter;
  ButtonClickedEvent m_OnExit;

 protected:
  void Pressed(engine::PointerEventData&) override { m_OnDown.Invoke(); }
  void Released(engine::PointerEventData&) override { m_OnUp.Invoke(); }
  void Entered(engine::PointerEventData&) override { m_OnEnter.Invoke(); }
  void Exited(engine::PointerEventData&) override { m_OnExit.Invoke(); }
};

}  // namespace Client
