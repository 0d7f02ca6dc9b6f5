/*
 * Turns the map size, the block panel's width and the screen's size into a base orthographic size
 * and limits for the camera's centre, then moves the camera within them. InitCamera must run
 * first, since the drag, the follow and the way back from a zoom use the size and limits it
 * stores. OnFrame drags while `m_Isbegin` is off and OnLateFrame follows while it is on;
 * `m_IsCameraZoom` holds both back during scripted moves and zooms. The two zoom routines share
 * one name, so stopping by that name ends whichever is running.
 */
#include "puzzle/map/CodingCameraControl.h"

#include <cmath>

#include "base/LogManager.h"
#include "engine/anim/Tweens.h"
#include "engine/base/TypeRegistry.h"
#include "engine/device/Screen.h"
#include "engine/input/Gestures.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace Client::Game::Map {

namespace {

constexpr const char* kZoomRoutine = "CameraZoom";
constexpr const char* kMoveTweenId = "CodingCameraControl.MoveCamera";

float ScreenW() { return static_cast<float>(engine::Screen::width()); }
float ScreenH() {
  // Held to at least 1 because the size and limit formulas divide by it.
  int h = engine::Screen::height();
  return static_cast<float>(h > 0 ? h : 1);
}

// The smooth step 3t^2 - 2t^3 of t held to 0..1.
float SmoothStep(float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return 3 * t * t - 2 * t * t * t;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void CodingCameraControl::RegisterType() {
  engine::TypeRegistry::Get()
      .Add<CodingCameraControl, engine::SceneBehaviour>(kTypeName)
      .Field("showMapWigth", &CodingCameraControl::showMapWigth)
      .Field("blockUIWigth", &CodingCameraControl::blockUIWigth)
      .Field("cameraFollowSpeed", &CodingCameraControl::cameraFollowSpeed)
      .Field("moveStayRestTime", &CodingCameraControl::moveStayRestTime);
}

void CodingCameraControl::OnCreate() {
  EnsureCamera();
  m_MoveStayTime = moveStayRestTime;
}

engine::Camera* CodingCameraControl::EnsureCamera() {
  // A camera set in the scene wins; otherwise the one on this object is looked up, again on each
  // call until it is found. The result can still be null.
  if (!mainCamera) mainCamera = engine::Ref<engine::Camera>(sceneObject().GetComponent<engine::Camera>());
  return mainCamera.get();
}

void CodingCameraControl::InitCamera(float blockWidth, engine::Transform* trans, engine::Vec2 mapSize) {
  engine::Camera* cam = EnsureCamera();
  blockUIWigth = blockWidth;
  set_followTrans(trans);
  m_MapSize = mapSize;

  // The width in pixels that the panel leaves for the map.
  const float free = ScreenW() - blockUIWigth;
  if (free <= 0) {
    LogManager::LogError("CodingCameraControl.InitCamera: the block panel (" + std::to_string(blockUIWigth) +
                         " px) leaves no room on a screen " + std::to_string(engine::Screen::width()) + " px wide");
  }
  // Half the world height at which `showMapWigth` cells fill the free width. On a 1920 x 1080
  // screen with a 521 px panel, 1399 px are free, so 11 cells give 11 * 1080 / 1399 / 2, about
  // 4.25. Without free room the whole screen width is used, which avoids dividing by zero.
  m_CameraSize = showMapWigth * ScreenH() / (free > 0 ? free : ScreenW()) * 0.5f;
  if (cam) cam->set_orthographicSize(m_CameraSize);

  // Needs the map size, panel width and camera size stored above. With the same numbers and a map
  // 11 cells wide, both x limits come to about 7.55, so the camera cannot move sideways; a map 13
  // high lets y run from 4.25 to 8.75.
  m_Mapw = GetLimitWidth(m_CameraSize);
  m_Mapv = engine::Vec2(m_CameraSize, mapSize.y - m_CameraSize);

  // A zoom still running would overwrite the size and position set here on its next step.
  StopZoomRoutines();
  engine::Vec3 look;
  if (trans) {
    look = trans->position();
  } else {
    LogManager::LogError("CodingCameraControl.InitCamera: nothing to follow; the camera looks at the map's origin");
  }
  if (cam) cam->transform().set_position(FitCameraPosition(look, -1.0f));

  m_Isbegin = true;
  m_IsCameraZoom = false;
}

engine::Vec2 CodingCameraControl::GetLimitWidth(float cameraSize) const {
  const float half = ScreenW() * cameraSize / ScreenH();
  // The panel hides 2 * blockUIWigth * cameraSize / H units at the right edge, so the centre may
  // go that much further right before the map's last column leaves the free part.
  return engine::Vec2(half, m_MapSize.x - half + 2.0f * blockUIWigth * cameraSize / ScreenH());
}

engine::Vec2 CodingCameraControl::GetLimitHeight(float cameraSize) const {
  return engine::Vec2(cameraSize, m_MapSize.y - cameraSize);
}

float CodingCameraControl::Clamp(float v, engine::Vec2 limits) {
  if (v < limits.x) return limits.x;
  if (v > limits.y) return limits.y;
  return v;
}

engine::Vec3 CodingCameraControl::FitCameraPosition(engine::Vec3 pos, float cameraSize) const {
  // For a real size the shift puts `pos` in the middle of the free part left of
  // the panel. A negative size stands for the base view and its stored limits;
  // the shift then takes the size as it is (-blockUIWigth / H), which drags and
  // follows rely on: both pass positions through here every frame.
  engine::Vec3 shifted(pos.x + blockUIWigth * cameraSize / ScreenH(), pos.y, pos.z);
  if (cameraSize < 0) return FitCameraPosition(shifted, m_Mapw, m_Mapv);
  return FitCameraPosition(shifted, GetLimitWidth(cameraSize), GetLimitHeight(cameraSize));
}

namespace {

// The camera's world position. At the top of the scene, where the level camera
// is, it is the local position bit for bit: the follow moves the camera every
// frame, and working out all of its world values again only to read this cost
// more than the rest of the follow.
engine::Vec3 CameraPosition(const engine::Transform& t) { return t.parent() ? t.position() : t.localPosition(); }

}  // namespace

engine::Vec3 CodingCameraControl::FitCameraPosition(engine::Vec3 pos, engine::Vec2 limitWidth,
                                                    engine::Vec2 limitHeight) const {
  engine::Camera* cam = mainCamera.get();
  // Only x and y are fitted; the camera keeps its own depth, whatever z the caller passes.
  const float z = cam ? CameraPosition(cam->transform()).z : pos.z;
  return engine::Vec3(Clamp(pos.x, limitWidth), Clamp(pos.y, limitHeight), z);
}

void CodingCameraControl::MoveCamera(engine::Vec3 position, Action action) {
  engine::Camera* cam = EnsureCamera();
  if (!cam) {
    if (action) action();
    return;
  }
  engine::Transform& tr = cam->transform();
  const float endY = Clamp(position.y, m_Mapv);
  const float camY = CameraPosition(tr).y;
  const float s = cam->orthographicSize();
  // A height already in view, at least half a cell inside the top and bottom edges, needs no move.
  // At size 4.25 and camera height 4.25, this holds for heights between 0.5 and 8.
  if (camY - s + 0.5f < endY && endY < camY + s - 0.5f) {
    if (action) action();
    return;
  }

  // Keeps the drag and the follow from moving the camera while the tweens do.
  m_IsCameraZoom = true;
  const float followY = followTrans_ ? followTrans_->position().y : camY;
  // When the target lies less than a screen height (2s) from the followed object, the camera ends
  // midway between them; otherwise it returns to the height it started from.
  const float backY = std::fabs(position.y - followY) < 2.0f * s ? (followY + position.y) * 0.5f : camY;

  engine::Tweens::Kill(kMoveTweenId);
  engine::Ref<CodingCameraControl> self(this);
  auto seq = engine::Tweens::NewSequence();
  // The way there runs at 3 cells a second, so 6 cells take 2 seconds; the way back takes 1 second
  // at any distance.
  seq.Append(engine::Tweens::MoveY(tr, endY, std::fabs(endY - camY) / 3.0f))
      .Append(engine::Tweens::MoveY(tr, backY, 1.0f))
      .SetId(kMoveTweenId)
      .OnComplete([self, action] {
        // The component may be gone by the time the tweens end, so it is checked before its flag
        // is cleared; `action` runs either way.
        if (auto* me = self.get()) me->m_IsCameraZoom = false;
        if (action) action();
      });
}

void CodingCameraControl::CameraZoom() {
  engine::Vec3 at;
  if (followTrans_) {
    at = followTrans_->position();
  } else if (engine::Camera* cam = EnsureCamera()) {
    at = CameraPosition(cam->transform());
  }
  CameraZoom(at, nullptr, 2.0f, 0.8f);
}

void CodingCameraControl::CameraZoom(engine::Vec3 position, Action action, float scaleRate, float scaleSpeed) {
  engine::Camera* cam = EnsureCamera();
  if (!cam) {
    if (action) action();
    return;
  }
  // A zero rate would divide by zero below, and a speed of 0 or less would keep the routine's `t`
  // from ever reaching 1.
  if (scaleRate <= 0 || scaleSpeed <= 0) {
    LogManager::LogError("CodingCameraControl.CameraZoom: scale rate and speed must be above 0");
    if (action) action();
    return;
  }
  // Stays set after the zoom ends, so the camera holds the close view until CancelCameraZoom or
  // InitCamera clears it, or a MoveCamera sequence completes.
  m_IsCameraZoom = true;
  const float endSize = cam->orthographicSize() / scaleRate;
  // Fitted with the limits of the final size, which are wider than the base ones when zooming in:
  // a rate of 2 takes size 4.25 to about 2.12.
  const engine::Vec3 endPosition = FitCameraPosition(position, endSize);
  StopZoomRoutines();
  StartRoutine(ZoomRoutine(endPosition, endSize, scaleSpeed, std::move(action)), kZoomRoutine);
}

// The parameters are taken by value because the routine outlives the call that starts it.
engine::Routine CodingCameraControl::ZoomRoutine(engine::Vec3 endPosition, float endSize, float scaleSpeed,
                                                 Action action) {
  engine::Camera* cam = mainCamera.get();
  if (!cam) co_return;
  const float startSize = cam->orthographicSize();
  const engine::Vec3 startPosition = CameraPosition(cam->transform());
  float t = 0;
  while (t < 1) {
    // At speed 0.8 the zoom lasts 1 / 0.8 = 1.25 seconds. The last step may pass 1, but SmoothStep
    // holds it there.
    t += engine::Time::deltaTime() * scaleSpeed;
    const float k = SmoothStep(t);
    // The camera can be destroyed between frames, so it is fetched again after each wait; if it is
    // gone, the routine ends without running `action`.
    if (!(cam = mainCamera.get())) co_return;
    cam->set_orthographicSize(Lerp(startSize, endSize, k));
    cam->transform().set_position(engine::Vec3::LerpUnclamped(startPosition, endPosition, k));
    co_await engine::NextFrame();
  }
  if (!(cam = mainCamera.get())) co_return;
  cam->set_orthographicSize(endSize);
  cam->transform().set_position(endPosition);
  if (action) action();
}

void CodingCameraControl::CancelCameraZoom(Action action) {
  m_IsCameraZoom = false;
  StopZoomRoutines();
  StartRoutine(CancelZoomRoutine(std::move(action)), kZoomRoutine);
}

engine::Routine CodingCameraControl::CancelZoomRoutine(Action action) {
  float t = 0;
  while (true) {
    t += engine::Time::deltaTime() * 0.3f;
    if (engine::Camera* cam = mainCamera.get()) {
      engine::Transform& tr = cam->transform();
      const engine::Vec3 look = followTrans_ ? followTrans_->position() : CameraPosition(tr);
      // Blends from the current size, not a saved starting one, so each step closes a growing
      // share of what is left. At 0.3 a second `t` reaches 1 after about 3.3 seconds.
      cam->set_orthographicSize(Lerp(cam->orthographicSize(), m_CameraSize, SmoothStep(t)));
      tr.set_position(engine::Vec3::Lerp(CameraPosition(tr), FitCameraPosition(look, -1.0f), t));
    }
    co_await engine::NextFrame();
    // Tested after the step, so the step with `t` at 1 or more is still applied and brings the
    // size to the base value.
    if (t >= 1) break;
  }
  if (action) action();
}

void CodingCameraControl::StopZoomRoutines() { StopRoutine(std::string(kZoomRoutine)); }

void CodingCameraControl::OnFrame() {
  if (m_Isbegin || m_IsCameraZoom) return;
  UpdateDrag();
}

void CodingCameraControl::UpdateDrag() {
  engine::Camera* cam = EnsureCamera();
  if (!cam) return;
  engine::Transform& tr = cam->transform();
  const float dt = engine::Time::deltaTime();
  const std::vector<engine::Finger> fingers = engine::Gestures::GetFingers(true, true);
  if (!fingers.empty()) {
    const float d = engine::Gestures::GetWorldDelta(fingers, *cam).y;
    const engine::Vec3 p = CameraPosition(tr);
    // The camera moves against the finger, so the map appears to move with it.
    tr.set_position(FitCameraPosition(engine::Vec3(p.x, p.y - d, p.z), -1.0f));
    m_DisableFollow = true;
    m_MoveStayTime = moveStayRestTime;
    // A frame without movement keeps the last speed, and a zero frame time is skipped to avoid
    // dividing by it.
    if (d != 0 && dt > 0) inertia = d / dt;
    return;
  }
  if (!m_DisableFollow) return;
  // Coasting lasts at most `moveStayRestTime` after the last touch, however much speed is left.
  m_MoveStayTime -= dt;
  if (m_MoveStayTime <= 0) {
    m_DisableFollow = false;
    m_MoveStayTime = moveStayRestTime;
    return;
  }
  if (std::fabs(inertia) > 0.2f) {
    const engine::Vec3 p = CameraPosition(tr);
    tr.set_position(FitCameraPosition(engine::Vec3(p.x, p.y - inertia * dt, p.z), -1.0f));
    // Each frame keeps 1 - 1/12.8, about 92%, of the speed: 10 becomes 9.22, then 8.5. At 0.2 or
    // below it is set to zero.
    inertia += inertia / -12.8f;
  } else {
    inertia = 0;
  }
}

void CodingCameraControl::OnLateFrame() {
  if (!m_Isbegin || m_IsCameraZoom || !followTrans_ || m_DisableFollow) return;
  engine::Camera* cam = EnsureCamera();
  if (!cam) return;
  engine::Transform& tr = cam->transform();
  const engine::Vec3 target = FitCameraPosition(followTrans_->position(), -1.0f);
  // Closes a share of the remaining distance each frame: at 60 frames a second and speed 5, about
  // 8%, so the camera slows as it nears the target.
  tr.set_position(engine::Vec3::Lerp(CameraPosition(tr), target, engine::Time::deltaTime() * cameraFollowSpeed));
}

}  // namespace Client::Game::Map
