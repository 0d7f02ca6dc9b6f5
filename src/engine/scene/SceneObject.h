#pragma once
// An object of the scene: a name, an activity, a layer and tag, a transform,
// components and children. Scene objects are owned by the engine (roots) or by
// their parent; everyone else holds Ref<SceneObject>.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class SceneObject final : public Object {
 public:
  // Makes an active object under parent (or as a root of the active scene).
  static SceneObject& Create(const std::string& name = "New Object", Transform* parent = nullptr);
  // Makes an object outside any scene: nothing runs on it until it is attached.
  static std::unique_ptr<SceneObject> CreateDetached(const std::string& name = "New Object");
  // Puts a detached object under parent (or as a root) and runs the life-cycle of its
  // active part. Local transform values are kept.
  static SceneObject& Attach(std::unique_ptr<SceneObject> obj, Transform* parent = nullptr);

  explicit SceneObject(std::string name);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void set_name(const std::string& n) { name_ = n; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // No-op when unchanged.
  void SetActive(bool on);
  int layer() const { return layer_; }
  void set_layer(int l) { layer_ = (l < 0 || l > 31) ? 0 : l; }
  const std::string& tag() const { return tag_; }
  void set_tag(const std::string& t) { tag_ = t; }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  // Whether this object (or its root) survives scene loads.
  bool survivesSceneLoad() const;
  bool attached() const { return attached_; }

  Transform& transform() const { return *transform_; }

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object, then its parents.
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Immediate removal (OnDisabled/OnDestroyed run now). The Transform cannot be removed.
  void RemoveComponent(Component& c);
  // Adds a component made elsewhere (the registry's factories). Life-cycle as AddComponent.
  Component& AddComponentObject(std::unique_ptr<Component> c);

  // Hierarchy (also through transform()).
  SceneObject* parentObject() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

  // Global finds among active objects. A name with '/' is a path from a root.
  static SceneObject* Find(const std::string& nameOrPath);
  static SceneObject* FindWithTag(const std::string& tag);
  static std::vector<SceneObject*> FindGameObjectsWithTag(const std::string& tag);
  // Every live component of a type (objects active in the hierarchy unless asked).
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  // Visits every attached object, depth first, roots in order.
  static void ForEach(const std::function<void(SceneObject&)>& fn);

  // Calls the named method on every component that has it (through the type registry).
  // Returns whether any component took it.
  bool SendMessage(const std::string& method, const std::string& arg = {});
  using MessageInvoker = std::function<bool(Component&, const std::string& method, const std::string& arg)>;
  static void SetMessageInvoker(MessageInvoker invoker);

  // Engine internals.
  void MarkSurvivesSceneLoad() { survives_ = true; }
  void SetActiveInHierarchyRecursive(bool parentActive);
  void ReplaceTransform(std::unique_ptr<Transform> t);
  void DetachChild(SceneObject& child, std::unique_ptr<SceneObject>& out);
  // Takes every child that is no longer alive out of the child list, in one pass.
  void DetachDeadChildren(std::vector<std::unique_ptr<SceneObject>>& out);
  void InsertChild(std::unique_ptr<SceneObject> child, int index = -1);
  void MarkTreeDead();
  void SetAttachedRecursive(bool on);
  std::vector<std::unique_ptr<SceneObject>>& mutableChildren() { return children_; }
  void set_parentObject(SceneObject* p) { parent_ = p; }
  bool pendingDestroy_ = false;

 private:
  void AttachComponent(Component& c);
  template <class T>
  static void CollectInChildren(const SceneObject& o, bool includeInactive, std::vector<T*>& out);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool survives_ = false;
  bool attached_ = false;
  Transform* transform_ = nullptr;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<SceneObject>> children_;
};

// Layer names (index 0..31). Built-in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI"; others may be named by the app.
class Layers {
 public:
  static int NameToLayer(const std::string& name);
  static std::string LayerToName(int layer);
  static void SetName(int layer, const std::string& name);
  static int Mask(std::initializer_list<const char*> names);
};

// ---- templates ----

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *c;
  if constexpr (std::is_base_of_v<Transform, T>) {
    ReplaceTransform(std::move(c));
  } else {
    AddComponentObject(std::move(c));
  }
  return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (auto& c : components_)
    if (c && c->alive())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (c && c->alive())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void SceneObject::CollectInChildren(const SceneObject& o, bool includeInactive, std::vector<T*>& out) {
  if (!includeInactive && !o.activeInHierarchy_) return;
  for (auto& c : o.components_)
    if (c && c->alive())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (auto& ch : o.children_)
    if (ch && ch->alive()) CollectInChildren(*ch, includeInactive, out);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& ch : children_)
    if (ch && ch->alive())
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (auto& c : components_)
    if (c && c->alive())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (auto& ch : children_)
    if (ch && ch->alive()) CollectInChildren(*ch, includeInactive, out);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  ForEach([&](SceneObject& o) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    for (auto& c : o.components())
      if (c && c->alive())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  });
  return out;
}

template <class T>
T* SceneObject::FindObjectOfType(bool includeInactive) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}

}  // namespace engine
