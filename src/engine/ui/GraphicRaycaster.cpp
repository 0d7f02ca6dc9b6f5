/*
 * Finds the graphics under a point by walking the canvas's objects depth first, parents before
 * children. Blocking and sorting order travel down as arguments, so one sibling's settings do not
 * reach another, while Walk carries the state shared by the whole traversal. Enabled raycasters
 * sit in a static registry, and their position there becomes the module order of their hits.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectUtil.h"

namespace engine {

namespace {
std::vector<Ref<GraphicRaycaster>>& Registry() {
  static std::vector<Ref<GraphicRaycaster>> all;
  return all;
}
// Refills one shared vector on each call, after dropping references that have gone empty; take a
// copy if the list must outlast another call.
const std::vector<GraphicRaycaster*>& Enabled() {
  static std::vector<GraphicRaycaster*> view;
  auto& reg = Registry();
  std::erase_if(reg, [](const Ref<GraphicRaycaster>& r) { return !r; });
  view.clear();
  for (auto& r : reg) view.push_back(r.get());
  return view;
}

// A group or mask above the canvas (outside this raycaster's walk) still applies.
bool BlockedAbove(const SceneObject& canvasObject) {
  // Starts at the parent because Visit applies the groups on the canvas object itself.
  const SceneObject* p = canvasObject.parentObject();
  return p && !CanvasGroup::BlocksRaycastsAt(*p);
}
}  // namespace

struct GraphicRaycaster::Walk {
  Vec2 point;
  // Counts through the whole tree, so a graphic drawn later gets a higher number.
  int depth = 0;
  int moduleOrder = 0;
  std::vector<RaycastResult>* out = nullptr;
};

const std::vector<GraphicRaycaster*>& GraphicRaycaster::all() { return Enabled(); }

void GraphicRaycaster::OnEnabled() {
  auto& reg = Registry();
  // The search keeps a raycaster from being listed twice.
  if (std::find(reg.begin(), reg.end(), Ref<GraphicRaycaster>(this)) == reg.end()) reg.emplace_back(this);
}

void GraphicRaycaster::OnDisabled() {
  std::erase_if(Registry(), [this](const Ref<GraphicRaycaster>& r) { return !r || r.get() == this; });
}

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) { Raycast(e.position(), out); }

void GraphicRaycaster::Raycast(Vec2 point, std::vector<RaycastResult>& out) {
  Canvas* c = canvas();
  if (!c || !c->isActiveAndEnabled()) return;
  // A canvas nested in a canvas with its own raycaster is covered by that one.
  for (SceneObject* p = sceneObject().parentObject(); p; p = p->parentObject())
    if (auto* r = p->GetComponent<GraphicRaycaster>(); r && r->isActiveAndEnabled() && p->GetComponent<Canvas>())
      return;
  if (BlockedAbove(sceneObject())) return;
  Walk w;
  w.point = point;
  w.out = &out;
  const auto& all = Enabled();
  w.moduleOrder = static_cast<int>(std::find(all.begin(), all.end(), this) - all.begin());
  Visit(sceneObject(), w, true, c->renderOrder());
}

void GraphicRaycaster::Visit(SceneObject& o, Walk& w, bool blocks, int sortingOrder) {
  if (!o.activeInHierarchy()) return;
  bool clipped = false;
  // Settles groups, masks and sorting before testing graphics, so a mask listed after a graphic on
  // the same object still clips it.
  for (auto& comp : o.components()) {
    Component* c = comp.get();
    if (!c || !c->alive()) continue;
    if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
      if (!g->isActiveAndEnabled()) continue;
      // Under a non-blocking parent, a blocking group that ignores parent groups turns hits back
      // on for its subtree.
      blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : (blocks && g->blocksRaycasts());
    } else if (auto* m = dynamic_cast<Mask*>(c)) {
      if (m->isActiveAndEnabled() && !m->IsRaycastLocationValid(w.point)) clipped = true;
    } else if (auto* rm = dynamic_cast<RectMask*>(c)) {
      if (rm->isActiveAndEnabled() && !rm->IsRaycastLocationValid(w.point)) clipped = true;
    } else if (auto* cv = dynamic_cast<Canvas*>(c)) {
      // The raycaster's own canvas is left out because its renderOrder was already passed in.
      if (cv->isActiveAndEnabled() && cv->overrideSorting() && &o != &sceneObject()) sortingOrder = cv->sortingOrder();
    }
  }
  for (auto& comp : o.components()) {
    auto* g = dynamic_cast<Graphic*>(comp.get());
    if (!g || !g->alive() || !g->isActiveAndEnabled()) continue;
    // Numbered before the hit tests: if the second of three graphics takes no hits, the others
    // still get 0 and 2.
    const int depth = w.depth++;
    if (clipped || !blocks || !g->raycastTarget()) continue;
    if (!g->Raycast(w.point)) continue;
    RaycastResult r;
    r.gameObject = Ref<SceneObject>(&o);
    r.module = this;
    r.depth = depth;
    r.sortingOrder = sortingOrder;
    r.moduleOrder = w.moduleOrder;
    r.screenPosition = w.point;
    r.worldPosition = Vec3(w.point.x, w.point.y, o.transform().position().z);
    if (auto* rt = g->rectTransform()) RectUtil::ScreenPointToWorldPointInRectangle(*rt, w.point, nullptr, r.worldPosition);
    w.out->push_back(r);
  }
  // Nothing below a mask is hit outside it (draw order stays monotonic without it).
  if (clipped) return;
  // A non-blocking group does not end the descent, since a group further down may ignore its
  // parents.
  for (size_t i = 0; i < o.children().size(); ++i) {
    SceneObject* ch = o.children()[i].get();
    if (ch && ch->alive()) Visit(*ch, w, blocks, sortingOrder);
  }
}

}  // namespace engine
