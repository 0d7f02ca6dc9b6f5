/*
 * Builds and edits the tree of scene objects and turns changes of activity into behaviour hooks. A
 * parent owns its children, an object its components, and the engine's list the roots. In a
 * detached tree OnCreate and OnEnabled wait until Attach joins it to the scene. Attach and
 * SetActive both go through SetActiveInHierarchyRecursive, which settles the flags before it calls
 * hooks. Hooks may add or destroy things, so the loops around them go by index and hold Refs.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <array>

#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine {

namespace {
SceneObject::MessageInvoker& Invoker() {
  static SceneObject::MessageInvoker invoker;
  return invoker;
}

// Empty parts are dropped: "/UI//Panel" gives "UI" and "Panel", and "/" gives an empty list.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string p = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!p.empty()) parts.push_back(p);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}
}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->owner_ = this;
  transform_ = t.get();
  // The transform is the first component added, and ReplaceTransform relies on finding it at index
  // 0.
  components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
  // Marked dead before anything is freed, so code run by the destructors of children and
  // components finds this object no longer alive.
  MarkDead();
  // Children first, then components in reverse order of addition.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

SceneObject& SceneObject::Create(const std::string& name, Transform* parent) {
  return Attach(std::make_unique<SceneObject>(name), parent);
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(const std::string& name) {
  return std::make_unique<SceneObject>(name);
}

SceneObject& SceneObject::Attach(std::unique_ptr<SceneObject> obj, Transform* parent) {
  SceneObject& ref = *obj;
  SceneObject* p = parent ? &parent->sceneObject() : nullptr;
  // A detached parent just takes the child; the hooks run when the whole tree is attached.
  if (p && !p->attached_) {
    // Building a detached tree: nothing runs yet.
    p->InsertChild(std::move(obj));
    return ref;
  }
  ref.parent_ = p;
  if (p) p->children_.push_back(std::move(obj));
  else Engine::Get().roots().push_back(std::move(obj));
  // The object is already in its owner's list here, so hooks can find it. The attached flags must
  // come before the activity pass, which treats an unattached object as inactive.
  ref.SetAttachedRecursive(true);
  ref.SetActiveInHierarchyRecursive(p ? p->activeInHierarchy_ : true);
  // The transform takes its place under the new parent (a rectangle follows
  // the parent's): a tree built apart was placed only against itself.
  ref.transform().OnParentChanged();
  if (p)
    for (size_t i = 0; i < p->components_.size(); ++i)
      if (auto* c = p->components_[i].get()) c->OnChildrenChanged();
  return ref;
}

void SceneObject::SetAttachedRecursive(bool on) {
  attached_ = on;
  for (auto& c : children_)
    if (c) c->SetAttachedRecursive(on);
}

// A negative or too large index appends: with three children, -1 and 4 both put the child last.
// Only the links and attached flags change; activity and hooks are left to the caller.
void SceneObject::InsertChild(std::unique_ptr<SceneObject> child, int index) {
  child->parent_ = this;
  child->SetAttachedRecursive(attached_);
  if (index < 0 || index > static_cast<int>(children_.size())) children_.push_back(std::move(child));
  else children_.insert(children_.begin() + index, std::move(child));
}

// Leaves out untouched when child is not a direct child. The attached and active flags of the
// detached tree stay as they were.
void SceneObject::DetachChild(SceneObject& child, std::unique_ptr<SceneObject>& out) {
  for (auto it = children_.begin(); it != children_.end(); ++it)
    if (it->get() == &child) {
      out = std::move(*it);
      children_.erase(it);
      out->parent_ = nullptr;
      return;
    }
}

// Hands the dead children to the caller and closes the gaps in order: from A, dead B, C, the list
// keeps A, C and out receives B.
void SceneObject::DetachDeadChildren(std::vector<std::unique_ptr<SceneObject>>& out) {
  auto kept = children_.begin();
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (*it && !(*it)->alive()) {
      (*it)->parent_ = nullptr;
      out.push_back(std::move(*it));
    } else {
      if (kept != it) *kept = std::move(*it);
      ++kept;
    }
  }
  children_.erase(kept, children_.end());
}

// Only the root's flag counts; one set on a child has no effect while it has a parent.
bool SceneObject::survivesSceneLoad() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->survives_;
}

void SceneObject::SetActive(bool on) {
  if (on == activeSelf_) return;
  activeSelf_ = on;
  // Under an inactive parent the result stays false, so only activeSelf_ changes and no hook runs.
  SetActiveInHierarchyRecursive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::SetActiveInHierarchyRecursive(bool parentActive) {
  bool now = parentActive && activeSelf_ && attached_ && alive();
  if (now == activeInHierarchy_) return;
  // First the flags of the whole subtree, then the hooks, parents before children.
  std::vector<SceneObject*> changed;
  std::vector<Ref<SceneObject>> refs;
  auto mark = [&](auto& self, SceneObject& o, bool pActive) -> void {
    bool a = pActive && o.activeSelf_ && o.attached_ && o.alive();
    // An object whose state stays the same ends the descent, since its subtree cannot change
    // either. If a parent goes on with one child switched off by itself, that child and all below
    // it are skipped.
    if (a == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = a;
    changed.push_back(&o);
    for (auto& c : o.children_)
      if (c) self(self, *c, a);
  };
  mark(mark, *this, parentActive);
  // A hook may destroy an object further down the list; its Ref then yields null, where the raw
  // pointer would dangle.
  for (auto* o : changed) refs.emplace_back(o);
  Engine& e = Engine::Get();
  for (auto& r : refs) {
    SceneObject* o = r.get();
    if (!o) continue;
    if (now) {
      for (size_t i = 0; i < o->components_.size(); ++i) {
        // A hook of an earlier component may have switched the object off again; the remaining
        // components then wait for the next activation.
        if (!o->activeInHierarchy_) break;
        auto* b = dynamic_cast<SceneBehaviour*>(o->components_[i].get());
        if (!b || !b->alive()) continue;
        Ref<SceneBehaviour> br(b);
        if (!b->created_) {
          // Set before the call, so that a nested activation from inside OnCreate does not run it
          // twice.
          b->created_ = true;
          Engine::Guard("OnCreate", [b] { b->OnCreate(); });
        }
        // OnCreate may have destroyed or disabled the behaviour, switched the object off, or
        // caused the registration already, so everything is tested again.
        if (br && b->enabled() && !b->registered_ && o->activeInHierarchy_) {
          e.RegisterBehaviour(*b);
          Engine::Guard("OnEnabled", [b] { b->OnEnabled(); });
        }
      }
    } else {
      for (size_t i = 0; i < o->components_.size(); ++i) {
        auto* b = dynamic_cast<SceneBehaviour*>(o->components_[i].get());
        // Unregistered behaviours are passed over: one disabled earlier already had its
        // OnDisabled.
        if (!b || !b->alive() || !b->registered_) continue;
        e.UnregisterBehaviour(*b);
        Engine::Guard("OnDisabled", [b] { b->OnDisabled(); });
      }
      if (r) e.OnObjectDeactivated(*o);
    }
  }
}

void SceneObject::AttachComponent(Component& c) {
  c.owner_ = this;
  Engine::Guard("OnAttached", [&c] { c.OnAttached(); });
}

Component& SceneObject::AddComponentObject(std::unique_ptr<Component> c) {
  Component& ref = *c;
  if (auto* t = dynamic_cast<Transform*>(c.get())) {
    // Ownership moves to the unique_ptr built on the next line; the object itself stays, so ref
    // remains valid.
    c.release();
    ReplaceTransform(std::unique_ptr<Transform>(t));
    return ref;
  }
  components_.push_back(std::move(c));
  AttachComponent(ref);
  // On an inactive object the hooks wait for the activation pass, which finds created_ still
  // false.
  if (activeInHierarchy_) {
    if (auto* b = dynamic_cast<SceneBehaviour*>(&ref)) {
      Ref<SceneBehaviour> br(b);
      if (!b->created_) {
        b->created_ = true;
        Engine::Guard("OnCreate", [b] { b->OnCreate(); });
      }
      if (br && b->enabled() && !b->registered_ && activeInHierarchy_) {
        Engine::Get().RegisterBehaviour(*b);
        Engine::Guard("OnEnabled", [b] { b->OnEnabled(); });
      }
    }
  }
  return ref;
}

void SceneObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  Transform* old = transform_;
  // The new transform takes over the local placement so the object does not move. This has to
  // happen before the old one is freed below.
  t->localPosition_ = old->localPosition_;
  t->localRotation_ = old->localRotation_;
  t->localScale_ = old->localScale_;
  t->owner_ = this;
  transform_ = t.get();
  components_[0] = std::move(t);  // frees the old one
  AttachComponent(*transform_);
}

void SceneObject::RemoveComponent(Component& c) {
  if (&c == transform_) {
    Log::Error("RemoveComponent: the Transform of '" + name_ + "' cannot be removed");
    return;
  }
  Engine::Get().DestroyComponentNow(c);
}

// Only sets flags, for the whole subtree and its components; it frees nothing and calls no hooks.
void SceneObject::MarkTreeDead() {
  for (auto& c : children_)
    if (c) c->MarkTreeDead();
  for (auto& c : components_)
    if (c) c->liveness()->alive = false;
  MarkDead();
}

// Visits parents before children. Indexes are used because fn may add roots or children, which can
// reallocate the lists; a dead object is skipped with all below it.
void SceneObject::ForEach(const std::function<void(SceneObject&)>& fn) {
  auto visit = [&](auto& self, SceneObject& o) -> void {
    if (!o.alive()) return;
    fn(o);
    for (size_t i = 0; i < o.children_.size(); ++i)
      if (auto* c = o.children_[i].get()) self(self, *c);
  };
  auto& roots = Engine::Get().roots();
  for (size_t i = 0; i < roots.size(); ++i)
    if (auto* r = roots[i].get()) visit(visit, *r);
}

// A name with a slash is a path from a root; a plain name is searched through the whole tree.
// Inactive objects are not found either way.
SceneObject* SceneObject::Find(const std::string& nameOrPath) {
  if (nameOrPath.find('/') != std::string::npos) {
    auto parts = SplitPath(nameOrPath);
    if (parts.empty()) return nullptr;
    for (auto& r : Engine::Get().roots()) {
      if (!r || !r->alive() || !r->activeInHierarchy() || r->name() != parts[0]) continue;
      SceneObject* cur = r.get();
      for (size_t i = 1; cur && i < parts.size(); ++i) {
        SceneObject* next = nullptr;
        for (auto& c : cur->children_)
          if (c && c->alive() && c->activeInHierarchy() && c->name() == parts[i]) {
            // The first match at each level is final: if it lacks the next part, a sibling of the
            // same name is not tried, only the next matching root.
            next = c.get();
            break;
          }
        cur = next;
      }
      if (cur) return cur;
    }
    return nullptr;
  }
  SceneObject* found = nullptr;
  ForEach([&](SceneObject& o) {
    // The walk cannot stop early, so this test keeps the first match.
    if (!found && o.activeInHierarchy() && o.name() == nameOrPath) found = &o;
  });
  return found;
}

SceneObject* SceneObject::FindWithTag(const std::string& tag) {
  SceneObject* found = nullptr;
  ForEach([&](SceneObject& o) {
    if (!found && o.activeInHierarchy() && o.tag() == tag) found = &o;
  });
  return found;
}

std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<SceneObject*> out;
  ForEach([&](SceneObject& o) {
    if (o.activeInHierarchy() && o.tag() == tag) out.push_back(&o);
  });
  return out;
}

bool SceneObject::SendMessage(const std::string& method, const std::string& arg) {
  auto& inv = Invoker();
  if (!inv) {
    Log::Error("SendMessage " + method + ": no method table is installed");
    return false;
  }
  bool any = false;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c || !c->alive()) continue;
    // Stays false if the invoker throws before it returns a result.
    bool took = false;
    Engine::Guard("SendMessage", [&] { took = inv(*c, method, arg); });
    // Every live component gets the message, even after one has taken it.
    any = any || took;
  }
  return any;
}

void SceneObject::SetMessageInvoker(MessageInvoker invoker) { Invoker() = std::move(invoker); }

// ---- layers ----

namespace {
std::array<std::string, 32>& LayerNames() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
  auto& n = LayerNames();
  // Unnamed slots are skipped, so looking up an empty name gives -1 instead of the first free
  // layer.
  for (int i = 0; i < 32; ++i)
    if (!n[static_cast<size_t>(i)].empty() && n[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return LayerNames()[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, const std::string& name) {
  if (layer >= 0 && layer <= 31) LayerNames()[static_cast<size_t>(layer)] = name;
}

// Sets one bit per known name and ignores unknown ones: "Water" (4) and "UI" (5) give 16 + 32 = 48
// under the initial names.
int Layers::Mask(std::initializer_list<const char*> names) {
  int mask = 0;
  for (const char* n : names) {
    int l = NameToLayer(n);
    if (l >= 0) mask |= 1 << l;
  }
  return mask;
}

}  // namespace engine
