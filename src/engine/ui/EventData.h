#pragma once
// What the event system hands to event handlers.

#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class UiCamera;
class EventSystem;
class GraphicRaycaster;

struct RaycastResult {
  Ref<SceneObject> gameObject;
  GraphicRaycaster* module = nullptr;
  float distance = 0;
  int index = 0;         // place in the sorted hit list
  int depth = 0;         // draw order within its canvas (higher is on top)
  int sortingOrder = 0;  // the canvas sorting order
  int moduleOrder = 0;   // the raycaster's place among raycasters
  Vec2 screenPosition;
  Vec3 worldPosition;
  bool isValid() const { return static_cast<bool>(gameObject); }
  void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* es) : eventSystem_(es) {}
  virtual ~BaseEventData() = default;
  EventSystem* eventSystem() const { return eventSystem_; }
  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }
  SceneObject* selectedObject() const;
  void set_selectedObject(SceneObject* o);

 private:
  EventSystem* eventSystem_;
  bool used_ = false;
};

class PointerEventData : public BaseEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  using BaseEventData::BaseEventData;

  // The object under the pointer that received the enter event.
  SceneObject* pointerEnter() const { return pointerEnter_.get(); }
  void set_pointerEnter(SceneObject* o) { pointerEnter_ = Ref<SceneObject>(o); }
  // The object that received the press (or that would take a click).
  SceneObject* pointerPress() const { return pointerPress_.get(); }
  void set_pointerPress(SceneObject* o) {
    if (pointerPress_.get() != o) lastPress_ = pointerPress_;
    pointerPress_ = Ref<SceneObject>(o);
  }
  SceneObject* lastPress() const { return lastPress_.get(); }
  // The object hit at the press, whether or not it handles it.
  SceneObject* rawPointerPress() const { return rawPointerPress_.get(); }
  void set_rawPointerPress(SceneObject* o) { rawPointerPress_ = Ref<SceneObject>(o); }
  // The object that takes the drag of this gesture.
  SceneObject* pointerDrag() const { return pointerDrag_.get(); }
  void set_pointerDrag(SceneObject* o) { pointerDrag_ = Ref<SceneObject>(o); }
  const RaycastResult& pointerCurrentRaycast() const { return currentRaycast_; }
  void set_pointerCurrentRaycast(const RaycastResult& r) { currentRaycast_ = r; }
  const RaycastResult& pointerPressRaycast() const { return pressRaycast_; }
  void set_pointerPressRaycast(const RaycastResult& r) { pressRaycast_ = r; }
  // Objects the pointer is over that received enter (innermost first).
  std::vector<Ref<SceneObject>>& hovered() { return hovered_; }
  const std::vector<Ref<SceneObject>>& hovered() const { return hovered_; }

  bool eligibleForClick() const { return eligibleForClick_; }
  void set_eligibleForClick(bool v) { eligibleForClick_ = v; }
  int pointerId() const { return pointerId_; }
  void set_pointerId(int id) { pointerId_ = id; }
  Vec2 position() const { return position_; }
  void set_position(Vec2 p) { position_ = p; }
  Vec2 delta() const { return delta_; }
  void set_delta(Vec2 d) { delta_ = d; }
  Vec2 pressPosition() const { return pressPosition_; }
  void set_pressPosition(Vec2 p) { pressPosition_ = p; }
  float clickTime() const { return clickTime_; }
  void set_clickTime(float t) { clickTime_ = t; }
  int clickCount() const { return clickCount_; }
  void set_clickCount(int c) { clickCount_ = c; }
  Vec2 scrollDelta() const { return scrollDelta_; }
  void set_scrollDelta(Vec2 d) { scrollDelta_ = d; }
  bool useDragThreshold() const { return useDragThreshold_; }
  void set_useDragThreshold(bool v) { useDragThreshold_ = v; }
  bool dragging() const { return dragging_; }
  void set_dragging(bool v) { dragging_ = v; }
  InputButton button() const { return button_; }
  void set_button(InputButton b) { button_ = b; }

  bool IsPointerMoving() const { return delta_.sqrMagnitude() > 0; }
  bool IsScrolling() const { return scrollDelta_.sqrMagnitude() > 0; }
  // The cameras the entered and the pressed objects' canvases are seen
  // through (null for canvases in screen pixels), for converting this event's
  // positions into their rectangles.
  UiCamera* enterEventCamera() const;
  UiCamera* pressEventCamera() const;

 private:
  Ref<SceneObject> pointerEnter_, pointerPress_, lastPress_, rawPointerPress_, pointerDrag_;
  RaycastResult currentRaycast_, pressRaycast_;
  std::vector<Ref<SceneObject>> hovered_;
  bool eligibleForClick_ = false;
  int pointerId_ = -1;
  Vec2 position_, delta_, pressPosition_, scrollDelta_;
  float clickTime_ = 0;
  int clickCount_ = 0;
  bool useDragThreshold_ = true;
  bool dragging_ = false;
  InputButton button_ = InputButton::Left;
};

}  // namespace engine
