#pragma once
// A camera's mapping of world points to its viewport (0..1) and to pixels, with
// what it depends on (the camera's place and turn, aspect, lens and pixel
// rectangle) taken once: for mapping many points of one frame. The camera's own
// conversions go through it, so both give the same numbers.

#include "engine/base/Math.h"

namespace engine {

struct ScreenProjection {
  Quat toCamera;  // the inverse of the camera's world rotation
  Vec3 eye;       // the camera's world position
  float aspect = 1;
  bool orthographic = true;
  float orthographicSize = 1e-6f;  // never 0
  float tanHalfFov = 0;            // perspective: tan of half the vertical field of view
  Rect pixels;                     // the camera's pixel rectangle

  Vec3 ToViewport(Vec3 world) const {
    const Vec3 v = toCamera * (world - eye);
    if (orthographic) {
      const float s = orthographicSize;
      return {0.5f + v.x / (2.0f * s * aspect), 0.5f + v.y / (2.0f * s), v.z};
    }
    const float t = tanHalfFov;
    const float z = std::fabs(v.z) > 1e-6f ? v.z : 1e-6f;
    return {0.5f + v.x / (2.0f * z * t * aspect), 0.5f + v.y / (2.0f * z * t), v.z};
  }
  Vec3 ToScreen(Vec3 world) const {
    const Vec3 vp = ToViewport(world);
    return {pixels.x + vp.x * pixels.width, pixels.y + vp.y * pixels.height, vp.z};
  }
};

}  // namespace engine
