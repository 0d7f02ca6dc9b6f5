// Blueprints and scenes read from their scanned text: the same trees, the same
// values and the same messages as ReadBlueprint and BuildScene over the parsed
// document (BlueprintReader.cpp), with JSON values made only for what the field
// codecs read.

#include "engine/assets/BlueprintText.h"

#include "engine/assets/Resources.h"
#include "engine/assets/BlueprintComponents.h"
#include "engine/assets/TreeContext.h"
#include "engine/base/FieldMembers.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine {

namespace {

using Node = ScannedJson::Node;

// Tells ApplyFields which members to leave out; one flag per entry takes the place of a list of
// key names.
enum class Skip : uint8_t { kNone, kComponentKeys };  // "type", "id" and "enabled" name the component

// One delayed field read. `json` points at a node of the scanned document and `target` at an
// object of the tree, so both must stay in place until ApplyFields. AttachBlueprintComponent
// rewrites `target` when a transform is replaced.
struct Pending {
  Object* target;
  const Node* json;
  Skip skip;
  std::string where;
};

// Builds the tree from scanned nodes, queueing field nodes as it goes, and turns them into JSON
// values only in ApplyFields. It keeps a reference to the document and the context, so it must not
// outlive either.
class ScanBuilder {
 public:
  ScanBuilder(const ScannedJson& doc, TreeContext& ctx) : doc_(doc), ctx_(ctx) {}

  std::unique_ptr<SceneObject> BuildNode(const Node& j, const std::string& where) {
    // Asked before any test that the node is an object, so Find has to give null for other kinds;
    // BuildObject then reports them.
    if (doc_.Find(j, "use")) return BuildUse(j, where);
    return BuildObject(j, where);
  }

  // Pass two: every field, once the whole tree exists (references may point anywhere in it).
  void ApplyFields() {
    // Both lists are kept across entries and only cleared, so their storage is reused from one
    // component to the next.
    std::vector<Json> values;
    std::vector<FieldMember> members;
    for (auto& p : pending_) {
      ctx_.where = p.where;
      if (!doc_.IsObject(*p.json)) {
        TypeRegistry::Get().ReadFields(*p.target, doc_.Value(*p.json), ctx_);  // reports what it is
        continue;
      }
      values.clear();
      members.clear();
      // The count includes skipped keys, so it is an upper bound: a component with "type", "id"
      // and two fields reserves four places and fills two.
      values.reserve(p.json->count);
      for (auto* m = doc_.MembersBegin(*p.json); m != doc_.MembersEnd(*p.json); ++m) {
        if (p.skip == Skip::kComponentKeys && (m->key == "type" || m->key == "id" || m->key == "enabled")) continue;
        values.push_back(doc_.Value(doc_.node(m->value)));
        members.push_back({m->key, nullptr});
      }
      // The pointers are set only when `values` has stopped growing, since a reallocation would
      // leave earlier ones dangling. Both lists skip the same keys, so index i means the same
      // member in each.
      for (size_t i = 0; i < members.size(); ++i) members[i].value = &values[i];
      ReadFieldMembers(*p.target, members, ctx_);
    }
    ctx_.where.clear();
    pending_.clear();
  }

 private:
  static std::string Text(const Node& n) { return std::string(n.text); }
  // As the JSON value's get<int>() of a whole number.
  static int Int(const Node& n) {
    // The kind tells which of `u` and `i` holds the number, so callers test IsInteger first.
    return n.kind == ScannedJson::Kind::kUnsigned ? static_cast<int>(n.number.u) : static_cast<int>(n.number.i);
  }

  // Sets the place for this one message and clears it, so that a later one does not inherit it.
  void Fail(const std::string& where, const std::string& msg) {
    ctx_.where = where;
    ctx_.Error(msg);
    ctx_.where.clear();
  }

