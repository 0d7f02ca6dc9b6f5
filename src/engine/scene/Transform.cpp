#include "engine/scene/Transform.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// An axis scaled to zero has no inverse; returning 0 keeps infinities and NaNs out of the results.
// A scale of 2 gives 0.5, a scale of 0 gives 0.
float SafeInv(float v) { return std::fabs(v) < 1e-12f ? 0.0f : 1.0f / v; }

// Quat * Vec3 as the math library works it out, step for step (the same bits),
// here where it is inlined: working out a transform's world values turns six vectors.
inline Vec3 Rotate(const Quat& q, Vec3 v) {
  const Vec3 u{q.x, q.y, q.z};
  const Vec3 t = Vec3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vec3::Cross(u, t);
}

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

// Sets a local value; true when it changed bit for bit (a zero that changes its
// sign changes what is worked out from it). A canvas sets its turn and scale
// every frame to what they were.
template <class V>
bool Replace(V& field, V value) {
  const bool changed = std::memcmp(&field, &value, sizeof value) != 0;
  field = value;
  return changed;
}
}  // namespace

// World values as last worked out, kept in each transform in a scene that was
// asked, so that asking every transform of a deep tree costs one step a level
// instead of a walk to the root each. A change of a local value or of the
// parent drops them for the transform and everything below it; the walk down
// stops at a transform already dropped under the same parent, as everything
// below one is dropped too. A transform whose parent changed without a notice
// (a transform replaced by another kind) is worked out again, and so is what
// is below it. Main thread only, as all scene state.
struct TransformWorlds {
  using Kept = Transform::KeptWorld;
  using World = Transform::WorldValues;
  using State = Kept::State;
  using Affine = Transform::Affine;

  static Vec3 Turn(const Affine& a, Vec3 v) { return a.cx * v.x + a.cy * v.y + a.cz * v.z; }
  static Vec3 Apply(const Affine& a, Vec3 p) { return Turn(a, p) + a.t; }

  static void DropBelow(const Transform& t) {
    for (const auto& child : t.sceneObject().children())
      if (child) Drop(child->transform());
  }

  static void Drop(const Transform& t) {
    // Nothing apart from the scene is kept.
    if (!t.sceneObject().attached()) return;
    const Transform* parent = t.parent();
    Kept& k = t.kept_;
    if (k.state == State::kDropped && k.parent == parent) return;
    // Never asked: nothing below was kept either, unless a transform was
    // replaced above children already asked; the walk goes on down, and a
    // transform with children remembers it went.
    if (k.state == State::kNever && t.sceneObject().children().empty()) return;
    k.state = State::kDropped;
    k.parent = parent;
    DropBelow(t);
  }

  static World WorkOut(const Transform& t, const World* up) {
    const Quat turn = t.localRotation();
    const Vec3 s = t.localScale();
    const Vec3 p = t.localPosition();
    const Vec3 inv{SafeInv(s.x), SafeInv(s.y), SafeInv(s.z)};
    // This level alone: x -> p + turn * (s . x), and back.
    Affine local;
    local.cx = Rotate(turn, Vec3(s.x, 0, 0));
    local.cy = Rotate(turn, Vec3(0, s.y, 0));
    local.cz = Rotate(turn, Vec3(0, 0, s.z));
    local.t = p;
    Affine back;
    const Quat unturn = turn.Inverse();
    back.cx = Vec3::Scale(inv, Rotate(unturn, Vec3(1, 0, 0)));
    back.cy = Vec3::Scale(inv, Rotate(unturn, Vec3(0, 1, 0)));
    back.cz = Vec3::Scale(inv, Rotate(unturn, Vec3(0, 0, 1)));
    World w;
    if (!up) {
      w.toWorld = local;
      w.toLocal = back;
      w.rotation = turn;
      w.scale = s;
      return w;
    }
    w.toWorld.cx = Turn(up->toWorld, local.cx);
    w.toWorld.cy = Turn(up->toWorld, local.cy);
    w.toWorld.cz = Turn(up->toWorld, local.cz);
    w.toWorld.t = Apply(up->toWorld, p);
    w.toLocal.cx = Turn(back, up->toLocal.cx);
    w.toLocal.cy = Turn(back, up->toLocal.cy);
    w.toLocal.cz = Turn(back, up->toLocal.cz);
    w.rotation = up->rotation * turn;
    w.scale = Vec3::Scale(up->scale, s);
    return w;
  }

