#pragma once
// Conversions between screen points and UI rectangles. A rectangle on a
// canvas that stands in front of a camera converts through that camera (a
// screen point meets the rectangle's plane along the camera's ray); one on a
// canvas in screen pixels converts directly. The camera argument names the
// camera to use; null means the rectangle's own canvas's camera, if any.

#include "engine/base/Math.h"

namespace engine {

class UiCamera;
class RectTransform;
class SceneObject;

class RectUtil {
 public:
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const UiCamera* cam,
                                                 Vec2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const UiCamera* cam,
                                                 Vec3& worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint, const UiCamera* cam = nullptr);
  // The screen point of a world position: through the camera, or as screen pixels without one.
  static Vec2 WorldToScreenPoint(const UiCamera* cam, Vec3 worldPoint);
  // The screen point of a UI object's world position (through its canvas's camera).
  static Vec2 WorldToScreenPointOf(const SceneObject& uiObject, Vec3 worldPoint);
  // The screen point of a rectangle's centre.
  static Vec2 CenterOnScreen(const RectTransform& rect);
  // The screen-aligned bounds of a rectangle's corners on screen.
  static Rect ScreenRectOf(const RectTransform& rect);
};

}  // namespace engine
