#pragma once
// The button of every window: the plain click, a long press that can repeat
// while the finger stays down, press and release events with the pointer data,
// a short scale-up while pressed, a click sound from the sound table and an
// optional lock against repeated clicks.

#include "config/AudioType.h"
#include "engine/base/Math.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Text;
}

namespace Client {

class UIButtonExtension : public engine::Selectable,
                          public engine::IPointerClickHandler,
                          public engine::ISubmitHandler {
 public:
  enum class BTNTYPE { NONE = 0, SCALE = 1 };
  using ButtonClickedEvent = engine::UIEvent<>;
  using ButtonClickedEventForParam = engine::UIEvent<engine::PointerEventData&>;

  ButtonClickedEvent& onClick() { return m_OnClick; }
  ButtonClickedEvent& onLongClick() { return m_OnLongClick; }
  ButtonClickedEventForParam& onDown() { return m_OnDown; }
  ButtonClickedEventForParam& onUp() { return m_OnUp; }
  ButtonClickedEventForParam& onEnter() { return m_OnEnter; }
  ButtonClickedEventForParam& onExit() { return m_OnExit; }
  bool isDown() const { return isPointerDown; }
  bool isEnter() const { return isPointerInside; }

  // The label on the child "Text", else on the first child; null / ignored when none.
  engine::Text* textComponent() const;
  const std::string* text() const;
  void set_text(const std::string& value);

  // Ends the click lock.
  void SetCanTouch() { canMoreTouch = false; }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnSubmit(engine::BaseEventData& e) override;
  void OnDisabled() override;

  BTNTYPE type = BTNTYPE::SCALE;
  float scaleRate = 1.1f;
  float canMoreTouchTime = 0;
  bool canMoreTouch = false;
  engine::Vec3 from{1, 1, 1};
  float onLongWaitTime = 1.5f;
  bool onLongContinue = false;
  AUDIO_TYPE clickAuidoType = AUDIO_TYPE::COMMOM_CLICK;
  ButtonClickedEvent m_OnClick;
  ButtonClickedEvent m_OnLongClick;
  ButtonClickedEventForParam m_OnDown;
  ButtonClickedEventForParam m_OnUp;
  ButtonClickedEventForParam m_OnEnter;
  ButtonClickedEventForParam m_OnExit;
  bool isPointerDown = false;
  bool isPointerInside = false;
  float downTime = 0;

 private:
  bool Usable() const { return isActiveAndEnabled() && IsInteractable(); }
  void Press(engine::PointerEventData& e);
  void Release(engine::PointerEventData& e);
  void Click();
  void LongClick();
  void ScaleTo(engine::Vec3 to);
  engine::Routine LongPressRoutine();
  engine::Routine FinishSubmit();
};

}  // namespace Client
