/*
 * Builds detached object trees from a parsed document in two passes. BuildNode creates the
 * objects, their components and copies of used blueprints, and queues the JSON of their fields;
 * ApplyFields decodes that queue once the tree stands. ReadBlueprint and BuildScene both run
 * BuildNode, then SetRoots, then ApplyFields, because references are looked up from the roots. The
 * queue borrows pointers into the document and the tree, so both have to stay in place until
 * ApplyFields is done.
 */
#include <set>

#include "engine/assets/Blueprint.h"
#include "engine/assets/Resources.h"
#include "engine/assets/BlueprintComponents.h"
#include "engine/assets/TreeContext.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine {

namespace {

// One delayed field read. `target` and `json` are borrowed; `skip` lists keys that are not fields,
// and `where` is the place given in messages.
struct Pending {
  Object* target;
  const Json* json;
  std::vector<std::string> skip;
  std::string where;
};

// Serves one document. A null node is returned only before its object is made, so the queue holds
// no entry for an object that was dropped.
class Builder {
 public:
  explicit Builder(TreeContext& ctx) : ctx_(ctx) {}

  std::unique_ptr<SceneObject> BuildNode(const Json& j, const std::string& where) {
    if (j.is_object() && j.contains("use")) return BuildUse(j, where);
    return BuildObject(j, where);
  }

  // Pass two: every field, once the whole tree exists (references may point anywhere in it).
  void ApplyFields() {
    // Entries run in the order they were queued: for one object its "rect", then "transform", then
    // its components, then the children's entries.
    for (auto& p : pending_) {
      ctx_.where = p.where;
      TypeRegistry::Get().ReadFields(*p.target, *p.json, ctx_, p.skip);
    }
    ctx_.where.clear();
    pending_.clear();
  }

 private:
  // The place is cleared again so that a later message does not carry it.
  void Fail(const std::string& where, const std::string& msg) {
    ctx_.where = where;
    ctx_.Error(msg);
    ctx_.where.clear();
  }

  // Reads what plain objects and uses share. A "rect" may swap the object's transform for a
  // RectTransform, so callers take the transform's address only after this call.
  void ReadCommon(SceneObject& o, const Json& j, const std::string& where) {
    if (auto a = j.find("active"); a != j.end()) {
      if (a->is_boolean()) o.SetActive(a->get<bool>());
      else Fail(where, "\"active\" is not a boolean");
    }
    if (auto r = j.find("rect"); r != j.end()) {
      const TypeInfo* ti = TypeRegistry::Get().FindFor(o.transform());
      if (!ti || !ti->IsA("RectTransform")) {
        auto rt = TypeRegistry::Get().Create<Component>("RectTransform");
        if (rt) o.AddComponentObject(std::move(rt));
        else Fail(where, "\"rect\" needs the RectTransform type, which is not registered");
      }
      // The transform is asked for again here because the swap above may have replaced it.
      pending_.push_back({&o.transform(), &*r, {}, where + ".rect"});
    }
  }

  std::unique_ptr<SceneObject> BuildObject(const Json& j, const std::string& where) {
    if (!j.is_object()) {
      Fail(where, "an object must be a JSON object");
      return nullptr;
    }
    std::string name = "New Object";
    if (auto n = j.find("name"); n != j.end() && n->is_string()) name = n->get<std::string>();
    // Places grow by name: "" gives "/Door", its child gives "/Door/Knob", and a component there
    // adds "#" and its type.
    std::string here = where + "/" + name;
    auto o = SceneObject::CreateDetached(name);
    if (auto l = j.find("layer"); l != j.end()) {
      if (l->is_number_integer()) o->set_layer(l->get<int>());
      else if (l->is_string()) {
        // A negative result means no layer has that name; the object then keeps the layer it was
        // created with.
        int layer = Layers::NameToLayer(l->get<std::string>());
        if (layer < 0) Fail(here, "unknown layer \"" + l->get<std::string>() + "\"");
        else o->set_layer(layer);
      }
    }
    if (auto t = j.find("tag"); t != j.end() && t->is_string()) o->set_tag(t->get<std::string>());
    ReadCommon(*o, j, here);
    if (auto t = j.find("transform"); t != j.end()) pending_.push_back({&o->transform(), &*t, {}, here + ".transform"});

    if (auto comps = j.find("components"); comps != j.end()) {
      if (!comps->is_array()) Fail(here, "\"components\" is not a list");
      else
        for (const Json& c : *comps) AddComponent(*o, c, here);
    }
    if (auto kids = j.find("children"); kids != j.end()) {
      if (!kids->is_array()) Fail(here, "\"children\" is not a list");
      else
        for (const Json& k : *kids)
          if (auto child = BuildNode(k, here)) SceneObject::Attach(std::move(child), &o->transform());
    }
    return o;
  }

