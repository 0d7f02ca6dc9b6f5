#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
// Every scene object has exactly one Transform (or a subclass such as RectTransform),
// always its first component.

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override = default;

  // Local values (relative to the parent).
  Vec3 localPosition() const { return localPosition_; }
  virtual void set_localPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void set_localRotation(Quat q);
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void set_localEulerAngles(Vec3 e) { set_localRotation(Quat::Euler(e)); }
  Vec3 localScale() const { return localScale_; }
  void set_localScale(Vec3 s);

  // World values.
  Vec3 position() const;
  void set_position(Vec3 p);
  Quat rotation() const;
  void set_rotation(Quat q);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(Vec3 e) { set_rotation(Quat::Euler(e)); }
  Vec3 lossyScale() const;

  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  Vec3 forward() const { return rotation() * Vec3::forward(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }
  void Translate(Vec3 delta) { set_localPosition(localPosition_ + delta); }
  void Rotate(Vec3 eulerDeg) { set_localRotation(localRotation_ * Quat::Euler(eulerDeg)); }

  // Hierarchy.
  Transform* parent() const;
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  void set_parent(Transform* p) { SetParent(p, true); }
  Transform* root() const;
  int childCount() const;
  Transform* GetChild(int index) const;
  // A path of child names separated by '/'; inactive children are found too.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  // Called when local position, rotation or scale change (subclasses keep derived values).
  virtual void OnLocalChanged() {}

 protected:
  friend class SceneObject;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};

 private:
  friend struct TransformWorlds;
  // World values as last worked out (Transform.cpp keeps and drops them). A
  // copy of a transform starts with none: it is not yet under the original's
  // parent.
  struct Affine {  // p' = cx * p.x + cy * p.y + cz * p.z + t
    Vec3 cx{1, 0, 0}, cy{0, 1, 0}, cz{0, 0, 1}, t{};
  };
  struct WorldValues {
    Affine toWorld;  // its t is the world position
    Affine toLocal;  // linear only: local = toLocal(world - position)
    Quat rotation;
    Vec3 scale{1, 1, 1};
  };
  struct KeptWorld {
    enum class State : unsigned char { kNever, kDropped, kKept };
    State state = State::kNever;
    const Transform* parent = nullptr;  // the parent they were worked out or dropped under
    WorldValues values;

    KeptWorld() = default;
    KeptWorld(const KeptWorld&) {}
    KeptWorld& operator=(const KeptWorld&) {
      state = State::kNever;
      return *this;
    }
  };
  mutable KeptWorld kept_;
};

}  // namespace engine
