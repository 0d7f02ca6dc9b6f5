/*
 * Converts between screen points and rectangles by settling which camera applies and then working
 * through world space: screen to world to local for hit tests, world corners to screen for bounds.
 * When no camera results, screen x and y are taken as world x and y, in both directions.
 */
#include "engine/ui/RectUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCamera.h"

namespace engine {

namespace {
// A null result is a valid answer, not a failure: callers take it to mean that screen pixels are
// world units.
const UiCamera* Resolve(const RectTransform& rect, const UiCamera* cam) {
  return cam ? Canvas::ProjectionOf(cam) : Canvas::ProjectionOf(rect.sceneObject());
}
}  // namespace

bool RectUtil::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 p, const UiCamera* cam, Vec3& world) {
  const UiCamera* c = Resolve(rect, cam);
  if (!c) {
    world = Vec3(p.x, p.y, rect.position().z);
    return true;
  }
  // Where the camera's ray through the point meets the rectangle's plane.
  const Vec3 a = c->ScreenToWorldPoint({p.x, p.y, 1}), b = c->ScreenToWorldPoint({p.x, p.y, 2});
  const Vec3 dir = b - a, normal = rect.forward();
  const float along = Vec3::Dot(normal, dir);
  // A ray almost parallel to the plane has no usable meeting point, and the division below would
  // blow up; world is left unwritten.
  if (std::fabs(along) < 1e-9f) return false;
  // With a at z 1, dir (0, 0, 1) and a plane facing z at z 10, the factor is (10 - 1) / 1 = 9,
  // which lands at z 10.
  world = a + dir * (Vec3::Dot(normal, rect.position() - a) / along);
  return true;
}

bool RectUtil::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 p, const UiCamera* cam, Vec2& local) {
  Vec3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, p, cam, world)) return false;
  const Vec3 l = rect.InverseTransformPoint(world);
  local = Vec2(l.x, l.y);
  return true;
}

bool RectUtil::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 p, const UiCamera* cam) {
  // A rectangle shrunk to nothing covers no point (its inverse would take
  // every point onto its pivot).
  const Vec3 scale = rect.lossyScale();
  if (scale.x == 0 || scale.y == 0) return false;
  Vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, p, cam, local) && rect.rect().Contains(local);
}

Vec2 RectUtil::WorldToScreenPoint(const UiCamera* cam, Vec3 w) {
  if (const UiCamera* c = Canvas::ProjectionOf(cam)) {
    const Vec3 s = c->WorldToScreenPoint(w);
    return {s.x, s.y};
  }
  return {w.x, w.y};
}

Vec2 RectUtil::WorldToScreenPointOf(const SceneObject& o, Vec3 w) {
  if (const UiCamera* c = Canvas::ProjectionOf(o)) {
    const Vec3 s = c->WorldToScreenPoint(w);
    return {s.x, s.y};
  }
  return {w.x, w.y};
}

Vec2 RectUtil::CenterOnScreen(const RectTransform& rect) {
  return WorldToScreenPointOf(rect.sceneObject(), rect.TransformPoint(Vec3(rect.rect().center())));
}

Rect RectUtil::ScreenRectOf(const RectTransform& rect) {
  Vec3 corners[4];
  rect.GetWorldCorners(corners);
  const Vec2 first = WorldToScreenPointOf(rect.sceneObject(), corners[0]);
  float x0 = first.x, x1 = first.x, y0 = first.y, y1 = first.y;
  for (int i = 1; i < 4; ++i) {
    // A camera can skew the outline, so two opposite corners would not be enough for the bounds.
    const Vec2 s = WorldToScreenPointOf(rect.sceneObject(), corners[i]);
    x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace engine
