/*
 * Gathers the addresses of an object, its components and all its descendants, then kills the
 * tweens bound to each.
 */
#include "engine/anim/HierarchyTweens.h"

#include <vector>

#include "engine/anim/TweenManager.h"
#include "engine/scene/SceneObject.h"

namespace engine {

int KillTweensInHierarchy(const SceneObject& root) {
  // The keys as Tweens::Bind gives them: the address of the Object.
  std::vector<const void*> keys;
  auto collect = [&](auto& self, const SceneObject& o) -> void {
    // Converted to Object first, because a base can lie at another address than the whole object
    // and the keys would then not match.
    keys.push_back(static_cast<const Object*>(&o));
    for (const auto& c : o.components())
      if (c) keys.push_back(static_cast<const Object*>(c.get()));
    for (const auto& child : o.children())
      if (child) self(self, *child);
  };
  collect(collect, root);
  TweenManager& tweens = TweenManager::Instance();
  if (tweens.ActiveCount() == 0) return 0;
  int killed = 0;
  for (const void* key : keys) killed += tweens.KillTarget(key);
  return killed;
}

}  // namespace engine
