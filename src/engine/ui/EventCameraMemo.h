#pragma once
// While one lives, the event camera found for each object (the camera of the
// nearest enabled canvas above it, Canvas::EventCameraOf) is kept and found
// again for the objects below it. A raycast pass asks this of every graphic
// under its canvas, and each walked up to the canvas through every level above
// it; nothing in the tree changes while the pass runs. Main thread only; one
// memo at a time (an inner one leaves the outer in place).

namespace engine {

class EventCameraMemo {
 public:
  EventCameraMemo();
  ~EventCameraMemo();
  EventCameraMemo(const EventCameraMemo&) = delete;
  EventCameraMemo& operator=(const EventCameraMemo&) = delete;

 private:
  bool owner_ = false;
};

}  // namespace engine
