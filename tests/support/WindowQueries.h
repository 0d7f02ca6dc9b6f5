#pragma once
// What a test asks of the client's windows: the window at a path as its own
// class, whether it is shown (active and not on its way out), and whether a
// part of a window is active.

#include <string>
#include <type_traits>

#include "engine/scene/SceneObject.h"
#include "ui/UIManager.h"
#include "ui/WWindow.h"

namespace Client::test {

template <class T>
T* Window(const std::string& path) {
  return dynamic_cast<T*>(UIManager::Singleton().GetWindow(path));
}
inline bool Shown(const std::string& path) {
  WWindow* w = UIManager::Singleton().GetWindow(path);
  return w && w->activeInHierarchy() && !w->Hiding();
}
inline bool Active(engine::SceneObject* o) { return o && o->activeInHierarchy(); }
template <class T>
bool Active(const engine::Ref<T>& o) {
  if constexpr (std::is_same_v<T, engine::SceneObject>) return o && o->activeInHierarchy();
  else return o && o->sceneObject().activeInHierarchy();
}

}  // namespace Client::test
