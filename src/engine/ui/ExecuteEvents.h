#pragma once
// Delivery of one event to an object (its handling components) or to the
// nearest object up the hierarchy that handles it.

#include <exception>
#include <vector>

#include "engine/scene/Log.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ExecuteEvents {

namespace detail {
inline bool ShouldSend(Component& c) {
  if (!c.alive()) return false;
  if (auto* b = dynamic_cast<SceneBehaviour*>(&c)) return b->isActiveAndEnabled();
  return c.sceneObject().activeInHierarchy();
}
}  // namespace detail

// Whether the object has an active, enabled handler of H.
template <class H>
bool CanHandle(const SceneObject* o) {
  if (!o || !o->alive()) return false;
  for (auto& c : o->components())
    if (c && dynamic_cast<H*>(c.get()) && detail::ShouldSend(*c)) return true;
  return false;
}

// Calls fn on every handler of H on the target; false when there was none.
template <class H, class F>
bool Execute(SceneObject* target, F&& fn) {
  if (!target || !target->alive()) return false;
  std::vector<Ref<Component>> handlers;
  for (auto& c : target->components())
    if (c && dynamic_cast<H*>(c.get()) && detail::ShouldSend(*c)) handlers.emplace_back(c.get());
  for (auto& r : handlers) {
    Component* c = r.get();
    if (!c || !detail::ShouldSend(*c)) continue;
    try {
      fn(*dynamic_cast<H*>(c));
    } catch (const std::exception& e) {
      Log::Exception(e, "UI event handler");
    }
  }
  return !handlers.empty();
}

// The nearest object at or above `root` with a handler of H.
template <class H>
SceneObject* GetEventHandler(SceneObject* root) {
  for (SceneObject* o = root; o; o = o->parentObject())
    if (CanHandle<H>(o)) return o;
  return nullptr;
}

// Delivers to the nearest handling object at or above `root`; gives it (or null).
template <class H, class F>
SceneObject* ExecuteHierarchy(SceneObject* root, F&& fn) {
  SceneObject* target = GetEventHandler<H>(root);
  if (target) Execute<H>(target, fn);
  return target;
}

}  // namespace engine::ExecuteEvents
