/*
 * Finds the cameras for a pointer event from the objects its current and press raycasts hit, or
 * null without a hit.
 */
#include "engine/ui/EventData.h"

#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Camera* CameraOf(const RaycastResult& r) {
  SceneObject* o = r.gameObject.get();
  return o ? Canvas::EventCameraOf(*o) : nullptr;
}
}  // namespace

Camera* PointerEventData::enterEventCamera() const { return CameraOf(currentRaycast_); }
Camera* PointerEventData::pressEventCamera() const { return CameraOf(pressRaycast_); }

}  // namespace engine
