#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/SceneBehaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutRoles.h"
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

// The components the passes have found and not yet called, as a stack: each
// rect's own sit above its caller's while its children are walked, and go when
// it is done, so that a pass allocates nothing per rect.
std::vector<Ref<Component>>& Found() {
  static std::vector<Ref<Component>> found;
  return found;
}

// Puts the rect's components that take the role now on the stack, in their
// order; gives where they start.
template <class Has>
size_t PushEnabled(RectTransform& rect, Has has) {
  auto& found = Found();
  const size_t start = found.size();
  for (auto& c : rect.sceneObject().components()) {
    if (!c || !c->alive()) continue;
    const LayoutRoles& roles = LayoutRoles::Of(*c);
    if ((roles.*has)() && roles.Enabled(*c)) found.emplace_back(c.get());
  }
  return start;
}

template <class Has>
bool HasEnabled(RectTransform& rect, Has has) {
  for (auto& c : rect.sceneObject().components()) {
    if (!c || !c->alive()) continue;
    const LayoutRoles& roles = LayoutRoles::Of(*c);
    if ((roles.*has)() && roles.Enabled(*c)) return true;
  }
  return false;
}

void PerformCalculation(RectTransform* rect, bool horizontal) {
  if (!rect) return;
  auto& found = Found();
  const size_t start = PushEnabled(*rect, &LayoutRoles::isElement);
  if (found.size() == start && !HasEnabled(*rect, &LayoutRoles::isGroup)) return;
  for (int i = 0; i < rect->childCount(); ++i) PerformCalculation(AsRect(rect->GetChild(i)), horizontal);
  for (size_t i = start; i < found.size(); ++i) {
    Component* c = found[i].get();
    if (!c) continue;
    ILayoutElement* e = LayoutRoles::Of(*c).element(*c);
    horizontal ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
  }
  found.resize(start);
}

void PerformControl(RectTransform* rect, bool horizontal) {
  if (!rect) return;
  auto& found = Found();
  const size_t start = PushEnabled(*rect, &LayoutRoles::isController);
  if (found.size() == start) return;
  // Self controllers first (they size the rect), then the groups that place its children.
  for (bool self : {true, false})
    for (size_t i = start; i < found.size(); ++i) {
      Component* c = found[i].get();
      if (!c) continue;
      const LayoutRoles& roles = LayoutRoles::Of(*c);
      if (roles.isSelfController() != self) continue;
      ILayoutController* lc = roles.controller(*c);
      horizontal ? lc->SetLayoutHorizontal() : lc->SetLayoutVertical();
    }
  found.resize(start);
  for (int i = 0; i < rect->childCount(); ++i) PerformControl(AsRect(rect->GetChild(i)), horizontal);
}

// Widths are final before heights are calculated, so a height may depend on width, as with wrapped
// text.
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
  // Nothing of a tree outside the scene takes part (a copy being made): its
  // rects are laid out once they are attached.
  if (!rect.sceneObject().attached()) return;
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
    RectTransform* parent = AsRect(root->parent());
    if (!parent || !HasEnabled(*parent, &LayoutRoles::isGroup)) break;
    root = parent;
  }
  if (root == &rect && !HasEnabled(*root, &LayoutRoles::isController)) return;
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
      if (RectTransform* c = AsRect(r->GetChild(i)); c && In(marked, c)) todo.push_back(c);
  }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  Queue& q = TheQueue();
  // Restored rather than cleared, so a forced rebuild inside a running one doesn't let marks
  // through early.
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

// References to destroyed rectangles may linger in the queue and don't count as pending.
bool LayoutRebuilder::HasPending() {
  for (auto& r : TheQueue().roots)
    if (r) return true;
  return false;
}

bool LayoutRebuilder::rebuilding() { return TheQueue().rebuilding; }

}  // namespace engine
