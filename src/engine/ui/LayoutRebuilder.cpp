#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/SceneBehaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct Queue {
  std::vector<Ref<RectTransform>> roots;
  bool rebuilding = false;
  // The rects whose layout root is queued in this pass, and the queued roots.
  // A rect that died and left its address to a new one reads as not there.
  std::unordered_map<const RectTransform*, Ref<RectTransform>> marked, queued;
  std::vector<RectTransform*> chain;
};

bool In(const std::unordered_map<const RectTransform*, Ref<RectTransform>>& set, const RectTransform* r) {
  auto it = set.find(r);
  return it != set.end() && it->second.get() == r;
}
Queue& TheQueue() {
  static Queue q;
  return q;
}

bool Enabled(Component* c) {
  if (auto* b = dynamic_cast<SceneBehaviour*>(c)) return b->isActiveAndEnabled();
  return c->sceneObject().activeInHierarchy();
}

template <class I>
std::vector<Component*> EnabledOf(RectTransform& rect) {
  std::vector<Component*> out;
  for (auto& c : rect.sceneObject().components())
    if (c && c->alive() && dynamic_cast<I*>(c.get()) && Enabled(c.get())) out.push_back(c.get());
  return out;
}

template <class I>
bool HasEnabled(RectTransform& rect) {
  for (auto& c : rect.sceneObject().components())
    if (c && c->alive() && dynamic_cast<I*>(c.get()) && Enabled(c.get())) return true;
  return false;
}

void PerformCalculation(RectTransform* rect, bool horizontal) {
  if (!rect) return;
  auto elements = EnabledOf<ILayoutElement>(*rect);
  if (elements.empty() && !HasEnabled<ILayoutGroup>(*rect)) return;
  for (int i = 0; i < rect->childCount(); ++i)
    PerformCalculation(dynamic_cast<RectTransform*>(rect->GetChild(i)), horizontal);
  for (Ref<Component> c : elements) {
    if (!c) continue;
    auto* e = dynamic_cast<ILayoutElement*>(c.get());
    horizontal ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
  }
}

void PerformControl(RectTransform* rect, bool horizontal) {
  if (!rect) return;
  auto controllers = EnabledOf<ILayoutController>(*rect);
  if (controllers.empty()) return;
  std::vector<Ref<Component>> refs(controllers.begin(), controllers.end());
  for (auto& c : refs)
    if (c && dynamic_cast<ILayoutSelfController*>(c.get())) {
      auto* lc = dynamic_cast<ILayoutController*>(c.get());
      horizontal ? lc->SetLayoutHorizontal() : lc->SetLayoutVertical();
    }
  for (auto& c : refs)
    if (c && !dynamic_cast<ILayoutSelfController*>(c.get())) {
      auto* lc = dynamic_cast<ILayoutController*>(c.get());
      horizontal ? lc->SetLayoutHorizontal() : lc->SetLayoutVertical();
    }
  for (int i = 0; i < rect->childCount(); ++i)
    PerformControl(dynamic_cast<RectTransform*>(rect->GetChild(i)), horizontal);
}

void Rebuild(RectTransform& root) {
  PerformCalculation(&root, true);
  PerformControl(&root, true);
  PerformCalculation(&root, false);
  PerformControl(&root, false);
}

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  Queue& q = TheQueue();
  if (q.rebuilding) return;
  std::vector<RectTransform*>& chain = q.chain;
  chain.clear();
  auto remember = [&] {
    for (RectTransform* r : chain) q.marked[r] = Ref<RectTransform>(r);
  };
  RectTransform* root = &rect;
  while (true) {
    if (In(q.marked, root)) {
      // The rest of the chain was walked in this pass and its root is queued.
      remember();
      return;
    }
    chain.push_back(root);
    auto* parent = dynamic_cast<RectTransform*>(root->parent());
    if (!parent || !HasEnabled<ILayoutGroup>(*parent)) break;
    root = parent;
  }
  if (root == &rect && !HasEnabled<ILayoutController>(*root)) return;
  remember();
  if (In(q.queued, root)) return;
  q.queued[root] = Ref<RectTransform>(root);
  q.roots.emplace_back(root);
}

void LayoutRebuilder::ChainChanged(RectTransform& rect) {
  auto& marked = TheQueue().marked;
  if (!In(marked, &rect)) return;
  // Only marked rects carry a chain through here: the walk marks every rect it passes.
  std::vector<RectTransform*> todo{&rect};
  while (!todo.empty()) {
    RectTransform* r = todo.back();
    todo.pop_back();
    marked.erase(r);
    for (int i = 0; i < r->childCount(); ++i)
      if (auto* c = dynamic_cast<RectTransform*>(r->GetChild(i)); c && In(marked, c)) todo.push_back(c);
  }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  Queue& q = TheQueue();
  const bool was = q.rebuilding;
  q.rebuilding = true;
  Rebuild(root);
  q.rebuilding = was;
}

void LayoutRebuilder::RebuildDirty() {
  Queue& q = TheQueue();
  if (q.rebuilding || q.roots.empty()) return;
  std::vector<Ref<RectTransform>> roots;
  roots.swap(q.roots);
  q.marked.clear();
  q.queued.clear();
  roots.erase(std::remove_if(roots.begin(), roots.end(), [](const Ref<RectTransform>& r) { return !r; }), roots.end());
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) { return Depth(*a) < Depth(*b); });
  q.rebuilding = true;
  for (auto& r : roots)
    if (r && r->sceneObject().activeInHierarchy()) Rebuild(*r);
  q.rebuilding = false;
}

bool LayoutRebuilder::HasPending() {
  for (auto& r : TheQueue().roots)
    if (r) return true;
  return false;
}

bool LayoutRebuilder::rebuilding() { return TheQueue().rebuilding; }

}  // namespace engine
