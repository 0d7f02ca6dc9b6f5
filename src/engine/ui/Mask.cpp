#include "engine/ui/Mask.h"

namespace engine {

namespace {
bool InsideRect(const RectTransform& rt, Vec2 screenPoint) {
  const Vec3 local = rt.InverseTransformPoint(Vec3(screenPoint.x, screenPoint.y, rt.position().z));
  return rt.rect().Contains(Vec2(local));
}
}  // namespace

bool Mask::IsRaycastLocationValid(Vec2 screenPoint) const {
  auto* rt = rectTransform();
  return !rt || InsideRect(*rt, screenPoint);
}

Rect RectMask::clipRect() const {
  auto* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->worldRect();
  const Vec3 s = rt->lossyScale();
  return Rect::MinMax(r.xMin() + m_Padding.x * s.x, r.yMin() + m_Padding.y * s.y, r.xMax() - m_Padding.z * s.x,
                      r.yMax() - m_Padding.w * s.y);
}

bool RectMask::IsRaycastLocationValid(Vec2 screenPoint) const { return clipRect().Contains(screenPoint); }

}  // namespace engine
