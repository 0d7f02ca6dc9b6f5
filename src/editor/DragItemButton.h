#pragma once
// A button inside a block view: a short tap clicks it (with scale feedback and
// the click sound), while its pointer events also go to the block's drag
// handler, so a long press on it picks the whole block up and that gesture's
// release clicks nothing.

#include "core/messaging/Event.h"
#include "engine/base/Math.h"
#include "engine/ui/EventHandlers.h"
#include "ui/WObject.h"

namespace Client {

class DragObject;

class DragItemButton : public WObject,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler,
                       public engine::IPointerExitHandler,
                       public engine::IPointerEnterHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
 public:
  using ButtonClickedEvent = Event<>;

  // The nearest drag handler on the button's object or above it (kept once found).
  DragObject* dragItem();
  bool disableCurrentClick() const { return m_DisableCurrentClick; }
  void set_disableCurrentClick(bool v) { m_DisableCurrentClick = v; }

  void OnStart() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  float scaleRate = 1.2f;
  engine::Vec3 from{1, 1, 1};
  ButtonClickedEvent onClick;

 private:
  void ScaleTo(engine::Vec3 scale);

  engine::Ref<DragObject> m_DragItem;
  bool m_Draged = false;
  bool m_DisableCurrentClick = false;
};

}  // namespace Client