  // Must run before anything keeps the address of the object's transform: a "rect" on an object
  // without a RectTransform replaces it.
  void ReadCommon(SceneObject& o, const Node& j, const std::string& where) {
    if (const Node* a = doc_.Find(j, "active")) {
      // A boolean's value is its kind, so once IsBool holds, anything but kTrue is false.
      if (doc_.IsBool(*a)) o.SetActive(a->kind == ScannedJson::Kind::kTrue);
      else Fail(where, "\"active\" is not a boolean");
    }
    if (const Node* r = doc_.Find(j, "rect")) {
      const TypeInfo* ti = TypeRegistry::Get().FindFor(o.transform());
      if (!ti || !ti->IsA("RectTransform")) {
        auto rt = TypeRegistry::Get().Create<Component>("RectTransform");
        if (rt) o.AddComponentObject(std::move(rt));
        else Fail(where, "\"rect\" needs the RectTransform type, which is not registered");
      }
      pending_.push_back({&o.transform(), r, Skip::kNone, where + ".rect"});
    }
  }

  std::unique_ptr<SceneObject> BuildObject(const Node& j, const std::string& where) {
    if (!doc_.IsObject(j)) {
      Fail(where, "an object must be a JSON object");
      return nullptr;
    }
    std::string name = "New Object";
    if (const Node* n = doc_.Find(j, "name"); n && doc_.IsText(*n)) name = Text(*n);
    // Starting from "", a root named "Lamp" is reported as "/Lamp" and its child "Bulb" as
    // "/Lamp/Bulb".
    std::string here = where + "/" + name;
    auto o = SceneObject::CreateDetached(name);
    // A whole number is used as it is and a text is looked up by name; a value of another kind
    // leaves the layer alone without a message.
    if (const Node* l = doc_.Find(j, "layer")) {
      if (doc_.IsInteger(*l)) {
        o->set_layer(Int(*l));
      } else if (doc_.IsText(*l)) {
        int layer = Layers::NameToLayer(Text(*l));
        if (layer < 0) Fail(here, "unknown layer \"" + Text(*l) + "\"");
        else o->set_layer(layer);
      }
    }
    if (const Node* t = doc_.Find(j, "tag"); t && doc_.IsText(*t)) o->set_tag(Text(*t));
    ReadCommon(*o, j, here);
    // Queued after ReadCommon, so it aims at the RectTransform if there is one, and its fields are
    // applied after those of "rect".
    if (const Node* t = doc_.Find(j, "transform")) pending_.push_back({&o->transform(), t, Skip::kNone, here + ".transform"});

    if (const Node* comps = doc_.Find(j, "components")) {
      if (!doc_.IsArray(*comps)) Fail(here, "\"components\" is not a list");
      else
        for (uint32_t i = 0; i < comps->count; ++i) AddComponent(*o, doc_.Item(*comps, i), here);
    }
    if (const Node* kids = doc_.Find(j, "children")) {
      if (!doc_.IsArray(*kids)) Fail(here, "\"children\" is not a list");
      else
        for (uint32_t i = 0; i < kids->count; ++i)
          if (auto child = BuildNode(doc_.Item(*kids, i), here)) SceneObject::Attach(std::move(child), &o->transform());
    }
    return o;
  }

  // An unusable entry is reported and dropped without touching the object. Because only "type" is
  // looked up, an entry that is no object gets the same message as one without a type.
  void AddComponent(SceneObject& o, const Node& c, const std::string& where) {
    const Node* typeNode = doc_.Find(c, "type");
    if (!typeNode || !doc_.IsText(*typeNode)) {
      Fail(where, "a component needs a \"type\"");
      return;
    }
    std::string type = Text(*typeNode);
    std::string error;
    auto comp = MakeBlueprintComponent(type, error);
    if (!comp) {
      Fail(where, error);
      return;
    }
    // Has to come before the id and the queue entry below, which both need the component's final
    // address.
    Component* ref = &AttachBlueprintComponent(o, std::move(comp), pending_, ctx_);
    if (const Node* id = doc_.Find(c, "id"); id && doc_.IsText(*id)) ctx_.SetComponentId(o, Text(*id), *ref);
    if (const Node* en = doc_.Find(c, "enabled")) {
      // Only a SceneBehaviour can be switched; on other components "enabled" is ignored, and it is
      // not read as a field either.
      if (auto* b = dynamic_cast<SceneBehaviour*>(ref); b && doc_.IsBool(*en))
        b->set_enabled(en->kind == ScannedJson::Kind::kTrue);
    }
    // The node's address is kept past this call, so `c` must refer to the document's own node and
    // not to a temporary.
    pending_.push_back({ref, &c, Skip::kComponentKeys, where + "#" + type});
  }

