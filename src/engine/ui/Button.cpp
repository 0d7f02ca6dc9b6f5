/*
 * Left clicks and submits both go through Press, which ignores an inactive or non-interactable
 * button; a submit also shows the pressed state until a routine restores the current one.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  m_OnClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button() != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) {
  const Ref<Button> self(this);
  Press();
  if (!self) return;  // a listener destroyed the button at once
  // Checked again because a listener may have switched the button off.
  if (!IsActive() || !IsInteractable()) return;
  DoStateTransition(SelectionState::Pressed, false);
  StartRoutine(FinishSubmit());
}

Routine Button::FinishSubmit() {
  co_await RealSeconds(m_Colors.fadeDuration);
  DoStateTransition(currentSelectionState(), false);
}

}  // namespace engine
