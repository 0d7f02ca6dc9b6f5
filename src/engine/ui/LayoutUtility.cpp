/*
 * Answers size questions about a rectangle by asking its enabled layout elements, and decides
 * whether it takes part in its parent's layout. The size getters go through GetLayoutProperty,
 * once or twice per call, with 0 as the default. Results are not cached here, so each call walks
 * the components again.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRoles.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float LayoutUtility::GetLayoutProperty(const RectTransform& rect,
                                       const std::function<float(const ILayoutElement&)>& get, float defaultValue) {
  float value = defaultValue;
  int maxPriority = INT_MIN;
  for (auto& c : rect.sceneObject().components()) {
    if (!c || !c->alive()) continue;
    const LayoutRoles& roles = LayoutRoles::Of(*c);
    const ILayoutElement* e = roles.element(*c);
    if (!e || !roles.Enabled(*c)) continue;
    const int priority = e->layoutPriority();
    if (priority < maxPriority) continue;
    const float prop = get(*e);
    // A negative value leaves maxPriority alone, so a lower priority can still win: -1 at priority
    // 1 and 50 at priority 0 give 50 in either order.
    if (prop < 0) continue;
    if (priority > maxPriority) {
      // A higher priority replaces the value even when its own is smaller, the default included.
      value = prop;
      maxPriority = priority;
    } else if (prop > value) {
      value = prop;
    }
  }
  return value;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                   : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  // The minimum is a floor for the preferred size: minimum 80 with preferred 50 gives 80.
  if (axis == 0)
    return std::max(GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0),
                    GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0));
  return std::max(GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0),
                  GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                   : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool LayoutUtility::TakesPartInLayout(const RectTransform& rect) {
  if (!rect.sceneObject().activeInHierarchy()) return false;
  for (auto& c : rect.sceneObject().components()) {
    if (!c || !c->alive()) continue;
    const LayoutRoles& roles = LayoutRoles::Of(*c);
    // A switched-off ignorer has no say, while a single enabled one that ignores layout is enough
    // to leave the rect out.
    if (const ILayoutIgnorer* ig = roles.ignorer(*c))
      if (roles.Enabled(*c) && ig->ignoreLayout()) return false;
  }
  return true;
}

}  // namespace engine
