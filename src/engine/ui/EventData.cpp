/*
 * Finds the camera for an event's current or press hit through Canvas::EventCameraOf, or null when
 * the hit has no object.
 */
#include "engine/ui/EventData.h"

#include "engine/ui/Canvas.h"

namespace engine {

namespace {
UiCamera* CameraOf(const RaycastResult& r) {
  SceneObject* o = r.gameObject.get();
  return o ? Canvas::EventCameraOf(*o) : nullptr;
}
}  // namespace

UiCamera* PointerEventData::enterEventCamera() const { return CameraOf(currentRaycast_); }
UiCamera* PointerEventData::pressEventCamera() const { return CameraOf(pressRaycast_); }

}  // namespace engine
