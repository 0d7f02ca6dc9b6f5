#pragma once
// While one lives, the event camera found for each object (the camera of the
// nearest enabled canvas above it, Canvas::EventCameraOf) is kept and found
// again for the objects below it. A raycast pass asks this of every graphic
// under its canvas, and each walked up to the canvas through every level above
// it; nothing in the tree changes while the pass runs. Main thread only; one
// memo at a time (an inner one leaves the outer in place).

namespace engine {

class SceneObject;
class UiCamera;

class EventCameraMemo {
 public:
  EventCameraMemo();
  ~EventCameraMemo();
  EventCameraMemo(const EventCameraMemo&) = delete;
  EventCameraMemo& operator=(const EventCameraMemo&) = delete;

  // The answer for `o`, known to a walk down the tree that passed the
  // canvases above it: asked next for `o`, it is found without a look-up.
  // Nothing while no memo lives.
  static void Note(const SceneObject& o, UiCamera* camera);

 private:
  bool owner_ = false;
};

}  // namespace engine
