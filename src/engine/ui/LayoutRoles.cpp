#include "engine/ui/LayoutRoles.h"

#include <array>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/SceneBehaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

template <class I>
LayoutRoles::Cast LayoutRoles::CastOf(Component& sample) {
  I* p = dynamic_cast<I*>(&sample);
  if (!p) return {};
  return {true, reinterpret_cast<char*>(p) - reinterpret_cast<char*>(&sample)};
}

// Keyed by the type's own type_info object: a type seen under two of them
// (across shared libraries) is worked out twice, with the same answer.
struct LayoutRolesTable {
  static LayoutRoles Make(Component& sample) {
    LayoutRoles r;
    r.element_ = LayoutRoles::CastOf<ILayoutElement>(sample);
    r.controller_ = LayoutRoles::CastOf<ILayoutController>(sample);
    r.group_ = LayoutRoles::CastOf<ILayoutGroup>(sample);
    r.self_ = LayoutRoles::CastOf<ILayoutSelfController>(sample);
    r.ignorer_ = LayoutRoles::CastOf<ILayoutIgnorer>(sample);
    r.listener_ = LayoutRoles::CastOf<IRectDimensionsListener>(sample);
    r.behaviour_ = dynamic_cast<SceneBehaviour*>(&sample) != nullptr;
    return r;
  }
  std::unordered_map<const std::type_info*, LayoutRoles> byType;
  // The last type seen at each slot, in front of the map (its entries stay put).
  struct Recent {
    const std::type_info* type = nullptr;
    const LayoutRoles* roles = nullptr;
  };
  std::array<Recent, 64> recent{};
};

const LayoutRoles& LayoutRoles::Of(const Component& c) {
  static LayoutRolesTable table;
  const std::type_info* type = &typeid(c);
  auto& slot = table.recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) % table.recent.size()];
  if (slot.type == type) return *slot.roles;
  auto it = table.byType.find(type);
  if (it == table.byType.end())
    it = table.byType.emplace(type, LayoutRolesTable::Make(const_cast<Component&>(c))).first;
  slot = {type, &it->second};
  return it->second;
}

const SceneBehaviour* LayoutRoles::behaviour(const Component& c) const {
  return behaviour_ ? static_cast<const SceneBehaviour*>(&c) : nullptr;
}

bool LayoutRoles::Enabled(const Component& c) const {
  if (const SceneBehaviour* b = behaviour(c)) return b->isActiveAndEnabled();
  return c.sceneObject().activeInHierarchy();
}

// The two types every tree is made of answer by their type alone; any other
// (a type derived from either) by the cast.
RectTransform* AsRect(Transform* t) {
  if (!t) return nullptr;
  const std::type_info& type = typeid(*t);
  if (type == typeid(RectTransform)) return static_cast<RectTransform*>(t);
  if (type == typeid(Transform)) return nullptr;
  return dynamic_cast<RectTransform*>(t);
}
const RectTransform* AsRect(const Transform* t) { return AsRect(const_cast<Transform*>(t)); }

}  // namespace engine
