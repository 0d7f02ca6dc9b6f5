#pragma once
// What the two single slots (numbers and conditions) share: the highlight,
// the content placement and the hand-over of a drop that is not theirs.

#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Client {

class DropObject;

namespace SlotSupport {
// Turns the outline of the background on or off (taken on first use).
void Select(engine::Ref<engine::Outline>& outline, engine::Image* background, bool selected);
// Puts a view into the slot's receiving rectangle keeping its world position, scale 1.
void Receive(engine::Transform& view, engine::RectTransform* receiver);
// A drop of something else: the nearest drop target at or above the slot's parent handles it.
void PassOn(DropObject& slot, engine::PointerEventData& e);
// The slot's size follows its content (or goes back to its empty size).
void FitTo(DropObject& slot, engine::RectTransform* receiver, engine::Vec2 size, engine::Vec2 initSize,
           engine::Vec2& addSize, engine::LayoutElement* layoutElement);
}  // namespace SlotSupport

}  // namespace Client
