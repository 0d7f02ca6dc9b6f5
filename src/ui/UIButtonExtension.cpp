#include "ui/UIButtonExtension.h"

#include "engine/anim/Tweens.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "resource/AudioManager.h"

namespace Client {

namespace {
constexpr float kScaleTime = 0.1f;
bool Primary(const engine::PointerEventData& e) { return e.button() == engine::PointerEventData::InputButton::Left; }
}  // namespace

engine::Text* UIButtonExtension::textComponent() const {
  if (engine::Transform* child = transform().Find("Text"))
    if (auto* t = child->sceneObject().GetComponent<engine::Text>()) return t;
  if (transform().childCount() > 0) return transform().GetChild(0)->sceneObject().GetComponent<engine::Text>();
  return nullptr;
}

const std::string* UIButtonExtension::text() const {
  engine::Text* t = textComponent();
  return t ? &t->text() : nullptr;
}

void UIButtonExtension::set_text(const std::string& value) {
  if (engine::Text* t = textComponent()) t->set_text(value);
}

void UIButtonExtension::ScaleTo(engine::Vec3 to) { engine::Tweens::Scale(transform(), to, kScaleTime); }

void UIButtonExtension::OnPointerDown(engine::PointerEventData& e) {
  if (!Primary(e)) return;
  isPointerDown = true;
  Press(e);
  Selectable::OnPointerDown(e);
}

void UIButtonExtension::Press(engine::PointerEventData& e) {
  if (!Usable()) return;
  m_OnDown.Invoke(e);
  StartRoutine(LongPressRoutine());
  if (type == BTNTYPE::SCALE) ScaleTo(from * scaleRate);
}

void UIButtonExtension::OnPointerUp(engine::PointerEventData& e) {
  if (!Primary(e)) return;
  Release(e);
  isPointerDown = false;
  Selectable::OnPointerUp(e);
}

void UIButtonExtension::Release(engine::PointerEventData& e) {
  if (!Usable() || !isPointerDown) return;
  m_OnUp.Invoke(e);
  if (type == BTNTYPE::SCALE) ScaleTo(from);
}

void UIButtonExtension::OnPointerClick(engine::PointerEventData& e) {
  if (!Primary(e)) return;
  Click();
}

void UIButtonExtension::OnSubmit(engine::BaseEventData&) {
  Click();
  if (!Usable()) return;
  DoStateTransition(SelectionState::Pressed, true);
  StartRoutine(FinishSubmit());
}

engine::Routine UIButtonExtension::FinishSubmit() {
  co_await engine::RealSeconds(colors().fadeDuration);
  EvaluateAndTransitionToSelectionState(false);
}

void UIButtonExtension::Click() {
  if (!Usable()) return;
  if (!AudioTypeName(clickAuidoType).empty())
    if (AudioManager* audio = AudioManager::Singleton()) audio->Play(clickAuidoType, nullptr);
  if (type == BTNTYPE::SCALE) {
    ScaleTo(from * scaleRate);
    ScaleTo(from);
  }
  if (canMoreTouchTime > 0) {
    if (canMoreTouch) return;
    canMoreTouch = true;
    Invoke(canMoreTouchTime, [this] { SetCanTouch(); }, "SetCanTouch");
  }
  m_OnClick.Invoke();
}

engine::Routine UIButtonExtension::LongPressRoutine() {
  downTime = engine::Time::time();
  while (isPointerDown) {
    if (engine::Time::time() - downTime > onLongWaitTime) {
      LongClick();
      if (!onLongContinue) co_return;
      downTime = engine::Time::time();
    }
    co_await engine::NextFrame();
  }
}

void UIButtonExtension::LongClick() {
  if (isActiveAndEnabled() && isPointerDown) m_OnLongClick.Invoke();
}

void UIButtonExtension::OnPointerEnter(engine::PointerEventData& e) {
  Selectable::OnPointerEnter(e);
  isPointerInside = true;
  if (isActiveAndEnabled()) m_OnEnter.Invoke(e);
}

void UIButtonExtension::OnPointerExit(engine::PointerEventData& e) {
  if (isActiveAndEnabled() && isPointerInside) {
    m_OnExit.Invoke(e);
    if (type == BTNTYPE::SCALE) ScaleTo(from);
  }
  isPointerInside = false;
  Selectable::OnPointerExit(e);
}

void UIButtonExtension::OnDisabled() {
  isPointerDown = false;
  isPointerInside = false;
  Selectable::OnDisabled();
}

}  // namespace Client
