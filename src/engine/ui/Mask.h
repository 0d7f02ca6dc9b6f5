#pragma once
// Clipping: content below a Mask (shaped by the graphic on its object) or a
// RectMask (its rectangle) takes pointer hits only inside it; the renderer
// clips drawing the same way.

#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Mask : public SceneBehaviour {
 public:
  bool showMaskGraphic() const { return m_ShowMaskGraphic; }
  void set_showMaskGraphic(bool v) { m_ShowMaskGraphic = v; }
  RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }
  // Whether a screen point is inside the mask's area.
  bool IsRaycastLocationValid(Vec2 screenPoint) const;

  bool m_ShowMaskGraphic = true;
};

class RectMask : public SceneBehaviour {
 public:
  RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }
  // Inset of the clip area from the rectangle's edges: left, bottom, right, top.
  Vec4 padding() const { return m_Padding; }
  void set_padding(Vec4 p) { m_Padding = p; }
  // The clip area in world space (screen pixels on a canvas without a camera).
  Rect clipRect() const;
  bool IsRaycastLocationValid(Vec2 screenPoint) const;

  Vec4 m_Padding{};
};

}  // namespace engine