  std::unique_ptr<SceneObject> BuildUse(const Node& j, const std::string& where) {
    // Dereferenced without a test because BuildNode comes here only when "use" was found.
    const Node& use = *doc_.Find(j, "use");
    if (!doc_.IsText(use)) {
      Fail(where, "\"use\" is not a path");
      return nullptr;
    }
    std::string path = Text(use);
    const Blueprint* bp = Resources::Load<Blueprint>(path);
    if (!bp || !bp->root()) {
      Fail(where, "reference to a missing blueprint \"" + path + "\"");
      return nullptr;
    }
    // Each use gets its own copy, so renaming it or setting its fields leaves the shared template
    // as it was.
    auto copy = CopyTree(*bp->root());
    if (const Node* n = doc_.Find(j, "name"); n && doc_.IsText(*n)) copy->set_name(Text(*n));
    std::string here = where + "/" + copy->name();
    ReadCommon(*copy, j, here);
    if (const Node* set = doc_.Find(j, "set")) {
      if (!doc_.IsObject(*set)) Fail(here, "\"set\" is not an object");
      else
        for (auto* m = doc_.MembersBegin(*set); m != doc_.MembersEnd(*set); ++m) {
          const std::string key(m->key);
          // Set around Resolve so that its messages name this use. A key that does not resolve is
          // skipped and the others still apply.
          ctx_.where = here;
          Object* target = ctx_.Resolve(key, copy.get(), true);
          ctx_.where.clear();
          if (target) pending_.push_back({target, &doc_.node(m->value), Skip::kNone, here + " set " + key});
        }
    }
    return copy;
  }

  const ScannedJson& doc_;
  TreeContext& ctx_;
  std::vector<Pending> pending_;
};

}  // namespace

std::unique_ptr<Blueprint> ReadBlueprint(const ScannedJson& doc, const std::string& file) {
  TreeContext ctx(file);
  const Node* root = doc.Find(doc.root(), "root");
  if (!root) {
    ctx.Error("not a blueprint (no \"root\")");
    return nullptr;
  }
  ScanBuilder b(doc, ctx);
  auto made = b.BuildNode(*root, "");
  if (!made) return nullptr;
  // The roots must be known before ApplyFields, which resolves references; false makes them
  // relative to this root.
  ctx.SetRoots({made.get()}, false);
  b.ApplyFields();
  return std::make_unique<Blueprint>(std::move(made));
}

// Fails only when there is no "roots" list; roots that cannot be built are left out and the rest
// are attached.
bool BuildScene(const ScannedJson& doc, const std::string& file) {
  TreeContext ctx(file);
  const Node* list = doc.Find(doc.root(), "roots");
  if (!list || !doc.IsArray(*list)) {
    ctx.Error("not a scene (no \"roots\" list)");
    return false;
  }
  ScanBuilder b(doc, ctx);
  std::vector<std::unique_ptr<SceneObject>> roots;
  for (uint32_t i = 0; i < list->count; ++i)
    if (auto o = b.BuildNode(doc.Item(*list, i), "")) roots.push_back(std::move(o));
  std::vector<SceneObject*> raw;
  // These point at the objects and not at the owning pointers, so they stay valid while `roots`
  // keeps ownership.
  for (auto& r : roots) raw.push_back(r.get());
  ctx.SetRoots(raw, true);
  b.ApplyFields();
  // Left to the end so that every root has its fields before any of them joins the running scene.
  for (auto& r : roots) SceneObject::Attach(std::move(r), nullptr);
  return true;
}

}  // namespace engine
