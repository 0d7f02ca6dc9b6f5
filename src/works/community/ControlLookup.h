#pragma once
// Finding a window's or a card's controls by their path under it.

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Works {

// The T component of the object at the path under root (root itself for an
// empty path); null when either is missing.
template <class T>
T* FindUnder(engine::Transform* root, const std::string& path) {
  if (!root) return nullptr;
  engine::Transform* t = path.empty() ? root : root->Find(path);
  return t ? t->sceneObject().GetComponent<T>() : nullptr;
}

inline engine::SceneObject* FindObjectUnder(engine::Transform* root, const std::string& path) {
  if (!root) return nullptr;
  engine::Transform* t = root->Find(path);
  return t ? &t->sceneObject() : nullptr;
}

}  // namespace Client::Works
