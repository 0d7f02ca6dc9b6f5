#pragma once
// Lets an element be dragged with the pointer inside the rectangle marked by
// the scene objects "Top", "Down", "Left" and "Right" (their world heights and
// horizontal positions, read at creation).

#include "engine/base/Math.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace Client {

class DragUI : public engine::SceneBehaviour,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
 public:
  void OnCreate() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData&) override {}

  engine::Ref<engine::RectTransform> m_RT;
  // Top, bottom, left, right limits in world units.
  engine::Vec4 _bound;

 private:
  // Which of the four bound objects were found; a missing one does not limit.
  bool hasBound_[4] = {false, false, false, false};
};

}  // namespace Client
