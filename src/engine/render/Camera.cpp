/*
 * Keeps one shared list of switched-on cameras and converts points and rays between world, camera,
 * viewport and screen space. OnEnabled adds a camera to the list, OnDisabled and the destructor
 * take it out, and the static queries filter the list again on each call. Screen points reach the
 * world by way of the viewport and camera space, while world points reach the screen through a
 * ScreenProjection built afresh from the current transform and settings.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/device/Screen.h"
#include "engine/render/CameraList.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

struct Enabled {
  Camera* camera;
  uint64_t order;
};

std::vector<Enabled>& EnabledCameras() {
  static std::vector<Enabled> cameras;
  return cameras;
}

uint64_t NextOrder() {
  static uint64_t n = 0;
  return ++n;
}

void Unlist(Camera* c) {
  auto& v = EnabledCameras();
  std::erase_if(v, [c](const Enabled& e) { return e.camera == c; });
}

}  // namespace

bool detail::AnyCameraDrawsIntoTexture() {
  for (const auto& e : EnabledCameras())
    if (e.camera->alive() && e.camera->isActiveAndEnabled() && e.camera->targetTexture()) return true;
  return false;
}

Camera::Camera() = default;
Camera::~Camera() { Unlist(this); }

void Camera::OnEnabled() {
  Graphics::EnsureRendering();
  // Removing first keeps a single entry per camera; the fresh number then puts a camera that is
  // switched on again behind its equals in depth.
  Unlist(this);
  enableOrder_ = NextOrder();
  EnabledCameras().push_back({this, enableOrder_});
}

void Camera::OnDisabled() { Unlist(this); }

std::vector<Camera*> Camera::allCameras() {
  std::vector<Enabled> list;
  for (const auto& e : EnabledCameras())
    if (e.camera->alive() && e.camera->isActiveAndEnabled()) list.push_back(e);
  // Lower depth comes first, and equal depths fall back to switch-on order: depths 1, 0, 0 with
  // orders 1, 2, 3 come out as orders 2, 3, 1.
  std::stable_sort(list.begin(), list.end(), [](const Enabled& a, const Enabled& b) {
    if (a.camera->depth() != b.camera->depth()) return a.camera->depth() < b.camera->depth();
    return a.order < b.order;
  });
  std::vector<Camera*> out;
  out.reserve(list.size());
  for (const auto& e : list) out.push_back(e.camera);
  return out;
}

Camera* Camera::main() {
  Camera* best = nullptr;
  uint64_t bestOrder = 0;
  for (const auto& e : EnabledCameras()) {
    Camera* c = e.camera;
    if (!c->alive() || !c->isActiveAndEnabled() || !c->CompareTag("MainCamera")) continue;
    // The earliest switched-on match wins; depth plays no part here.
    if (!best || e.order < bestOrder) {
      best = c;
      bestOrder = e.order;
    }
  }
  return best;
}

RenderTexture* Camera::targetTexture() const { return target_.get(); }
void Camera::set_targetTexture(RenderTexture* rt) { target_ = Ref<RenderTexture>(rt); }

int Camera::targetWidth() const {
  if (auto* rt = target_.get()) return rt->width();
  return Screen::width();
}
int Camera::targetHeight() const {
  if (auto* rt = target_.get()) return rt->height();
  return Screen::height();
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(targetWidth());
  const float h = static_cast<float>(targetHeight());
  const float x0 = std::clamp(rect_.x, 0.0f, 1.0f) * w;
  const float y0 = std::clamp(rect_.y, 0.0f, 1.0f) * h;
  // Each edge is clamped rather than the width, so a rect hanging over the border is cut: x -0.25
  // with width 0.5 on an 800 pixel target covers 0 to 200.
  const float x1 = std::clamp(rect_.x + rect_.width, 0.0f, 1.0f) * w;
  const float y1 = std::clamp(rect_.y + rect_.height, 0.0f, 1.0f) * h;
  // A negative width or height gives an empty rect here, not an inverted one.
  return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  if (aspectSet_) return aspect_;
  const Rect r = pixelRect();
  // An empty rect has no ratio, so 1 stands in and avoids dividing by zero.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Vec3 Camera::WorldToCamera(Vec3 world) const {
  const Transform& t = transform();
  // Undoes only position and rotation; the transform's scale is left out, so camera space keeps
  // world units.
  return t.rotation().Inverse() * (world - t.position());
}

Vec3 Camera::CameraToWorld(Vec3 local) const {
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

ScreenProjection Camera::screenProjection() const {
  const Transform& t = transform();
  ScreenProjection p;
  p.toCamera = t.rotation().Inverse();
  p.eye = t.position();
  p.aspect = aspect();
  p.orthographic = orthographic_;
  // The projection gets a tiny size in place of 0, so its orthographic size is never zero.
  p.orthographicSize = orthographicSize_ != 0 ? orthographicSize_ : 1e-6f;
  if (!orthographic_) p.tanHalfFov = std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
  p.pixels = pixelRect();
  return p;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const { return screenProjection().ToViewport(world); }

Vec3 Camera::ViewportToWorldPoint(Vec3 vp) const {
  const float a = aspect();
  Vec3 v;
  if (orthographic_) {
    // Size 5 and aspect 2 turn viewport (1, 0.5, 3) into camera space (10, 0, 3).
    v = {(vp.x - 0.5f) * 2.0f * orthographicSize_ * a, (vp.y - 0.5f) * 2.0f * orthographicSize_, vp.z};
  } else {
    const float t = std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
    // The visible extent grows with vp.z, so at z 0 every viewport point collapses onto the
    // camera's position.
    v = {(vp.x - 0.5f) * 2.0f * vp.z * t * a, (vp.y - 0.5f) * 2.0f * vp.z * t, vp.z};
  }
  return CameraToWorld(v);
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  const Rect r = pixelRect();
  // Subtracting the rect's corner makes the result relative to this camera's part of the target,
  // and z passes through as the distance.
  return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 vp) const {
  const Rect r = pixelRect();
  return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return screenProjection().ToScreen(world); }
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

float Camera::UnitsPerPixelAt(float distance) const {
  const Rect r = pixelRect();
  if (r.height <= 0) return 1;
  // Twice the size spans the full height whatever the distance: size 5 over 500 pixels gives 0.02
  // units per pixel.
  if (orthographic_) return 2 * orthographicSize_ / r.height;
  constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
  return 2 * distance * std::tan(fieldOfView_ * 0.5f * kDeg2Rad) / r.height;
}

Quat Camera::viewRotation() const { return transform().rotation(); }

Ray Camera::ViewportPointToRay(Vec3 vp) const {
  const Vec3 forward = transform().forward();
  // The near distance replaces the caller's z, so the 0 filled in by the Vec2 overload of
  // ScreenPointToRay has no effect. Orthographic rays all run parallel to forward.
  if (orthographic_) return Ray(ViewportToWorldPoint({vp.x, vp.y, near_}), forward);
  const Vec3 eye = transform().position();
  const Vec3 onNear = ViewportToWorldPoint({vp.x, vp.y, near_});
  // A perspective ray starts on the near plane and points away from the eye, so the near distance
  // must not be 0 or there is no direction.
  return Ray(onNear, onNear - eye);
}

Ray Camera::ScreenPointToRay(Vec3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
