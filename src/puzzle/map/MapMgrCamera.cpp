/*
 * Finds the level's camera controller and passes camera moves to it. The controller sits in one
 * shared reference that the first successful lookup fills and ClearCameraControl empties.
 * MoveCamera reads MapMgr's targets and asks its actor interface for their views, so the targets
 * must be registered before it runs.
 */
#include "puzzle/map/MapMgrCamera.h"

#include "core/messaging/BusKeys.h"
#include "core/messaging/MessageBusManager.h"
#include "engine/base/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "puzzle/map/CodingCameraControl.h"
#include "puzzle/map/GameControl.h"
#include "puzzle/map/MapMgr.h"

namespace Client::Game::Map {

namespace {
// A function-local static is built on the first call, so it does not depend on the order in which
// other files' globals are set up.
engine::Ref<CodingCameraControl>& CachedControl() {
  static engine::Ref<CodingCameraControl> control;
  return control;
}
}  // namespace

CodingCameraControl* MapMgrCamera::mapCameraControl() {
  auto& cached = CachedControl();
  // A lookup that finds nothing leaves the reference empty, so the next call searches again.
  if (!cached) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return nullptr;
    cached = engine::Ref<CodingCameraControl>(cam->sceneObject().GetComponent<CodingCameraControl>());
  }
  return cached.get();
}

void MapMgrCamera::ClearCameraControl() { CachedControl() = engine::Ref<CodingCameraControl>(); }

void MapMgrCamera::OnStartGame() {
  Messaging::Bus::MessageBusManager::AddMessage<int>(Messaging::Bus::Keys::coding_start_game, 0);
  GameControl::Singleton().stage().ShowGuide();
}

void MapMgrCamera::MoveCamera(Action finish) {
  // The target nearest the origin (the map's lower-left corner); the first of
  // equally near ones. Without one the camera aims at height 0.
  engine::Vec3 point;
  bool found = false;
  float best = 0;
  const MapMgr& map = MapMgr::Singleton();
  for (const auto& npc : map.targets()) {
    engine::SceneObject* view = npc ? map.mapActors().ViewOf(*npc) : nullptr;
    if (!view) continue;
    const engine::Vec3 p = view->transform().position();
    // Squared distance is enough for comparing: a target at (4, 1) gives 17 and beats one at (3,
    // 4) with 25.
    const float d = p.x * p.x + p.y * p.y;
    if (!found || d < best) {
      found = true;
      best = d;
      point = engine::Vec3(p.x, p.y, 0);
    }
  }
  CodingCameraControl* control = mapCameraControl();
  if (!control) {
    // The callback still runs without a controller, so whatever waits for the end of the move goes
    // on.
    if (finish) finish();
    return;
  }
  control->MoveCamera(point, std::move(finish));
}

void MapMgrCamera::SetCameraCurPlayer(const Role::Player* player) {
  // This tests the kept reference and does no lookup, so the call has no effect until
  // mapCameraControl has found the controller.
  if (!player || !CachedControl()) return;
  engine::SceneObject* view = MapMgr::Singleton().mapActors().ViewOf(*player);
  if (view) SetCameraFollow(&view->transform());
}

void MapMgrCamera::SetCameraCurPlayer(const Code::IExecutorActor* paramPlayer) {
  SetCameraCurPlayer(MapMgr::Singleton().mapActors().PlayerOf(paramPlayer));
}

void MapMgrCamera::SetCameraFollow(engine::Transform* trans) {
  if (CodingCameraControl* control = mapCameraControl()) control->set_followTrans(trans);
}

}  // namespace Client::Game::Map
