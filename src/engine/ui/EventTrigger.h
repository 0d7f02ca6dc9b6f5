/*
 * Gives an object listeners without a handler class of its own: each override passes its event
 * data and matching kind to Execute, which invokes the callbacks registered for that kind.
 * ExecuteEvents finds the component by casting to the handler interfaces, so while enabled it
 * counts as a handler of those events even with an empty list. ExecuteHierarchy then stops at this
 * object and does not go on to a parent.
 */
#pragma once
// Relays every event of its object to listeners by event kind.

#include <vector>

#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// The numbers do not follow the order of a gesture: Drag is 5 but BeginDrag is 13.
enum class EventTriggerType {
  PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4, Drag = 5, Drop = 6,
  Scroll = 7, UpdateSelected = 8, Select = 9, Deselect = 10, Move = 11, InitializePotentialDrag = 12,
  BeginDrag = 13, EndDrag = 14, Submit = 15, Cancel = 16
};

class EventTrigger : public SceneBehaviour,
                     public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler,
                     public IPointerUpHandler, public IPointerClickHandler, public IInitializePotentialDragHandler,
                     public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IDropHandler,
                     public IScrollHandler, public IUpdateSelectedHandler, public ISelectHandler,
                     public IDeselectHandler, public ISubmitHandler, public ICancelHandler {
 public:
  using TriggerEvent = UIEvent<BaseEventData&>;
  // Several entries may share a kind; they run in list order.
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    TriggerEvent callback;
  };

  // Hands out the live list, so edits apply from the next Execute call.
  std::vector<Entry>& triggers() { return m_Delegates; }

  void OnPointerEnter(PointerEventData& e) override { Execute(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Execute(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Execute(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Execute(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Execute(EventTriggerType::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Execute(EventTriggerType::InitializePotentialDrag, e); }
  void OnBeginDrag(PointerEventData& e) override { Execute(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Execute(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Execute(EventTriggerType::EndDrag, e); }
  void OnDrop(PointerEventData& e) override { Execute(EventTriggerType::Drop, e); }
  void OnScroll(PointerEventData& e) override { Execute(EventTriggerType::Scroll, e); }
  void OnUpdateSelected(BaseEventData& e) override { Execute(EventTriggerType::UpdateSelected, e); }
  void OnSelect(BaseEventData& e) override { Execute(EventTriggerType::Select, e); }
  void OnDeselect(BaseEventData& e) override { Execute(EventTriggerType::Deselect, e); }
  void OnSubmit(BaseEventData& e) override { Execute(EventTriggerType::Submit, e); }
  void OnCancel(BaseEventData& e) override { Execute(EventTriggerType::Cancel, e); }

  std::vector<Entry> m_Delegates;

 private:
  // Pointer events arrive as their base type, so a listener that needs pointer fields has to cast
  // back.
  void Execute(EventTriggerType id, BaseEventData& e) {
    // Looping over m_Delegates itself would break when an added entry reallocates it; the new
    // entry is first considered at the next call.
    const auto entries = m_Delegates;  // listeners may add entries
    for (auto& entry : entries)
      if (entry.eventID == id) entry.callback.Invoke(e);
  }
};

}  // namespace engine
