#include "engine/ui/RectUtil.h"

#include "engine/ui/RectTransform.h"

namespace engine {

bool RectUtil::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 p, const Camera*, Vec2& local) {
  const Vec3 l = rect.InverseTransformPoint(Vec3(p.x, p.y, rect.position().z));
  local = Vec2(l.x, l.y);
  return true;
}

bool RectUtil::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 p, const Camera* cam, Vec3& world) {
  Vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, p, cam, local)) return false;
  world = rect.TransformPoint(Vec3(local.x, local.y, 0));
  return true;
}

bool RectUtil::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 p, const Camera* cam) {
  Vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, p, cam, local) && rect.rect().Contains(local);
}

Vec2 RectUtil::WorldToScreenPoint(const Camera*, Vec3 w) { return {w.x, w.y}; }

Vec2 RectUtil::CenterOnScreen(const RectTransform& rect) {
  const Vec3 c = rect.TransformPoint(Vec3(rect.rect().center()));
  return {c.x, c.y};
}

}  // namespace engine
