#pragma once
// Turns pointer and key input into UI events, once per frame at the events
// stage. One gesture of a pointer:
//   press: enter (objects newly under the pointer), down (nearest handler at or
//     above the hit), potential drag on the nearest drag handler;
//   moves: exit/enter as the object under the pointer changes; past the drag
//     threshold begin-drag on the drag handler, then drag per move (a pressed
//     object other than the drag handler gets its up at once and no click);
//   release: up to the pressed object, click when the release's click handler
//     is the pressed object, drop (only when the gesture dragged) on the nearest
//     drop handler under the pointer, end-drag, then exit (touch).
// Then scroll, submit/cancel to the selected object and update-selected.
// The event system's object is tagged "event" in scenes; while it is inactive
// nothing is delivered.

#include <map>
#include <memory>
#include <vector>

#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/EventData.h"

namespace engine {

class EventSystem : public SceneBehaviour {
 public:
  static EventSystem* current();

  int pixelDragThreshold() const { return m_DragThreshold; }
  void set_pixelDragThreshold(int px) { m_DragThreshold = px; }
  SceneObject* currentSelectedGameObject() const { return selected_.get(); }
  SceneObject* firstSelectedGameObject() const { return firstSelected_.get(); }
  void set_firstSelectedGameObject(SceneObject* o) { firstSelected_ = Ref<SceneObject>(o); }
  bool alreadySelecting() const { return selecting_; }
  void SetSelectedGameObject(SceneObject* o);
  void SetSelectedGameObject(SceneObject* o, BaseEventData& e);

  // Every hit at the event's position, topmost first.
  void RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& out) const;
  static std::vector<RaycastResult> RaycastAt(Vec2 screenPoint);
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // The pointer data of a live gesture (finger id, or -1 for the mouse), or null.
  PointerEventData* GetPointerData(int pointerId);

  // One frame of event processing (the engine calls it at the events stage).
  void Process();

  void OnEnabled() override;
  void OnDisabled() override;

  int m_DragThreshold = 10;

 private:
  std::shared_ptr<PointerEventData> PointerData(int id, bool& created);
  void ProcessPointer(int id, Vec2 position, bool pressed, bool released, bool isTouch,
                      PointerEventData::InputButton button);
  void ProcessPress(PointerEventData& e, bool pressed, bool released, bool isTouch);
  void ProcessMove(PointerEventData& e);
  void ProcessDrag(PointerEventData& e);
  void HandlePointerExitAndEnter(PointerEventData& e, SceneObject* newEnter);
  void DeselectIfSelectionChanged(SceneObject* over, BaseEventData& e);
  void ClearPointers();

  std::map<int, std::shared_ptr<PointerEventData>> pointers_;
  Ref<SceneObject> selected_;
  Ref<SceneObject> firstSelected_;
  bool selecting_ = false;
  int hookId_ = 0;
};

}  // namespace engine
