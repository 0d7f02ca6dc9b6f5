#pragma once
// The loader of object templates (blueprints) from the resources.

#include <string>

#include "core/TSingleton.h"
#include "engine/assets/Blueprint.h"
#include "engine/assets/Resources.h"

namespace Client {

class RBlueprint : public TSingleton<RBlueprint> {
 public:
  // The template at the resource path; null when it is missing.
  static engine::Blueprint* Load(const std::string& path) {
    if (path.empty()) return nullptr;
    return engine::Resources::Load<engine::Blueprint>(path);
  }

  // A new scene object made from the template under parent; null for no template.
  static engine::SceneObject* Instantiate(const engine::Blueprint* blueprint, engine::Transform* parent = nullptr) {
    return blueprint ? engine::Instantiate(blueprint, parent) : nullptr;
  }

 private:
  friend class TSingleton<RBlueprint>;
  RBlueprint() = default;
};

}  // namespace Client
