#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventCameraMemo.h"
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

// What a component is to the walk, worked out once for each component type:
// the walk asks it of every component of every object under the canvas.
enum class Kind { Other, Group, Mask, RectMask, Canvas };
struct Roles {
  Kind kind = Kind::Other;
  bool graphic = false;
};
const Roles& RolesOf(const Component& c) {
  static std::unordered_map<const std::type_info*, Roles> byType;
  const std::type_info* type = &typeid(c);
  auto it = byType.find(type);
  if (it != byType.end()) return it->second;
  Roles r;
  if (dynamic_cast<const CanvasGroup*>(&c)) r.kind = Kind::Group;
  else if (dynamic_cast<const Mask*>(&c)) r.kind = Kind::Mask;
  else if (dynamic_cast<const RectMask*>(&c)) r.kind = Kind::RectMask;
  else if (dynamic_cast<const Canvas*>(&c)) r.kind = Kind::Canvas;
  r.graphic = dynamic_cast<const Graphic*>(&c) != nullptr;
  return byType.emplace(type, r).first->second;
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
  int depth = 0;
  int moduleOrder = 0;
  std::vector<RaycastResult>* out = nullptr;
  // The event camera of the object visited (its nearest enabled canvas's),
  // carried down from the canvases passed.
  UiCamera* camera = nullptr;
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
  // Every graphic below asks for its canvas's camera.
  EventCameraMemo cameras;
  Walk w;
  w.point = point;
  w.out = &out;
  const auto& all = Enabled();
  w.moduleOrder = static_cast<int>(std::find(all.begin(), all.end(), this) - all.begin());
  if (const SceneObject* above = sceneObject().parentObject()) w.camera = Canvas::EventCameraOf(*above);
  Visit(sceneObject(), w, true, c->renderOrder());
}

void GraphicRaycaster::Visit(SceneObject& o, Walk& w, bool blocks, int sortingOrder) {
  if (!o.activeInHierarchy()) return;
  bool clipped = false;
  bool canvasSeen = false;
  bool graphics = false;
  UiCamera* const above = w.camera;
  for (auto& comp : o.components()) {
    Component* c = comp.get();
    if (!c || !c->alive()) continue;
    const Roles& roles = RolesOf(*c);
    graphics = graphics || roles.graphic;
    switch (roles.kind) {
      case Kind::Group: {
        auto* g = static_cast<CanvasGroup*>(c);
        if (!g->isActiveAndEnabled()) continue;
        blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : (blocks && g->blocksRaycasts());
        break;
      }
      case Kind::Mask: {
        auto* m = static_cast<Mask*>(c);
        if (m->isActiveAndEnabled() && !m->IsRaycastLocationValid(w.point)) clipped = true;
        break;
      }
      case Kind::RectMask: {
        auto* rm = static_cast<RectMask*>(c);
        if (rm->isActiveAndEnabled() && !rm->IsRaycastLocationValid(w.point)) clipped = true;
        break;
      }
      case Kind::Canvas: {
        auto* cv = static_cast<Canvas*>(c);
        // The object's first canvas decides its camera when enabled (as
        // Canvas::EventCameraOf finds it); otherwise the one above holds.
        if (!canvasSeen && cv->isActiveAndEnabled()) w.camera = cv->eventCamera();
        canvasSeen = true;
        if (cv->isActiveAndEnabled() && cv->overrideSorting() && &o != &sceneObject()) sortingOrder = cv->sortingOrder();
        break;
      }
      case Kind::Other:
        break;
    }
  }
  for (size_t i = 0; graphics && i < o.components().size(); ++i) {
    Component* c = o.components()[i].get();
    auto* g = c && c->alive() && RolesOf(*c).graphic ? static_cast<Graphic*>(c) : nullptr;
    if (!g || !g->alive() || !g->isActiveAndEnabled()) continue;
    const int depth = w.depth++;
    if (clipped || !blocks || !g->raycastTarget()) continue;
    EventCameraMemo::Note(o, w.camera);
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
  if (!clipped)
    for (size_t i = 0; i < o.children().size(); ++i) {
      SceneObject* ch = o.children()[i].get();
      if (ch && ch->alive()) Visit(*ch, w, blocks, sortingOrder);
    }
  w.camera = above;
}

}  // namespace engine
