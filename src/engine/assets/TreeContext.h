#pragma once
// Field context for building or copying an object tree: resolves references by
// path inside the tree, loads assets, remaps copied objects and logs problems
// with the file they come from.

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class TreeContext : public FieldContext {
 public:
  explicit TreeContext(std::string file) : file_(std::move(file)) {}

  // Blueprint: paths are relative to the single root. Scene: paths start with a root's name.
  void SetRoots(std::vector<SceneObject*> roots, bool sceneMode) {
    roots_ = std::move(roots);
    sceneMode_ = sceneMode;
  }
  void SetComponentId(SceneObject& o, const std::string& id, Component& c) { ids_[&o][id] = &c; }
  // An id given to a component that has been replaced (an object's transform) names its successor.
  void ReplaceComponent(SceneObject& o, const Component* old, Component& now) {
    if (auto it = ids_.find(&o); it != ids_.end())
      for (auto& [id, c] : it->second)
        if (c == old) c = &now;
  }
  void AddMapping(const Object* original, Object* copy) { map_[original] = copy; }

  // "<object path>[#<component type or id>]"; `base` (when given) replaces the roots.
  Object* Resolve(const std::string& path, SceneObject* base, bool report);
  SceneObject* FindObject(const std::string& objPath, SceneObject* base) const;

  Object* ResolveRef(const std::string& path) override { return Resolve(path, nullptr, true); }
  Object* LoadAsset(const std::string& path, std::type_index kind) override;
  Object* ComponentOfKind(Object* object, std::type_index kind) override;
  Object* Remap(Object* original) override;
  void Error(const std::string& message) override;

  const std::string& file() const { return file_; }
  int errorCount() const { return errorCount_; }

 private:
  std::string file_;
  std::vector<SceneObject*> roots_;
  bool sceneMode_ = false;
  std::map<SceneObject*, std::map<std::string, Component*>> ids_;
  std::unordered_map<const Object*, Object*> map_;
  int errorCount_ = 0;
};

}  // namespace engine
