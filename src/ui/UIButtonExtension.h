#pragma once
// The button of every window: the plain click, a long press that can repeat
// while the finger stays down, press and release events with the pointer data,
// a short scale-up while pressed, a click sound from the sound table and an
// optional lock against repeated clicks.

#include "config/AudioType.h"
#include "engine/base/Math.h"
#include "ui/ButtonExtensionBase.h"

namespace Client {

class UIButtonExtension : public ButtonExtensionBase {
 public:
  enum class BTNTYPE { NONE = 0, SCALE = 1 };
  using ButtonClickedEventForParam = engine::UIEvent<engine::PointerEventData&>;

  ButtonClickedEventForParam& onDown() { return m_OnDown; }
  ButtonClickedEventForParam& onUp() { return m_OnUp; }
  ButtonClickedEventForParam& onEnter() { return m_OnEnter; }
  ButtonClickedEventForParam& onExit() { return m_OnExit; }

  // Ends the click lock.
  void SetCanTouch() { canMoreTouch = false; }

  BTNTYPE type = BTNTYPE::SCALE;
  float scaleRate = 1.1f;
  float canMoreTouchTime = 0;
  bool canMoreTouch = false;
  engine::Vec3 from{1, 1, 1};
  AUDIO_TYPE clickAuidoType = AUDIO_TYPE::COMMOM_CLICK;
  ButtonClickedEventForParam m_OnDown;
  ButtonClickedEventForParam m_OnUp;
  ButtonClickedEventForParam m_OnEnter;
  ButtonClickedEventForParam m_OnExit;

 protected:
  void Pressed(engine::PointerEventData& e) override;
  void Released(engine::PointerEventData& e) override;
  void Entered(engine::PointerEventData& e) override;
  void Exited(engine::PointerEventData& e) override;
  // The click sound and scale feedback, then the click lock.
  bool BeforeClick() override;

 private:
  void ScaleTo(engine::Vec3 to);
};

}  // namespace Client
