/*
 * Walks from an object up its parents and folds the enabled groups met on the way into one alpha
 * or flag; without groups the result is 1 or true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
template <class F>
void ForEachGroup(const SceneObject& o, F&& fn) {
  for (const SceneObject* p = &o; p; p = p->parentObject()) {
    bool stop = false;
    for (auto* g : p->GetComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      fn(*g);
      // The walk stops only after this object's other groups are applied. Alpha 0.5 under 0.5
      // gives 0.25, or 0.5 if the inner group ignores its parents.
      if (g->ignoreParentGroups()) stop = true;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::AlphaOf(const SceneObject& o) {
  float a = 1;
  ForEachGroup(o, [&](const CanvasGroup& g) { a *= g.alpha(); });
  return a;
}

bool CanvasGroup::InteractableAt(const SceneObject& o) {
  bool v = true;
  ForEachGroup(o, [&](const CanvasGroup& g) { v = v && g.interactable(); });
  return v;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& o) {
  bool v = true;
  ForEachGroup(o, [&](const CanvasGroup& g) { v = v && g.blocksRaycasts(); });
  return v;
}

}  // namespace engine
