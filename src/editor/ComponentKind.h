#pragma once
// Whether a component is of a kind, with the answer kept for each component
// type: a drag step asks it of every component in the coding panel.

#include <typeinfo>
#include <unordered_map>

#include "engine/scene/Component.h"

namespace Client {

template <class Kind>
bool IsComponentKind(const engine::Component& c) {
  static std::unordered_map<const std::type_info*, bool> byType;
  const std::type_info* type = &typeid(c);
  auto it = byType.find(type);
  if (it == byType.end()) it = byType.emplace(type, dynamic_cast<const Kind*>(&c) != nullptr).first;
  return it->second;
}

}  // namespace Client
