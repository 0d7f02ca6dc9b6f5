#pragma once
// What the UI needs of the camera a screen-space canvas names: the mapping
// between world points and screen pixels. The render layer's Camera provides
// it, so the UI converts through a camera without depending on that layer.

#include "engine/base/Math.h"

namespace engine {

class UiCamera {
 public:
  virtual ~UiCamera() = default;
  // Screen points are pixels, (0, 0) at the lower left; z is the distance in front of the camera.
  virtual Vec3 WorldToScreenPoint(Vec3 world) const = 0;
  virtual Vec3 ScreenToWorldPoint(Vec3 screen) const = 0;
  // The camera's part of its target, in pixels.
  virtual Rect pixelRect() const = 0;
  // World units one screen pixel spans on the plane `distance` in front of the camera.
  virtual float UnitsPerPixelAt(float distance) const = 0;
  virtual Quat viewRotation() const = 0;
  // Switched on and in the hierarchy: a canvas draws and takes hits through it.
  virtual bool usableForUi() const = 0;
};

}  // namespace engine
