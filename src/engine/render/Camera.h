#pragma once
// A camera: what part of the world shows where on the screen (or in a render
// texture), and in which order cameras draw.
//
// Conventions: the camera looks along its transform's forward (+z); screen
// points are pixels with (0, 0) at the lower left and z the distance in front of
// the camera. An orthographic camera shows orthographicSize world units above
// and below its centre and orthographicSize x aspect to each side.

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Ray.h"
#include "engine/render/ScreenProjection.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/UiCamera.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public SceneBehaviour, public UiCamera {
 public:
  Camera();
  ~Camera() override;

  // The first enabled camera, active in the hierarchy, tagged "MainCamera"; null when none.
  static Camera* main();
  // Every enabled camera active in the hierarchy, by depth (then switch-on order).
  static std::vector<Camera*> allCameras();

  bool orthographic() const { return orthographic_; }
  void set_orthographic(bool v) { orthographic_ = v; }
  float orthographicSize() const { return orthographicSize_; }
  void set_orthographicSize(float s) { orthographicSize_ = s; }
  float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void set_fieldOfView(float f) { fieldOfView_ = f; }
  float nearClipPlane() const { return near_; }
  void set_nearClipPlane(float v) { near_ = v; }
  float farClipPlane() const { return far_; }
  void set_farClipPlane(float v) { far_ = v; }
  // Width / height; follows the pixel rect unless set (ResetAspect goes back to that).
  float aspect() const;
  void set_aspect(float a) { aspect_ = a; aspectSet_ = true; }
  void ResetAspect() { aspectSet_ = false; }
  float depth() const { return depth_; }
  void set_depth(float d) { depth_ = d; }
  Color backgroundColor() const { return background_; }
  void set_backgroundColor(Color c) { background_ = c; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void set_clearFlags(CameraClearFlags f) { clearFlags_ = f; }
  // Bit i set: objects on layer i show.
  int32_t cullingMask() const { return cullingMask_; }
  void set_cullingMask(int32_t m) { cullingMask_ = m; }
  RenderTexture* targetTexture() const;
  void set_targetTexture(RenderTexture* rt);
  // Normalised viewport rectangle on the target (0..1).
  Rect rect() const { return rect_; }
  void set_rect(Rect r) { rect_ = r; }

  // Pixel size of the target (render texture or screen) and the camera's part of it.
  int targetWidth() const;
  int targetHeight() const;
  Rect pixelRect() const override;
  int pixelWidth() const;
  int pixelHeight() const;

  Vec3 WorldToScreenPoint(Vec3 world) const override;
  Vec3 ScreenToWorldPoint(Vec3 screen) const override;
  float UnitsPerPixelAt(float distance) const override;
  Quat viewRotation() const override;
  bool usableForUi() const override { return alive() && isActiveAndEnabled(); }
  Vec3 WorldToViewportPoint(Vec3 world) const;
  // World to viewport and screen as it stands now, for many points.
  ScreenProjection screenProjection() const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  Ray ScreenPointToRay(Vec3 screen) const;
  Ray ScreenPointToRay(Vec2 screen) const { return ScreenPointToRay(Vec3(screen.x, screen.y, 0)); }
  Ray ViewportPointToRay(Vec3 viewport) const;

  // Camera space (x right, y up, z forward) from world space and back.
  Vec3 WorldToCamera(Vec3 world) const;
  Vec3 CameraToWorld(Vec3 local) const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool orthographic_ = true;
  float orthographicSize_ = 5.0f;
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  float aspect_ = 1.0f;
  bool aspectSet_ = false;
  float depth_ = 0.0f;
  Color background_{0.192f, 0.302f, 0.475f, 1.0f};
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  int32_t cullingMask_ = -1;
  Ref<RenderTexture> target_;
  Rect rect_{0, 0, 1, 1};
  uint64_t enableOrder_ = 0;
};

}  // namespace engine