  // The kept values, or (a tree apart from the scene) `scratch` worked out afresh.
  static const World& Of(const Transform& t, std::optional<World>& scratch) {
    const Transform* parent = t.parent();
    Kept& k = t.kept_;
    if (k.state == State::kKept && k.parent == parent) return k.values;
    // Kept under another parent: what is below was worked out under it too.
    if (k.state == State::kKept) DropBelow(t);
    std::optional<World> upScratch;
    const World* up = parent ? &Of(*parent, upScratch) : nullptr;
    // A tree apart from the scene is built without notices of its moves: its
    // values are worked out afresh each time.
    if (!t.sceneObject().attached()) return scratch.emplace(WorkOut(t, up));
    k.values = WorkOut(t, up);
    k.state = State::kKept;
    k.parent = parent;
    return k.values;
  }
};

namespace {
void DropWorld(const Transform& t) { TransformWorlds::Drop(t); }
}  // namespace

void Transform::set_localPosition(Vec3 p) {
  if (Replace(localPosition_, p)) DropWorld(*this);
  OnLocalChanged();
}
void Transform::set_localRotation(Quat q) {
  if (Replace(localRotation_, q.normalized())) DropWorld(*this);
  OnLocalChanged();
}
void Transform::set_localScale(Vec3 s) {
  if (Replace(localScale_, s)) DropWorld(*this);
  OnLocalChanged();
}

Transform* Transform::parent() const {
  SceneObject* p = sceneObject().parentObject();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  // Level by level up to the root, as the draw list places a picture's
  // corners: what is drawn and the corners asked here agree to the last bit.
  Vec3 p = local;
  for (const Transform* at = this; at; at = at->parent())
    p = at->localPosition_ + at->localRotation_ * Vec3::Scale(at->localScale_, p);
  return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  std::optional<WorldValues> scratch;
  const WorldValues& w = TransformWorlds::Of(*this, scratch);
  return TransformWorlds::Turn(w.toLocal, world - w.toWorld.t);
}

Vec3 Transform::position() const {
  std::optional<WorldValues> scratch;
  return TransformWorlds::Of(*this, scratch).toWorld.t;
}

void Transform::set_position(Vec3 w) {
  Transform* p = parent();
  set_localPosition(p ? p->InverseTransformPoint(w) : w);
}

Quat Transform::rotation() const {
  std::optional<WorldValues> scratch;
  return TransformWorlds::Of(*this, scratch).rotation;
}

void Transform::set_rotation(Quat q) {
  Transform* p = parent();
  // World rotation is parent times local, so the parent's inverse has to be multiplied on the
  // left.
  set_localRotation(p ? p->rotation().Inverse() * q : q);
}

Vec3 Transform::lossyScale() const {
  std::optional<WorldValues> scratch;
  return TransformWorlds::Of(*this, scratch).scale;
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
  DropWorld(*this);
  if (np) np->mutableChildren().push_back(std::move(owned));
  else Engine::Get().roots().push_back(std::move(owned));
  if (worldPositionStays) {
    Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(wp) : wp;
    localRotation_ = p ? (p->rotation().Inverse() * wr).normalized() : wr;
    Vec3 ps = p ? p->lossyScale() : Vec3::one();
    localScale_ = {ws.x * SafeInv(ps.x), ws.y * SafeInv(ps.y), ws.z * SafeInv(ps.z)};
    DropWorld(*this);
    OnLocalChanged();
  }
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
