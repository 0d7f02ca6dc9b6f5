/*
 * Holds the slot steps that work the same for numbers and conditions, acting on fields the slots
 * pass in by reference, so the found outline and the added width stay with the slot.
 */
#include "editor/DropSlotSupport.h"

#include "editor/DropObject.h"
#include "engine/ui/LayoutElement.h"

namespace Client::SlotSupport {

void Select(engine::Ref<engine::Outline>& outline, engine::Image* background, bool selected) {
  if (!outline) {
    if (!background) return;
    outline = engine::Ref<engine::Outline>(background->sceneObject().GetComponent<engine::Outline>());
  }
  if (engine::Outline* o = outline.get()) o->set_enabled(selected);
}

void Receive(engine::Transform& view, engine::RectTransform* receiver) {
  if (receiver) view.SetParent(receiver, true);
  // Keeping the world position can change the local scale, so it is reset after the move.
  view.set_localScale({1, 1, 1});
}

void PassOn(DropObject& slot, engine::PointerEventData& e) {
  engine::Transform* parent = slot.transform().parent();
  if (!parent) return;
  // Starting at the slot itself would find that slot again and call its OnDrop without end.
  if (auto* target = parent->sceneObject().GetComponentInParent<DropObject>()) target->OnDrop(e);
}

void FitTo(DropObject&, engine::RectTransform* receiver, engine::Vec2 size, engine::Vec2 initSize, engine::Vec2& addSize,
           engine::LayoutElement* layoutElement) {
  if (receiver) {
    receiver->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    receiver->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
  }
  if (layoutElement) {
    layoutElement->set_preferredWidth(size.x);
    layoutElement->set_minWidth(size.x);
  }
  // Content 90 wide in a slot of empty width 60 adds 30; narrower content gives a negative value.
  addSize.x = size.x - initSize.x;
}

}  // namespace Client::SlotSupport
