#pragma once
// A part of a scene object. Plain components have no life-cycle hooks; those that
// need them derive from SceneBehaviour.

#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override = default;

  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Notifications from the hierarchy (no-ops by default).
  virtual void OnParentChanged() {}
  virtual void OnChildrenChanged() {}
  // Called once, right after the component has been attached to its object.
  virtual void OnAttached() {}

 private:
  friend class SceneObject;
  friend class Engine;
  SceneObject* owner_ = nullptr;
};

}  // namespace engine

// The component templates are defined with SceneObject.
#include "engine/scene/SceneObject.h"
