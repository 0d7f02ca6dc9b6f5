/*
 * Adds events, scaling, sound and a click lock to the base button's pointer hooks. Each hook
 * raises its event first and then, for the SCALE type, tweens between from and from * scaleRate,
 * for example 1 to 1.1.
 */
#include "ui/UIButtonExtension.h"

#include "engine/anim/Tweens.h"
#include "engine/scene/SceneObject.h"
#include "resource/AudioManager.h"

namespace Client {

namespace {
constexpr float kScaleTime = 0.1f;
}  // namespace

void UIButtonExtension::ScaleTo(engine::Vec3 to) { engine::Tweens::Scale(transform(), to, kScaleTime); }

void UIButtonExtension::Pressed(engine::PointerEventData& e) {
  m_OnDown.Invoke(e);
  if (type == BTNTYPE::SCALE) ScaleTo(from * scaleRate);
}

void UIButtonExtension::Released(engine::PointerEventData& e) {
  m_OnUp.Invoke(e);
  if (type == BTNTYPE::SCALE) ScaleTo(from);
}

void UIButtonExtension::Entered(engine::PointerEventData& e) { m_OnEnter.Invoke(e); }

void UIButtonExtension::Exited(engine::PointerEventData& e) {
  m_OnExit.Invoke(e);
  if (type == BTNTYPE::SCALE) ScaleTo(from);
}

// Returns false for a click that falls within the lock. Sound and scaling come before that test,
// so a locked click still gives feedback.
bool UIButtonExtension::BeforeClick() {
  if (!AudioTypeName(clickAuidoType).empty())
    if (AudioManager* audio = AudioManager::Singleton()) audio->Play(clickAuidoType, nullptr);
  if (type == BTNTYPE::SCALE) {
    // Both start now; the second, started last, leaves the button at rest.
    ScaleTo(from * scaleRate);
    ScaleTo(from);
  }
  if (canMoreTouchTime > 0) {
    // canMoreTouch set means locked, despite its name. A canMoreTouchTime of 0 skips the lock
    // altogether.
    if (canMoreTouch) return false;
    canMoreTouch = true;
    Invoke(canMoreTouchTime, [this] { SetCanTouch(); }, "SetCanTouch");
  }
  return true;
}

}  // namespace Client
