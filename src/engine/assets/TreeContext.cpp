/*
 * Turns textual references such as "Door/Handle#Hinge" into live objects while a tree is built or
 * copied. Resolve splits the text at '#', has FindObject walk from the roots or a given base, then
 * picks a component by id or by type name. Roots and ids have to be set before references are
 * resolved, and mappings before Remap is called.
 */
#include "engine/assets/TreeContext.h"

#include "engine/assets/Resources.h"
#include "engine/scene/Log.h"

namespace engine {

namespace {
std::pair<std::string, std::string> SplitFirst(const std::string& path) {
  auto slash = path.find('/');
  if (slash == std::string::npos) return {path, {}};
  return {path.substr(0, slash), path.substr(slash + 1)};
}
}  // namespace

// Leading slashes are dropped, so "/Door" and "Door" are the same path. An empty path or "." gives
// the root itself when there is a base or a blueprint root.
SceneObject* TreeContext::FindObject(const std::string& objPath, SceneObject* base) const {
  std::string p = objPath;
  while (!p.empty() && p.front() == '/') p.erase(0, 1);
  if (base || (!sceneMode_ && !roots_.empty())) {
    SceneObject* root = base ? base : roots_.front();
    if (p.empty() || p == ".") return root;
    if (Transform* t = root->transform().Find(p)) return &t->sceneObject();
    // With a root "Door", "Door/Handle" first looks for a child "Door", then falls back to
    // "Handle" under the root.
    auto [first, rest] = SplitFirst(p);  // also accept a path that starts with the root's own name
    if (first == root->name()) {
      if (rest.empty()) return root;
      if (Transform* t = root->transform().Find(rest)) return &t->sceneObject();
    }
    return nullptr;
  }
  auto [first, rest] = SplitFirst(p);
  // Roots may share a name, so a failed search under one moves on to the next.
  for (SceneObject* r : roots_) {
    if (r->name() != first) continue;
    if (rest.empty()) return r;
    if (Transform* t = r->transform().Find(rest)) return &t->sceneObject();
  }
  return nullptr;
}

Object* TreeContext::Resolve(const std::string& path, SceneObject* base, bool report) {
  auto hash = path.find('#');
  std::string objPath = path.substr(0, hash);
  std::string comp = hash == std::string::npos ? std::string() : path.substr(hash + 1);
  SceneObject* o = FindObject(objPath, base);
  if (!o) {
    if (report) Error("reference to a missing path \"" + path + "\"");
    return nullptr;
  }
  if (comp.empty()) return o;
  // Ids are tried before type names, so an id tells apart two components of one type.
  if (auto ids = ids_.find(o); ids != ids_.end())
    if (auto c = ids->second.find(comp); c != ids->second.end()) return c->second;
  for (auto& c : o->components()) {
    if (!c || !c->alive()) continue;
    const TypeInfo* info = TypeRegistry::Get().FindFor(*c);
    if (info && info->IsA(comp)) return c.get();
  }
  if (comp == "Transform") return &o->transform();
  if (report) Error("reference \"" + path + "\": the object has no component \"" + comp + "\"");
  return nullptr;
}

Object* TreeContext::ComponentOfKind(Object* object, std::type_index kind) {
  auto* o = dynamic_cast<SceneObject*>(object);
  if (!o) return nullptr;
  for (auto& c : o->components()) {
    if (!c || !c->alive()) continue;
    const Component& component = *c;
    // The exact type is compared first, so a component matches its own type even without a
    // registry entry.
    if (std::type_index(typeid(component)) == kind) return c.get();
    const TypeInfo* ti = TypeRegistry::Get().FindFor(*c);
    if (ti && ti->IsA(kind)) return c.get();
  }
  return nullptr;
}

Object* TreeContext::LoadAsset(const std::string& path, std::type_index kind) { return Resources::Load(path, kind); }

// An object with no mapping, such as one outside the copied tree, comes back unchanged, so the
// copy keeps pointing at it.
Object* TreeContext::Remap(Object* original) {
  auto it = map_.find(original);
  return it == map_.end() ? original : it->second;
}

void TreeContext::Error(const std::string& message) {
  ++errorCount_;
  Log::Error(file_ + ": " + (where.empty() ? message : where + ": " + message));
}

}  // namespace engine
