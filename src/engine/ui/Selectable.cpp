/*
 * Turns pointer, selection and enable events into one visual state and shows it on the target
 * graphic. The handlers just set flags and then call EvaluateAndTransitionToSelectionState, which
 * derives the state from the flags and hands it to DoStateTransition. Disabling takes a separate
 * route that clears the flags and applies the normal look at once.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine {

// The flag is stored before the selection is dropped, so a state worked out during that call
// already counts the control as disabled.
void Selectable::set_interactable(bool v) {
  if (m_Interactable == v) return;
  m_Interactable = v;
  if (!v && EventSystem::current() && EventSystem::current()->currentSelectedGameObject() == &sceneObject())
    EventSystem::current()->SetSelectedGameObject(nullptr);
  EvaluateAndTransitionToSelectionState();
}

void Selectable::set_targetGraphic(Graphic* g) {
  targetGraphic_ = Ref<Graphic>(g);
  EvaluateAndTransitionToSelectionState(true);
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic_.get()); }

bool Selectable::IsInteractable() const { return m_Interactable && CanvasGroup::InteractableAt(sceneObject()); }

// The order of the tests is the priority: a selected control with the pointer over it shows
// Selected, not Highlighted, and a held press hides both.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (m_IsPointerDown) return SelectionState::Pressed;
  if (m_HasSelection) return SelectionState::Selected;
  if (m_IsPointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

// Does nothing while the event system is already changing its selection, so selection calls do not
// nest.
void Selectable::Select() {
  if (auto* es = EventSystem::current(); es && !es->alreadySelecting()) es->SetSelectedGameObject(&sceneObject());
}

// A graphic assigned earlier wins; otherwise one on the same object is used.
void Selectable::OnCreate() {
  if (!targetGraphic_) targetGraphic_ = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnabled() { EvaluateAndTransitionToSelectionState(true); }

void Selectable::OnDisabled() { InstantClearState(); }

// Calls DoStateTransition directly because the evaluating path returns early on an inactive
// control, which would leave the last tint or sprite in place.
void Selectable::InstantClearState() {
  m_IsPointerInside = false;
  m_IsPointerDown = false;
  m_HasSelection = false;
  DoStateTransition(SelectionState::Normal, true);
}

void Selectable::EvaluateAndTransitionToSelectionState(bool instant) {
  if (!isActiveAndEnabled()) return;
  DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  Color tint;
  Object* sprite = nullptr;
  switch (state) {
    // Normal leaves sprite null, so a sprite swap takes the override away.
    case SelectionState::Normal: tint = m_Colors.normalColor; break;
    case SelectionState::Highlighted: tint = m_Colors.highlightedColor; sprite = m_SpriteState.highlightedSprite.get(); break;
    case SelectionState::Pressed: tint = m_Colors.pressedColor; sprite = m_SpriteState.pressedSprite.get(); break;
    case SelectionState::Selected: tint = m_Colors.selectedColor; sprite = m_SpriteState.selectedSprite.get(); break;
    case SelectionState::Disabled: tint = m_Colors.disabledColor; sprite = m_SpriteState.disabledSprite.get(); break;
  }
  switch (m_Transition) {
    case Transition::ColorTint:
      if (Graphic* g = targetGraphic_.get()) {
        // The multiplier scales alpha as well: a disabled alpha of 0.5 with a multiplier of 2
        // gives 1.
        const Color c(tint.r * m_Colors.colorMultiplier, tint.g * m_Colors.colorMultiplier,
                      tint.b * m_Colors.colorMultiplier, tint.a * m_Colors.colorMultiplier);
        g->CrossFadeColor(c, instant ? 0.0f : m_Colors.fadeDuration, true, true);
      }
      break;
    case Transition::SpriteSwap:
      if (Image* img = image()) img->set_overrideSprite(sprite);
      break;
    case Transition::None:
    case Transition::Animation:
      break;
  }
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button() != PointerEventData::InputButton::Left) return;
  // A navigation mode of None keeps a press from selecting the control, yet the press is still
  // recorded below.
  if (IsInteractable() && m_Navigation.mode != Navigation::Mode::None && e.eventSystem())
    e.eventSystem()->SetSelectedGameObject(&sceneObject(), e);
  m_IsPointerDown = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button() != PointerEventData::InputButton::Left) return;
  m_IsPointerDown = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  m_IsPointerInside = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  m_IsPointerInside = false;
  EvaluateAndTransitionToSelectionState();
}

// The selection flag follows these events rather than Select(), so it also tracks changes made
// elsewhere.
void Selectable::OnSelect(BaseEventData&) {
  m_HasSelection = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
  m_HasSelection = false;
  EvaluateAndTransitionToSelectionState();
}

}  // namespace engine
