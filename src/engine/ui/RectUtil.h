#pragma once
// Conversions between screen points and UI rectangles. Screen-space canvases
// keep their content in screen-pixel space, so the camera argument (the
// canvas's camera, or null) does not change the result for them.

#include "engine/base/Math.h"

namespace engine {

class Camera;
class RectTransform;

class RectUtil {
 public:
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Camera* cam,
                                                 Vec2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Camera* cam,
                                                 Vec3& worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint, const Camera* cam = nullptr);
  // The screen point of a UI world position.
  static Vec2 WorldToScreenPoint(const Camera* cam, Vec3 worldPoint);
  // The screen point of a rectangle's centre.
  static Vec2 CenterOnScreen(const RectTransform& rect);
};

}  // namespace engine
