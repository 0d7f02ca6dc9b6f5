#pragma once
// Reads the layout sizes of a rectangle from its layout elements: per property
// the highest-priority element that has an opinion wins (the largest value on a tie).

#include <functional>

#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class RectTransform;

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  static float GetMinWidth(const RectTransform& r) { return GetMinSize(r, 0); }
  static float GetPreferredWidth(const RectTransform& r) { return GetPreferredSize(r, 0); }
  static float GetFlexibleWidth(const RectTransform& r) { return GetFlexibleSize(r, 0); }
  static float GetMinHeight(const RectTransform& r) { return GetMinSize(r, 1); }
  static float GetPreferredHeight(const RectTransform& r) { return GetPreferredSize(r, 1); }
  static float GetFlexibleHeight(const RectTransform& r) { return GetFlexibleSize(r, 1); }
  static float GetLayoutProperty(const RectTransform& rect, const std::function<float(const ILayoutElement&)>& get,
                                 float defaultValue);
  // Whether an object takes part in its parent's layout (active, not ignoring).
  static bool TakesPartInLayout(const RectTransform& rect);
};

}  // namespace engine
