/*
 * Chooses the receiver in OnBeginDrag and keeps the choice in isSelf, so the later drag and end
 * events of that gesture follow the same branch. Events that are not its own go to parentScroll
 * and loopView, each skipped when unset.
 */
#include "ui/VHScrollRect.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"

namespace Client {

void VHScrollRect::OnStart() {
  engine::ScrollRect::OnStart();
  // Read once; a later change of the scroll direction does not reach isVertical.
  isVertical = vertical();
}

engine::Vec2 VHScrollRect::PointerMovement(const engine::PointerEventData& e) {
  if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).deltaPosition;
  return e.delta();
}

template <class Handler, class Call>
void VHScrollRect::ToLoopView(Call call) {
  // The cast gives null for an unset view and for one without this handler.
  if (auto* handler = dynamic_cast<Handler*>(loopView.get())) call(*handler);
}

void VHScrollRect::OnBeginDrag(engine::PointerEventData& e) {
  const engine::Vec2 d = PointerMovement(e);
  const float dx = std::fabs(d.x), dy = std::fabs(d.y);
  // For a vertical view, a movement of (3, -8) gives 3 < 8 and stays here.
  isSelf = isVertical ? dx < dy : dx > dy;
  if (isSelf) {
    engine::ScrollRect::OnBeginDrag(e);
    return;
  }
  if (engine::ScrollRect* outer = parentScroll.get()) outer->OnBeginDrag(e);
  ToLoopView<engine::IBeginDragHandler>([&](engine::IBeginDragHandler& h) { h.OnBeginDrag(e); });
}

void VHScrollRect::OnDrag(engine::PointerEventData& e) {
  if (isSelf) {
    engine::ScrollRect::OnDrag(e);
    return;
  }
  if (engine::ScrollRect* outer = parentScroll.get()) outer->OnDrag(e);
  ToLoopView<engine::IDragHandler>([&](engine::IDragHandler& h) { h.OnDrag(e); });
}

void VHScrollRect::OnEndDrag(engine::PointerEventData& e) {
  if (isSelf) {
    engine::ScrollRect::OnEndDrag(e);
    return;
  }
  ToLoopView<engine::IEndDragHandler>([&](engine::IEndDragHandler& h) { h.OnEndDrag(e); });
  if (engine::ScrollRect* outer = parentScroll.get()) outer->OnEndDrag(e);
}

}  // namespace Client
