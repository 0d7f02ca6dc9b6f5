/*
 * Pans the editor camera by the fingers' world movement and clamps each position it sets.
 * InitCamera must run first, since it fills in the camera and the limits the pan relies on.
 */
#include "mapeditor/MECameraControl.h"

#include "engine/input/Gestures.h"
#include "mapeditor/MEDataMgr.h"

namespace Client::MapEditor {

namespace {
float Fit(float v, engine::Vec2 limit) {
  if (v < limit.x) return limit.x;
  if (v > limit.y) return limit.y;
  return v;
}
}  // namespace

void MECameraControl::InitCamera(engine::Vec2 mapSize) {
  mainCamera = engine::Ref<engine::Camera>(sceneObject().GetComponent<engine::Camera>());
  // Read before the limits, as GetLimitHeight subtracts twice this size: height 13 with size 5
  // gives 0 to 4.
  m_CameraSize = mainCamera ? mainCamera->orthographicSize() : 0;
  m_hLimit = GetLimitWidth(mapSize.x);
  m_vLimit = GetLimitHeight(mapSize.y);
  sceneObject().transform().set_position(FitCameraPosition({0, 0, 0}));
}

engine::Vec3 MECameraControl::FitCameraPosition(engine::Vec3 pos) const {
  return {Fit(pos.x, m_hLimit), Fit(pos.y, m_vLimit), sceneObject().transform().position().z};
}

void MECameraControl::OnLateFrame() {
  if (MEDataMgr::Singleton().IsMouseDrag()) return;
  engine::Camera* camera = mainCamera.get();
  if (!camera) return;
  const auto fingers = engine::Gestures::GetFingers(true, true);
  if (fingers.empty()) return;
  const engine::Vec3 delta = engine::Gestures::GetWorldDelta(fingers, *camera, 1.0f);
  engine::Transform& t = sceneObject().transform();
  // Subtracting moves the camera against the drag, so the map follows the finger.
  t.set_position(FitCameraPosition(t.position() - delta));
}

}  // namespace Client::MapEditor
