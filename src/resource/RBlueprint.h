#pragma once
// Object templates (blueprints) by resource path, and the making, finding and
// destroying of scene objects. Loads go through the bundle store's lookup and
// give exactly a template (an object of another kind at the path reads as
// nothing). Main thread only.

#include <algorithm>
#include <concepts>
#include <string>
#include <vector>

#include "core/utils/PathUtils.h"
#include "engine/assets/Blueprint.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "resource/RResource.h"

namespace Client {

class RBlueprint : public RResource<RBlueprint> {
 public:
  // Folders of the client's template paths (kBlueprintUIPath has no "/" at the
  // end: callers join it through PathUtils::CombinePath).
  static constexpr const char* kBlueprintPath = "Kelmarks/";
  static constexpr const char* kBlueprintTexturePath = "Kelmarks/Textures/";
  static constexpr const char* kBlueprintUIPath = "Kelmarks/UI";
  static constexpr const char* kBlueprintCodingPath = "Kelmarks/Coding/";
  static constexpr const char* kBlueprintCodingCmdPath = "Kelmarks/UI/Game/Cmd/";
  static constexpr const char* kBlueprintScenePath = "Kelmarks/Scene/";
  static constexpr const char* kBlueprintModelPath = "Kelmarks/Model/";
  static constexpr const char* kBlueprintAnimPath = "Kelmarks/Animation/";
  static constexpr const char* kBlueprintLevel = "Kelmarks/UI/Main/Level/";
  static constexpr const char* kBlueprintSectionMap = "Kelmarks/UI/SectionMap/";
  static constexpr const char* kBlueprintShareText = "Kelmarks/UI/Main/Share/";

  // The template at the resource path; null when it is missing or not a template.
  static engine::Blueprint* Load(const std::string& path) {
    if (path.empty()) return nullptr;
    return Exact<engine::Blueprint>(RResource::Load(path, typeid(engine::Blueprint)));
  }
  static engine::Blueprint* Load(const std::string& path, const std::string& name) {
    return Load(PathUtils::CombinePath(path, name));
  }

  // A copy of the template under parent with the template's own local values; null for no template.
  static engine::SceneObject* Instantiate(const engine::Blueprint* blueprint, engine::Transform* parent = nullptr) {
    return blueprint ? engine::Instantiate(blueprint, parent) : nullptr;
  }
  // A copy at a world position and rotation under parent.
  static engine::SceneObject* Instantiate(const engine::Blueprint* blueprint, engine::Vec3 position,
                                          engine::Quat rotation, engine::Transform* parent) {
    return blueprint ? engine::Instantiate(blueprint, position, rotation, parent) : nullptr;
  }
  static engine::SceneObject* Instantiate(const std::string& path, engine::Transform* parent) {
    return Instantiate(Load(path), parent);
  }
  static engine::SceneObject* Instantiate(const std::string& path, const std::string& name,
                                          engine::Transform* parent) {
    return Instantiate(Load(path, name), parent);
  }
  // A copy of a live object (as a root).
  static engine::SceneObject* Instantiate(const engine::SceneObject* original) {
    return original ? engine::Instantiate(original, nullptr, false) : nullptr;
  }
  static engine::SceneObject* Instantiate(const engine::SceneObject* original, engine::Vec3 position,
                                          engine::Quat rotation) {
    return original ? engine::Instantiate(original, position, rotation, nullptr) : nullptr;
  }
  // A copy attached to parent keeping its world position, with local scale 1, 1, 1.
  static engine::SceneObject* Instantiate(const engine::SceneObject* original, engine::Transform* parent) {
    if (!original) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(original, parent, true);
    if (copy) copy->transform().set_localScale(engine::Vec3(1, 1, 1));
    return copy;
  }

  // A typed copy of a component: its whole object is copied (as a root) and the
  // copy's component in the same place is given back; null for no original.
  template <class T>
    requires std::derived_from<T, engine::Component>
  static T* Instantiate(const T* original) {
    if (!original) return nullptr;
    const engine::SceneObject& owner = original->sceneObject();
    const std::vector<T*> mine = owner.template GetComponents<T>();
    const auto at = std::find(mine.begin(), mine.end(), original);
    engine::SceneObject* copy = engine::Instantiate(&owner, nullptr, false);
    if (!copy || at == mine.end()) return nullptr;
    const std::vector<T*> theirs = copy->template GetComponents<T>();
    const auto index = static_cast<size_t>(at - mine.begin());
    return index < theirs.size() ? theirs[index] : nullptr;
  }

  // The one active object that carries the tag; null when none or several do.
  static engine::SceneObject* Find(const std::string& tagname) {
    auto found = engine::SceneObject::FindGameObjectsWithTag(tagname);
    return found.size() == 1 ? found.front() : nullptr;
  }
  static engine::SceneObject* Find(const std::string& tagname, const std::string& name) {
    engine::SceneObject* obj = Find(tagname);
    return obj && obj->name() == name ? obj : nullptr;
  }
  // The engine's ordinary, deferred destroy.
  static void Destroy(engine::Object* obj) { engine::Destroy(obj); }

 private:
  friend class TSingleton<RBlueprint>;
  RBlueprint() = default;
};

}  // namespace Client
