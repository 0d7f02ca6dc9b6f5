#pragma once
// Finds the graphics of a canvas under a screen point: active, enabled graphics
// that take hits, inside canvas groups that block, not clipped away by a mask,
// each with its draw order (a later sibling draws on top) and canvas sorting order.

#include <vector>

#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/EventData.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public SceneBehaviour {
 public:
  bool ignoreReversedGraphics() const { return m_IgnoreReversedGraphics; }
  void set_ignoreReversedGraphics(bool v) { m_IgnoreReversedGraphics = v; }

  // Appends the hits at the event's position (unsorted).
  void Raycast(const PointerEventData& e, std::vector<RaycastResult>& out);
  void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& out);
  Canvas* canvas() const;

  void OnEnabled() override;
  void OnDisabled() override;
  // Every enabled raycaster, in switch-on order.
  static const std::vector<GraphicRaycaster*>& all();

  bool m_IgnoreReversedGraphics = true;

 private:
  struct Walk;
  void Visit(SceneObject& o, Walk& w, bool blocks, int sortingOrder);
};

}  // namespace engine
