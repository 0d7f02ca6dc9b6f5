#pragma once
// The pointer relay of the window framework: turns the UI toolkit's pointer,
// drag and selection events on one object into plain multicast callbacks. The
// window base adds it to children on demand for its click listeners.

#include <string>

#include "core/messaging/Event.h"
#include "engine/ui/EventTrigger.h"

namespace Client {

class UIEventTrigger : public engine::EventTrigger {
 public:
  Event<> onClick;
  Event<engine::SceneObject*> onClickWithObject;
  Event<const std::string&> onClickWithName;
  Event<engine::PointerEventData&> onClickWithEvent;
  Event<engine::PointerEventData&> onDown;
  Event<engine::PointerEventData&> onEnter;
  Event<engine::PointerEventData&> onExit;
  Event<engine::PointerEventData&> onUp;
  Event<engine::PointerEventData&> onBeginDrag;
  Event<engine::PointerEventData&> onDrag;
  Event<engine::PointerEventData&> onEndDrag;
  Event<engine::BaseEventData&> onSelect;
  Event<engine::BaseEventData&> onUpdateSelect;

  // The trigger of the object, added when there is none.
  static UIEventTrigger* Get(engine::SceneObject& go);
  static UIEventTrigger* Get(engine::Component& component);
  static UIEventTrigger* Get(engine::Transform& transform);
  static bool HasExistOn(engine::Transform& transform);

  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnSelect(engine::BaseEventData& e) override;
  void OnUpdateSelected(engine::BaseEventData& e) override;
};

}  // namespace Client
