/*
 * Gives a button its tap feedback and forwards presses, drags and releases to the drag handler on
 * or above it. A press clears two flags that can veto the click: a drag step sets one, and the
 * handler's long press sets the other through DisableButtonClick. The click raises onClick only
 * for the left button and only if neither flag is set. Scaling always starts from the size stored
 * at start, so repeated presses do not add up.
 */
#include "editor/DragItemButton.h"

#include "editor/DragObject.h"
#include "engine/anim/Tweens.h"
#include "resource/AudioManager.h"

namespace Client {

namespace {
constexpr int kClickSound = 20001;
}

DragObject* DragItemButton::dragItem() {
  if (!m_DragItem) m_DragItem = engine::Ref<DragObject>(sceneObject().GetComponentInParent<DragObject>());
  return m_DragItem.get();
}

void DragItemButton::ScaleTo(engine::Vec3 scale) { engine::Tweens::Scale(transform(), scale, 0.1f); }

void DragItemButton::OnStart() { from = transform().localScale(); }

void DragItemButton::OnPointerDown(engine::PointerEventData& e) {
  ScaleTo(from * scaleRate);
  m_Draged = false;
  m_DisableCurrentClick = false;
  if (DragObject* handler = dragItem()) handler->OnPointerDown(e);
}

void DragItemButton::OnBeginDrag(engine::PointerEventData& e) {
  if (DragObject* handler = dragItem()) handler->OnBeginDrag(e);
}

void DragItemButton::OnDrag(engine::PointerEventData& e) {
  if (DragObject* handler = dragItem()) handler->OnDrag(e);
  m_Draged = true;
}

void DragItemButton::OnEndDrag(engine::PointerEventData& e) {
  if (DragObject* handler = dragItem()) handler->OnEndDrag(e);
}

void DragItemButton::OnPointerUp(engine::PointerEventData& e) {
  if (e.pointerPress() == &sceneObject()) ScaleTo(from);
  if (DragObject* handler = dragItem()) handler->OnPointerUp(e);
}

void DragItemButton::OnPointerClick(engine::PointerEventData& e) {
  if (e.button() != engine::PointerEventData::InputButton::Left) return;
  if (m_DisableCurrentClick || m_Draged) return;
  onClick.Raise();
  if (AudioManager* audio = AudioManager::Singleton()) audio->Play(kClickSound, nullptr);
}

void DragItemButton::OnPointerExit(engine::PointerEventData& e) {
  engine::SceneObject* hit = e.pointerCurrentRaycast().gameObject.get();
  // The hit is compared as well, so an exit reported while the pointer still rests on this object
  // leaves the button enlarged.
  if (e.pointerPress() == &sceneObject() && hit != &sceneObject()) ScaleTo(from);
}

void DragItemButton::OnPointerEnter(engine::PointerEventData& e) {
  if (e.pointerPress() == &sceneObject() && e.pointerCurrentRaycast().gameObject.get() == &sceneObject())
    ScaleTo(from * scaleRate);
}

}  // namespace Client
