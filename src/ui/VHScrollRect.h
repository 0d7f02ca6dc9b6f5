#pragma once
// A scroll view nested in one that scrolls the other way. At the start of each
// drag it decides from the pointer's movement whether the drag is its own
// (mostly along its direction) or goes to the outer scroll view and, when set,
// to a recycling list view; a drag at exactly 45 degrees goes to the outer view.

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/ScrollRect.h"

namespace Client {

class VHScrollRect : public engine::ScrollRect {
 public:
  void OnStart() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  engine::Ref<engine::ScrollRect> parentScroll;
  // Any component with the begin-drag, drag and end-drag handlers (a recycling list view).
  engine::Ref<engine::Component> loopView;
  bool isVertical = false;
  bool isSelf = false;

 private:
  // The first touch's movement since the last frame; without a touch (a mouse) the event's.
  static engine::Vec2 PointerMovement(const engine::PointerEventData& e);
  template <class Handler, class Call>
  void ToLoopView(Call call);
};

}  // namespace Client