  void AddComponent(SceneObject& o, const Json& c, const std::string& where) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      Fail(where, "a component needs a \"type\"");
      return;
    }
    std::string type = c["type"].get<std::string>();
    std::string error;
    auto comp = MakeBlueprintComponent(type, error);
    if (!comp) {
      Fail(where, error);
      return;
    }
    // The queue is handed over because a transform component frees the old transform, and "rect"
    // or "transform" entries already queued for it must move to the new one.
    Component* ref = &AttachBlueprintComponent(o, std::move(comp), pending_, ctx_);
    if (auto id = c.find("id"); id != c.end() && id->is_string()) ctx_.SetComponentId(o, id->get<std::string>(), *ref);
    if (auto en = c.find("enabled"); en != c.end()) {
      if (auto* b = dynamic_cast<SceneBehaviour*>(ref); b && en->is_boolean()) b->set_enabled(en->get<bool>());
    }
    pending_.push_back({ref, &c, {"type", "id", "enabled"}, where + "#" + type});
  }

  // The copy already carries the template's values, and the queued "rect" and "set" entries are
  // written over them in pass two.
  std::unique_ptr<SceneObject> BuildUse(const Json& j, const std::string& where) {
    if (!j["use"].is_string()) {
      Fail(where, "\"use\" is not a path");
      return nullptr;
    }
    std::string path = j["use"].get<std::string>();
    const Blueprint* bp = Resources::Load<Blueprint>(path);
    if (!bp || !bp->root()) {
      Fail(where, "reference to a missing blueprint \"" + path + "\"");
      return nullptr;
    }
    auto copy = CopyTree(*bp->root());
    if (auto n = j.find("name"); n != j.end() && n->is_string()) copy->set_name(n->get<std::string>());
    std::string here = where + "/" + copy->name();
    ReadCommon(*copy, j, here);
    if (auto set = j.find("set"); set != j.end()) {
      if (!set->is_object()) Fail(here, "\"set\" is not an object");
      else
        for (auto it = set->begin(); it != set->end(); ++it) {
          ctx_.where = here;
          // Resolved now, against the copy's own root, and after ReadCommon, so a key naming the
          // transform finds the one that stays.
          Object* target = ctx_.Resolve(it.key(), copy.get(), true);
          ctx_.where.clear();
          if (target) pending_.push_back({target, &it.value(), {}, here + " set " + it.key()});
        }
    }
    return copy;
  }

  TreeContext& ctx_;
  std::vector<Pending> pending_;
};

}  // namespace

Blueprint::~Blueprint() = default;

std::unique_ptr<Blueprint> ReadBlueprint(const Json& doc, const std::string& file) {
  TreeContext ctx(file);
  if (!doc.is_object() || !doc.contains("root")) {
    ctx.Error("not a blueprint (no \"root\")");
    return nullptr;
  }
  Builder b(ctx);
  auto root = b.BuildNode(doc["root"], "");
  if (!root) return nullptr;
  // False makes references relative to the root; BuildScene passes true, where they start with a
  // root's name.
  ctx.SetRoots({root.get()}, false);
  b.ApplyFields();
  return std::make_unique<Blueprint>(std::move(root));
}

// A root that cannot be built is left out and the result is still true, even when no root remains.
bool BuildScene(const Json& doc, const std::string& file) {
  TreeContext ctx(file);
  if (!doc.is_object() || !doc.contains("roots") || !doc["roots"].is_array()) {
    ctx.Error("not a scene (no \"roots\" list)");
    return false;
  }
  Builder b(ctx);
  std::vector<std::unique_ptr<SceneObject>> roots;
  for (const Json& r : doc["roots"])
    if (auto o = b.BuildNode(r, "")) roots.push_back(std::move(o));
  std::vector<SceneObject*> raw;
  for (auto& r : roots) raw.push_back(r.get());
  ctx.SetRoots(raw, true);
  b.ApplyFields();
  // Attached only after the fields of every root are read, so nothing runs on a half-filled object
  // and references between roots are already set.
  for (auto& r : roots) SceneObject::Attach(std::move(r), nullptr);
  return true;
}

}  // namespace engine
