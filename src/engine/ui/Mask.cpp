/*
 * Answers whether a screen point may hit content under a mask, and computes a RectMask's padded
 * clip area. Hit tests inset the rectangle in local units, while clipRect insets world bounds, so
 * only it multiplies the padding by the scale.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectUtil.h"

namespace engine {

bool Mask::IsRaycastLocationValid(Vec2 screenPoint) const {
  auto* rt = rectTransform();
  return !rt || RectUtil::RectangleContainsScreenPoint(*rt, screenPoint);
}

Rect RectMask::clipRect() const {
  auto* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->worldRect();
  const Vec3 s = rt->lossyScale();
  // With xMin 100, padding.x 10 and scale 2, the left edge lands at 120.
  return Rect::MinMax(r.xMin() + m_Padding.x * s.x, r.yMin() + m_Padding.y * s.y, r.xMax() - m_Padding.z * s.x,
                      r.yMax() - m_Padding.w * s.y);
}

bool RectMask::IsRaycastLocationValid(Vec2 screenPoint) const {
  auto* rt = rectTransform();
  if (!rt) return false;
  Vec2 local;
  if (!RectUtil::ScreenPointToLocalPointInRectangle(*rt, screenPoint, nullptr, local)) return false;
  const Rect r = rt->rect();
  return Rect::MinMax(r.xMin() + m_Padding.x, r.yMin() + m_Padding.y, r.xMax() - m_Padding.z, r.yMax() - m_Padding.w)
      .Contains(local);
}

}  // namespace engine
