/*
 * Passes each toolkit event on to the matching multicast callback of the object. Get finds or adds
 * the trigger, callers subscribe to its events, and each handler calls the base version before
 * raising its own, so entries in the toolkit's list keep working.
 */
#include "ui/UIEventTrigger.h"

#include "engine/scene/SceneObject.h"

namespace Client {

UIEventTrigger* UIEventTrigger::Get(engine::SceneObject& go) {
  // An existing trigger is reused, so all callers for one object share the same callbacks.
  if (auto* t = go.GetComponent<UIEventTrigger>()) return t;
  return &go.AddComponent<UIEventTrigger>();
}

UIEventTrigger* UIEventTrigger::Get(engine::Component& component) { return Get(component.sceneObject()); }

UIEventTrigger* UIEventTrigger::Get(engine::Transform& transform) { return Get(transform.sceneObject()); }

// Only looks and adds nothing, unlike Get.
bool UIEventTrigger::HasExistOn(engine::Transform& transform) {
  return transform.sceneObject().GetComponent<UIEventTrigger>() != nullptr;
}

// Entries added through the toolkit's trigger list run first, then the relays.
void UIEventTrigger::OnPointerClick(engine::PointerEventData& e) {
  EventTrigger::OnPointerClick(e);
  // One click raises four relays in this order: object, plain, event data, name. A listener
  // subscribed to two of them runs twice per click.
  onClickWithObject.Raise(&sceneObject());
  onClick.Raise();
  onClickWithEvent.Raise(e);
  onClickWithName.Raise(sceneObject().name());
}

void UIEventTrigger::OnPointerDown(engine::PointerEventData& e) {
  EventTrigger::OnPointerDown(e);
  onDown.Raise(e);
}

void UIEventTrigger::OnPointerEnter(engine::PointerEventData& e) {
  EventTrigger::OnPointerEnter(e);
  onEnter.Raise(e);
}

void UIEventTrigger::OnPointerExit(engine::PointerEventData& e) {
  EventTrigger::OnPointerExit(e);
  onExit.Raise(e);
}

void UIEventTrigger::OnPointerUp(engine::PointerEventData& e) {
  EventTrigger::OnPointerUp(e);
  onUp.Raise(e);
}

void UIEventTrigger::OnBeginDrag(engine::PointerEventData& e) {
  EventTrigger::OnBeginDrag(e);
  onBeginDrag.Raise(e);
}

// Raised for each drag event the toolkit delivers, so listeners here can run many times between
// onBeginDrag and onEndDrag.
void UIEventTrigger::OnDrag(engine::PointerEventData& e) {
  EventTrigger::OnDrag(e);
  onDrag.Raise(e);
}

void UIEventTrigger::OnEndDrag(engine::PointerEventData& e) {
  EventTrigger::OnEndDrag(e);
  onEndDrag.Raise(e);
}

// Selection events carry BaseEventData, so listeners get no pointer position here.
void UIEventTrigger::OnSelect(engine::BaseEventData& e) {
  EventTrigger::OnSelect(e);
  onSelect.Raise(e);
}

void UIEventTrigger::OnUpdateSelected(engine::BaseEventData& e) {
  EventTrigger::OnUpdateSelected(e);
  onUpdateSelect.Raise(e);
}

}  // namespace Client
