#pragma once
// How both blueprint readers (over the parsed document, BlueprintReader.cpp, and
// over the scanned text, BlueprintScanReader.cpp) give an object a component of
// a named type.

#include <memory>
#include <string>
#include <utility>

#include "engine/assets/TreeContext.h"
#include "engine/scene/Transform.h"

namespace engine {

// A component of the type for an object of a blueprint, or null with `error`
// saying why (the type is unknown, or is no component).
inline std::unique_ptr<Component> MakeBlueprintComponent(const std::string& type, std::string& error) {
  auto comp = TypeRegistry::Get().Create<Component>(type);
  if (!comp)
    error = TypeRegistry::Get().Find(type) ? "type \"" + type + "\" cannot be made as a component"
                                           : "unknown component type \"" + type + "\"";
  return comp;
}

// Puts the component on the object; gives where it now stands. A transform
// replaces the object's own, which is freed: the fields queued for the old one
// (the entries of `pending` whose `target` it is) and the ids naming it go to
// the new one.
template <class PendingList>
Component& AttachBlueprintComponent(SceneObject& o, std::unique_ptr<Component> comp, PendingList& pending,
                                    TreeContext& ctx) {
  if (!dynamic_cast<Transform*>(comp.get())) return o.AddComponentObject(std::move(comp));
  const Transform* old = &o.transform();
  o.AddComponentObject(std::move(comp));
  Component& now = o.transform();
  for (auto& p : pending)
    if (p.target == old) p.target = &now;
  ctx.ReplaceComponent(o, old, now);
  return now;
}

}  // namespace engine
