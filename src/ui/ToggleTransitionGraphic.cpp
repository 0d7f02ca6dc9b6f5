/*
 * Sets a graphic's colour from its toggle's state. OnCreate finds the toggle and graphic and fills
 * in unset colours, OnStart subscribes and applies the first colour without a fade, and each later
 * change starts a fade that replaces the running one.
 */
#include "ui/ToggleTransitionGraphic.h"

#include "engine/anim/Tweens.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace Client {

void ToggleTransitionGraphic::OnCreate() {
  if (!toggle) toggle = engine::Ref<engine::Toggle>(GetComponentInParent<engine::Toggle>());
  engine::Toggle* t = toggle.get();
  if (!t || t->transition() != engine::Selectable::Transition::ColorTint) {
    // OnStart reads this flag and adds no listener to a toggle that this component has turned
    // down.
    mRemoved = true;
    engine::Destroy(*this);
    return;
  }
  if (!targetGraphic) targetGraphic = engine::Ref<engine::Graphic>(GetComponent<engine::Graphic>());
  if (engine::Graphic* g = targetGraphic.get())
    mTextComp = engine::Ref<engine::Text>(g->sceneObject().GetComponent<engine::Text>());
  // Only alpha marks a colour as unset, so a fully transparent colour given on purpose is replaced
  // too.
  if (offColor.a == 0)
    if (engine::Graphic* check = t->graphic()) offColor = check->color();
  if (onColor.a == 0)
    if (engine::Graphic* tinted = t->targetGraphic()) onColor = tinted->color();
  mDuration = t->colors().fadeDuration;
}

void ToggleTransitionGraphic::OnStart() {
  engine::Toggle* t = toggle.get();
  if (mRemoved || !t) return;
  t->onValueChanged().AddListener([this](bool on) { OnValueChanged(on); }, this);
  if (engine::Graphic* g = targetGraphic.get()) g->set_color(t->isOn() ? onColor : offColor);
}

void ToggleTransitionGraphic::OnValueChanged(bool on) {
  const engine::Color color = on ? onColor : offColor;
  // Ends the previous fade, so quick switching does not leave two fades writing the same colour.
  mFade.Kill();
  // A text on the graphic's object is preferred; the graphic itself is the fallback.
  if (engine::Text* text = mTextComp.get()) mFade = engine::Tweens::Color(*text, color, mDuration);
  else if (engine::Graphic* g = targetGraphic.get()) mFade = engine::Tweens::Color(*g, color, mDuration);
}

void ToggleTransitionGraphic::OnDestroyed() {
  mFade.Kill();
  if (engine::Toggle* t = toggle.get()) t->onValueChanged().RemoveListeners(this);
}

}  // namespace Client
