/*
 * Composes local position, rotation and scale up the parent chain into world values, and moves
 * objects between the lists that own them. World values are worked out afresh on each call, so
 * there is no cache to invalidate when an ancestor moves. World setters convert into the parent's
 * space and then go through the local setters, which lets subclasses react in OnLocalChanged.
 * Reparenting hands the owning pointer from one list to another, then updates the active state,
 * and only then tells the components.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// An axis scaled to zero has no inverse; returning 0 keeps infinities and NaNs out of the results.
// A scale of 2 gives 0.5, a scale of 0 gives 0.
float SafeInv(float v) { return std::fabs(v) < 1e-12f ? 0.0f : 1.0f / v; }

// A parentless object is looked up among the engine's roots, which holds only for attached
// objects, so callers check attached() first.
std::vector<std::unique_ptr<SceneObject>>& SiblingsOf(SceneObject& o) {
  return o.parentObject() ? o.parentObject()->mutableChildren() : Engine::Get().roots();
}

void NotifyParentChanged(SceneObject& o) {
  // The index and the size read again on each turn tolerate a callback that grows the list, where
  // an iterator could be left dangling.
  for (size_t i = 0; i < o.components().size(); ++i)
    if (auto* c = o.components()[i].get()) c->OnParentChanged();
  for (size_t i = 0; i < o.children().size(); ++i)
    if (auto* ch = o.children()[i].get()) NotifyParentChanged(*ch);
}

void NotifyChildrenChanged(SceneObject* o) {
  if (!o) return;
  for (size_t i = 0; i < o->components().size(); ++i)
    if (auto* c = o->components()[i].get()) c->OnChildrenChanged();
}
}  // namespace

void Transform::set_localPosition(Vec3 p) {
  localPosition_ = p;
  OnLocalChanged();
}
void Transform::set_localRotation(Quat q) {
  // Keeps the quaternion at unit length, so that rounding from many small Rotate calls does not
  // build up.
  localRotation_ = q.normalized();
  OnLocalChanged();
}
void Transform::set_localScale(Vec3 s) {
  localScale_ = s;
  OnLocalChanged();
}

Transform* Transform::parent() const {
  SceneObject* p = sceneObject().parentObject();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  // Scale comes first, then rotation, then the offset. With scale 2, no rotation and position
  // (5,0,0), the local point (1,0,0) becomes (7,0,0) in the parent's space.
  Vec3 inParent = localPosition_ + localRotation_ * Vec3::Scale(localScale_, local);
  Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Transform* p = parent();
  // Undoes the outermost ancestor first, then this object's offset, rotation and scale, the
  // reverse of TransformPoint. On an axis with zero scale the result is 0, as the original
  // coordinate cannot be recovered.
  Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
  Vec3 v = localRotation_.Inverse() * (inParent - localPosition_);
  return {v.x * SafeInv(localScale_.x), v.y * SafeInv(localScale_.y), v.z * SafeInv(localScale_.z)};
}

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::set_position(Vec3 w) {
  Transform* p = parent();
  set_localPosition(p ? p->InverseTransformPoint(w) : w);
}

Quat Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::set_rotation(Quat q) {
  Transform* p = parent();
  // World rotation is parent times local, so the parent's inverse has to be multiplied on the
  // left.
  set_localRotation(p ? p->rotation().Inverse() * q : q);
}

Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vec3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return const_cast<Transform*>(t);
}

int Transform::childCount() const { return static_cast<int>(sceneObject().children().size()); }

Transform* Transform::GetChild(int index) const {
  auto& ch = sceneObject().children();
  if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
  return &ch[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(const std::string& path) const {
  if (path.empty()) return nullptr;
  const SceneObject* cur = &sceneObject();
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Empty segments are skipped, so "a//b" equals "a/b" and "/" yields this transform itself. The
    // first live child with a matching name is taken without backtracking: a second "a" is not
    // tried when the first has no "b".
    if (!part.empty()) {
      const SceneObject* next = nullptr;
      for (auto& c : cur->children())
        if (c && c->alive() && c->name() == part) {
          next = c.get();
          break;
        }
      if (!next) return nullptr;
      cur = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return &cur->transform();
}

bool Transform::IsChildOf(const Transform& other) const {
  // The walk starts at this transform, so it counts as its own child; SetParent relies on that to
  // refuse an object as its own parent.
  for (const Transform* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  SceneObject& self = sceneObject();
  if (!self.attached()) return 0;
  auto& sib = SiblingsOf(self);
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == &self) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  SceneObject& self = sceneObject();
  if (!self.attached()) return;
  auto& sib = SiblingsOf(self);
  int cur = GetSiblingIndex();
  int n = static_cast<int>(sib.size());
  index = std::clamp(index, 0, n - 1);
  if (index == cur) return;
  // The pointer is moved out before the erase, which would otherwise destroy the object. The index
  // means the final place: moving A to 2 in [A,B,C] leaves [B,C], then [B,C,A].
  auto owned = std::move(sib[static_cast<size_t>(cur)]);
  sib.erase(sib.begin() + cur);
  sib.insert(sib.begin() + index, std::move(owned));
  NotifyChildrenChanged(self.parentObject());
}

// The huge index is clamped to the last place in SetSiblingIndex.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  SceneObject& self = sceneObject();
  if (newParent == parent()) return;
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Error("SetParent: '" + self.name() + "' cannot become a child of its own descendant");
    return;
  }
  if (!self.attached()) {
    Log::Error("SetParent: '" + self.name() + "' is not in a scene");
    return;
  }
  // The world pose must be taken before the parent link changes, because these getters walk the
  // current chain.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  SceneObject* oldParent = self.parentObject();
  std::unique_ptr<SceneObject> owned;
  auto& sib = SiblingsOf(self);
  for (auto it = sib.begin(); it != sib.end(); ++it)
    if (it->get() == &self) {
      owned = std::move(*it);
      sib.erase(it);
      break;
    }
  if (!owned) return;
  SceneObject* np = newParent ? &newParent->sceneObject() : nullptr;
  self.set_parentObject(np);
  if (np) np->mutableChildren().push_back(std::move(owned));
  else Engine::Get().roots().push_back(std::move(owned));
  if (worldPositionStays) {
    Transform* p = parent();
    // The fields are written directly so that OnLocalChanged runs once, with all three values in
    // place. Under an unrotated parent at (10,0,0) with scale 2, an object at world (14,0,0) with
    // scale 1 gets local position (2,0,0) and scale 0.5.
    localPosition_ = p ? p->InverseTransformPoint(wp) : wp;
    localRotation_ = p ? (p->rotation().Inverse() * wr).normalized() : wr;
    Vec3 ps = p ? p->lossyScale() : Vec3::one();
    localScale_ = {ws.x * SafeInv(ps.x), ws.y * SafeInv(ps.y), ws.z * SafeInv(ps.z)};
    OnLocalChanged();
  }
  // A root has no parent to switch it off, so it is treated as having an active one.
  self.SetActiveInHierarchyRecursive(np ? np->activeInHierarchy() : true);
  NotifyParentChanged(self);
  NotifyChildrenChanged(oldParent);
  NotifyChildrenChanged(np);
}

void Transform::DetachChildren() {
  SceneObject& self = sceneObject();
  while (!self.children().empty()) self.children().back()->transform().SetParent(nullptr, true);
}

}  // namespace engine
