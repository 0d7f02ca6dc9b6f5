#pragma once
// The level camera of the coding scene: an orthographic camera looking at the
// grid from the front. It frames `showMapWigth` cells across the part of the
// screen left of the block panel and reaches the rest of the map by vertical
// scrolling. It is dragged with one finger (with inertia) in drag mode, follows
// `followTrans` in follow mode, makes scripted vertical moves and zooms in on
// the player when a level is won.
//
// Screen sizes are pixels (W x H), world sizes are cells. At orthographic size s
// the camera shows s units above and below its centre and W*s/H to each side.

#include <functional>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/scene/Transform.h"

namespace Client::Game::Map {

class CodingCameraControl : public engine::SceneBehaviour {
 public:
  using Action = std::function<void()>;

  static constexpr const char* kTypeName = "Client.Game.Map.CodingCameraControl";
  // Registers the component (and its scene-settable fields) with the type registry.
  static void RegisterType();

  // Fits the camera to the map and the block panel (panel width in pixels), and
  // switches follow mode on.
  void InitCamera(float blockUIWigth, engine::Transform* trans, engine::Vec2 mapSize);

  // The x limits of the camera centre at an orthographic size.
  engine::Vec2 GetLimitWidth(float cameraSize) const;
  // The y limits of the camera centre at an orthographic size.
  engine::Vec2 GetLimitHeight(float cameraSize) const;
  // Where the camera goes to look at `pos`; a negative size uses the base limits.
  engine::Vec3 FitCameraPosition(engine::Vec3 pos, float cameraSize) const;
  engine::Vec3 FitCameraPosition(engine::Vec3 pos, engine::Vec2 limitWidth, engine::Vec2 limitHeight) const;
  // lo when v < lo, else hi when v > hi, else v (a crossed pair gives lo or hi).
  static float Clamp(float v, engine::Vec2 limits);

  // A scripted vertical move to the height of `position`, then `action`
  // (at once when that height is already in view).
  void MoveCamera(engine::Vec3 position, Action action);
  // Zooms in on the followed transform (scale 2, speed 0.8).
  void CameraZoom();
  void CameraZoom(engine::Vec3 position, Action action, float scaleRate, float scaleSpeed);
  // Back to the base size over a few seconds, then `action`.
  void CancelCameraZoom(Action action);

  engine::Transform* followTrans() const { return followTrans_.get(); }
  void set_followTrans(engine::Transform* t) { followTrans_ = engine::Ref<engine::Transform>(t); }
  bool isBegin() const { return m_Isbegin; }
  void set_isBegin(bool on) { m_Isbegin = on; }

  // Read-outs (tests, debug overlays).
  engine::Camera* camera() const { return mainCamera.get(); }
  float cameraSize() const { return m_CameraSize; }
  engine::Vec2 mapw() const { return m_Mapw; }
  engine::Vec2 mapv() const { return m_Mapv; }
  engine::Vec2 mapSize() const { return m_MapSize; }
  bool isCameraZoom() const { return m_IsCameraZoom; }
  bool disableFollow() const { return m_DisableFollow; }
  float moveStayTime() const { return m_MoveStayTime; }

  void OnCreate() override;
  void OnFrame() override;
  void OnLateFrame() override;

  // Scene-settable values.
  engine::Ref<engine::Camera> mainCamera;
  float showMapWigth = 11.0f;
  float blockUIWigth = 521.0f;
  float cameraFollowSpeed = 5.0f;
  float moveStayRestTime = 1.0f;
  float inertia = 0.0f;

 private:
  engine::Camera* EnsureCamera();
  void UpdateDrag();
  void StopZoomRoutines();
  engine::Routine ZoomRoutine(engine::Vec3 endPosition, float endSize, float scaleSpeed, Action action);
  engine::Routine CancelZoomRoutine(Action action);

  engine::Ref<engine::Transform> followTrans_;
  float m_MoveStayTime = 1.0f;
  engine::Vec2 m_MapSize{11.0f, 13.0f};
  engine::Vec2 m_Mapw;
  engine::Vec2 m_Mapv;
  bool m_DisableFollow = false;
  bool m_Isbegin = false;
  bool m_IsCameraZoom = false;
  float m_CameraSize = 0.0f;
};

}  // namespace Client::Game::Map
