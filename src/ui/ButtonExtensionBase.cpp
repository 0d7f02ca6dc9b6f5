#include "ui/ButtonExtensionBase.h"

#include "engine/scene/Time.h"
#include "engine/ui/Text.h"

namespace Client {

namespace {
bool Primary(const engine::PointerEventData& e) { return e.button() == engine::PointerEventData::InputButton::Left; }
}  // namespace

engine::Text* ButtonExtensionBase::textComponent() const {
  if (engine::Transform* child = transform().Find("Text"))
    if (auto* t = child->sceneObject().GetComponent<engine::Text>()) return t;
  if (transform().childCount() > 0) return transform().GetChild(0)->sceneObject().GetComponent<engine::Text>();
  return nullptr;
}

const std::string* ButtonExtensionBase::text() const {
  engine::Text* t = textComponent();
  return t ? &t->text() : nullptr;
}

void ButtonExtensionBase::set_text(const std::string& value) {
  if (engine::Text* t = textComponent()) t->set_text(value);
}

// Press: only for the primary button; the press step only when usable.
void ButtonExtensionBase::OnPointerDown(engine::PointerEventData& e) {
  if (!Primary(e)) return;
  isPointerDown = true;
  if (Usable()) {
    Pressed(e);
    if (isActiveAndEnabled()) StartRoutine(LongPressRoutine());
  }
  Selectable::OnPointerDown(e);
}

// Release: the release step only when usable and the press began here.
void ButtonExtensionBase::OnPointerUp(engine::PointerEventData& e) {
  if (!Primary(e)) return;
  if (Usable() && isPointerDown) Released(e);
  isPointerDown = false;
  Selectable::OnPointerUp(e);
}

void ButtonExtensionBase::OnPointerClick(engine::PointerEventData& e) {
  if (!Primary(e)) return;
  Click();
}

// Submit clicks, then shows the pressed colours for one colour fade (real time).
void ButtonExtensionBase::OnSubmit(engine::BaseEventData&) {
  Click();
  if (!Usable()) return;
  DoStateTransition(SelectionState::Pressed, true);
  StartRoutine(FinishSubmit());
}

engine::Routine ButtonExtensionBase::FinishSubmit() {
  co_await engine::RealSeconds(colors().fadeDuration);
  EvaluateAndTransitionToSelectionState(false);
}

void ButtonExtensionBase::Click() {
  if (!Usable()) return;
  if (!BeforeClick()) return;
  m_OnClick.Invoke();
}

// One per press: a long click each time the pointer has stayed down longer
// than onLongWaitTime (game time), once or repeatedly; ends with the press.
engine::Routine ButtonExtensionBase::LongPressRoutine() {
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

void ButtonExtensionBase::LongClick() {
  if (isActiveAndEnabled() && isPointerDown) m_OnLongClick.Invoke();
}

void ButtonExtensionBase::OnPointerEnter(engine::PointerEventData& e) {
  Selectable::OnPointerEnter(e);
  isPointerInside = true;
  if (isActiveAndEnabled()) Entered(e);
}

void ButtonExtensionBase::OnPointerExit(engine::PointerEventData& e) {
  if (isActiveAndEnabled() && isPointerInside) Exited(e);
  isPointerInside = false;
  Selectable::OnPointerExit(e);
}

void ButtonExtensionBase::OnDisabled() {
  isPointerDown = false;
  isPointerInside = false;
  Selectable::OnDisabled();
}

}  // namespace Client
