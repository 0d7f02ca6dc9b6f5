/*
 * Fades a set of graphics to the colour of the current state. OnCreate must run first, since it
 * fills unset colours and the duration that FadeAll uses. Pointer events fade the set and then go
 * on to a button on another object.
 */
#include "ui/ButtonTransitionGraphic.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace Client {

void ButtonTransitionGraphic::OnCreate() {
  if (!button) button = engine::Ref<engine::Selectable>(GetComponent<engine::Selectable>());
  // With nothing to recolour the component removes itself.
  if (targetGraphics.empty()) {
    engine::Destroy(*this);
    return;
  }
  const engine::ColorBlock colors = button ? button->colors() : engine::ColorBlock::defaultColorBlock();
  for (TransGraphic& g : targetGraphics) {
    // Only alpha 0 means unset: a colour with alpha 0.01 is kept, but a fully transparent one
    // cannot be chosen.
    if (g.pressColor.a == 0) g.pressColor = colors.pressedColor;
    if (g.defaultColor.a == 0) g.defaultColor = colors.normalColor;
    if (g.disableColor.a == 0) g.disableColor = colors.disabledColor;
  }
  mDuration = colors.fadeDuration;
}

void ButtonTransitionGraphic::FadeAll(engine::Color TransGraphic::*which) {
  for (TransGraphic& g : targetGraphics)
    if (engine::Graphic* graphic = g.targetGraphics.get()) graphic->CrossFadeColor(g.*which, mDuration, true, true);
}

engine::Selectable* ButtonTransitionGraphic::ForwardTarget() const {
  engine::Selectable* b = button.get();
  return (b && &b->sceneObject() != &sceneObject()) ? b : nullptr;
}

void ButtonTransitionGraphic::OnPointerDown(engine::PointerEventData& e) {
  // While not interactable, a press is neither shown nor forwarded.
  if (!mInteractable) return;
  FadeAll(&TransGraphic::pressColor);
  if (engine::Selectable* b = ForwardTarget()) b->OnPointerDown(e);
}

void ButtonTransitionGraphic::OnPointerUp(engine::PointerEventData& e) {
  if (!mInteractable) return;
  FadeAll(&TransGraphic::defaultColor);
  if (engine::Selectable* b = ForwardTarget()) b->OnPointerUp(e);
}

void ButtonTransitionGraphic::set_interactable(bool v) {
  mInteractable = v;
  FadeAll(v ? &TransGraphic::defaultColor : &TransGraphic::disableColor);
}

}  // namespace Client
