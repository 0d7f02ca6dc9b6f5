/*
 * Copies trees of scene objects, from blueprints or from live objects, in two passes.
 * CopyStructure first makes the objects and components, noting for each one made where its
 * original went; CopyTreeImpl then walks those notes and copies the fields, when the mappings of
 * the whole tree are known. Plans keeps what is worked out per type for the length of one copy.
 * The Instantiate overloads check their source, take a copy, place it if asked, and hand it to
 * AttachClone.
 */
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/assets/Blueprint.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TreeContext.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine {

namespace {

// What copying a component of one type takes: its description and the
// registered bases whose fields it carries, the derived first. Worked out once
// for each type a copy meets, instead of once or more for each component.
struct TypePlan {
  const TypeInfo* info = nullptr;  // null: the type is not registered
  std::vector<const TypeInfo*> levels;
  int toComponent = -1;  // steps down the levels to the Component; -1: cannot be made as one
  bool behaviour = false;
};

// A Plans object lives for one tree copy. Pairs point at the plans inside plans_, which works
// because an unordered_map leaves its elements where they are when it grows; a container that
// moves them would leave those pointers dangling.
class Plans {
 public:
  const TypePlan& For(const Object& o) {
    // typeid of the reference gives the type the object really has, not Object. Should one type
    // have two type_info objects, it merely gets two equal plans.
    const std::type_info* type = &typeid(o);
    auto it = plans_.find(type);
    if (it == plans_.end()) it = plans_.emplace(type, Make(o)).first;
    return it->second;
  }

  // A new component of the plan's type, or null.
  static std::unique_ptr<Component> Create(const TypePlan& plan) {
    if (plan.toComponent < 0) return nullptr;
    void* p = plan.info->make();
    // make() gives an untyped pointer to the whole object, so each toBase step must adjust it
    // before the cast to Component. For levels {Transform, Component}, toComponent is 1 and one
    // step is taken; for Component itself it is 0.
    for (int i = 0; i < plan.toComponent; ++i) p = plan.levels[static_cast<size_t>(i)]->toBase(p);
    return std::unique_ptr<Component>(static_cast<Component*>(p));
  }

  // Every registered field of src into dst, the base-most type's first.
  void CopyFields(const TypePlan& plan, const Object& src, Object& dst, FieldContext& ctx) {
    if (!plan.info || !plan.info->fromObject) return;
    void* s = plan.info->fromObject(const_cast<Object*>(&src));
    void* d = plan.info->fromObject(&dst);
    if (!s || !d) return;
    // The two vectors are members so that their memory is reused from one component to the next. A
    // field copier must therefore not call back into CopyFields of the same Plans while the loop
    // below reads them.
    src_.clear();
    dst_.clear();
    for (size_t i = 0; i < plan.levels.size(); ++i) {
      // Entry i is the object seen as levels[i], reached from entry i - 1 by that level's own
      // conversion. Fields of a base need the base's pointer, which can differ from the derived
      // one.
      if (i) s = plan.levels[i - 1]->toBase(s), d = plan.levels[i - 1]->toBase(d);
      src_.push_back(s);
      dst_.push_back(d);
    }
    for (size_t i = plan.levels.size(); i-- > 0;)
      for (auto& f : plan.levels[i]->fields) f.copy(src_[i], dst_[i], ctx);
  }

 private:
  static TypePlan Make(const Object& o) {
    TypePlan plan;
    plan.behaviour = dynamic_cast<const SceneBehaviour*>(&o) != nullptr;
    plan.info = TypeRegistry::Get().FindFor(o);
    if (!plan.info) return plan;
    // The chain the fields are copied along: a base is followed while it is
    // registered and reachable.
    for (const TypeInfo* i = plan.info; i;) {
      plan.levels.push_back(i);
      const TypeInfo* b = i->base();
      // Without toBase the pointer cannot be converted, so the fields of a base beyond this point
      // are not copied.
      if (!b || !i->toBase) break;
      i = b;
    }
    // Made as a Component: the steps from the type up to it.
    if (plan.info->make) {
      const std::type_index component(typeid(Component));
      int steps = 0;
      for (const TypeInfo* i = plan.info; i; i = i->base(), ++steps) {
        if (i->type == component) {
          plan.toComponent = steps;
          break;
        }
        if (!i->baseType || !i->toBase) break;
        // The base is compared by type as well, so a type directly above which Component stands is
        // accepted even if Component has no entry of its own. The step count may then equal the
        // number of levels, one more than the last index, because each step uses the level it
        // starts from.
        if (*i->baseType == component) {
          plan.toComponent = steps + 1;
          break;
        }
      }
      // The steps go down the levels; a chain that leaves them is not followed.
      if (plan.toComponent > static_cast<int>(plan.levels.size())) plan.toComponent = -1;
    }
    return plan;
  }

  std::unordered_map<const std::type_info*, TypePlan> plans_;
  std::vector<void*> src_, dst_;
};

// Owns nothing: valid while the source tree, the copy and the Plans all live.
struct Pair {
  const Object* src;
  Object* dst;
  const TypePlan* plan;
};
using Pairs = std::vector<Pair>;

// Works depth first: the object, its transform, its other components, then its children by
// recursion. No registered field is copied here, since a field may refer to an object that has not
// been made yet.
std::unique_ptr<SceneObject> CopyStructure(const SceneObject& src, TreeContext& ctx, Plans& plans, Pairs& pairs) {
  auto dst = SceneObject::CreateDetached(src.name());
  dst->SetActive(src.activeSelf());
  dst->set_layer(src.layer());
  dst->set_tag(src.tag());
  ctx.AddMapping(&src, dst.get());

  const Transform& st = src.transform();
  const TypePlan& stPlan = plans.For(st);
  // A derived transform is made from its plan and added. This has to come before the pair below is
  // noted, because that takes the address of whatever transform the copy has by then. With an
  // unregistered type the error is noted and CopyFields later does nothing for the pair.
  if (typeid(st) != typeid(Transform)) {
    auto t = stPlan.info ? Plans::Create(stPlan) : nullptr;
    if (t) dst->AddComponentObject(std::move(t));
    else ctx.Error(std::string("cannot copy a transform of unregistered type ") + typeid(st).name());
  }
  pairs.push_back({&st, &dst->transform(), &stPlan});
  ctx.AddMapping(&st, &dst->transform());

  for (auto& c : src.components()) {
    if (!c || !c->alive() || c.get() == &st) continue;
    const TypePlan& plan = plans.For(*c);
    auto made = Plans::Create(plan);
    if (!made) {
      const Component& unknown = *c;
      ctx.Error("\"" + src.name() + "\": cannot copy a component of unregistered type " + typeid(unknown).name());
      // A component that cannot be made gets neither pair nor mapping; the rest of the tree is
      // still copied.
      continue;
    }
    Component& copy = dst->AddComponentObject(std::move(made));
    pairs.push_back({c.get(), &copy, &plan});
    ctx.AddMapping(c.get(), &copy);
  }
  for (auto& ch : src.children())
    if (ch && ch->alive() && !ch->pendingDestroy_)
      SceneObject::Attach(CopyStructure(*ch, ctx, plans, pairs), &dst->transform());
  return dst;
}

std::unique_ptr<SceneObject> CopyTreeImpl(const SceneObject& original) {
  TreeContext ctx("copy of \"" + original.name() + "\"");
  Plans plans;
  Pairs pairs;
  auto root = CopyStructure(original, ctx, plans, pairs);
  for (auto& [src, dst, plan] : pairs) {
    // The enabled flag is set apart from the registered fields, and after them. The behaviour flag
    // was found on the source, so the cast of dst counts on Create having made the same type.
    plans.CopyFields(*plan, *src, *dst, ctx);
    if (plan->behaviour)
      static_cast<SceneBehaviour*>(dst)->set_enabled(static_cast<const SceneBehaviour*>(src)->enabled());
  }
  return root;
}

// Sets the local values that give a world pose under `parent`.
void PlaceAt(SceneObject& o, Vec3 position, Quat rotation, Transform* parent) {
  Transform& t = o.transform();
  // The copy is not attached yet, so its local values are worked out against the parent it will
  // get. With an unrotated, unscaled parent at (10, 0, 0), a world position of (12, 0, 0) becomes
  // (2, 0, 0) locally. Scale is left as copied.
  if (parent) {
    t.set_localPosition(parent->InverseTransformPoint(position));
    t.set_localRotation(parent->rotation().Inverse() * rotation);
  } else {
    t.set_localPosition(position);
    t.set_localRotation(rotation);
  }
}

// Ownership passes to Attach; the returned pointer is for use, not for deleting. A copy of "Box"
// is named "Box(Clone)", and a copy of that "Box(Clone)(Clone)".
SceneObject* AttachClone(std::unique_ptr<SceneObject> copy, Transform* parent) {
  copy->set_name(copy->name() + "(Clone)");
  return &SceneObject::Attach(std::move(copy), parent);
}

}  // namespace

// The result is unattached, keeps the original's name and belongs to the caller.
std::unique_ptr<SceneObject> CopyTree(const SceneObject& original) { return CopyTreeImpl(original); }

// Without a pose the root keeps the blueprint's local values, now read relative to `parent`.
SceneObject* Instantiate(const Blueprint* blueprint, Transform* parent) {
  if (!blueprint || !blueprint->alive() || !blueprint->root()) return nullptr;
  return AttachClone(CopyTreeImpl(*blueprint->root()), parent);
}

SceneObject* Instantiate(const Blueprint* blueprint, Vec3 position, Quat rotation, Transform* parent) {
  if (!blueprint || !blueprint->alive() || !blueprint->root()) return nullptr;
  auto copy = CopyTreeImpl(*blueprint->root());
  PlaceAt(*copy, position, rotation, parent);
  return AttachClone(std::move(copy), parent);
}

SceneObject* Instantiate(const std::string& blueprintPath, Transform* parent) {
  const Blueprint* bp = Resources::Load<Blueprint>(blueprintPath);
  if (!bp) {
    Log::Error("Instantiate: no blueprint at \"" + blueprintPath + "\"");
    return nullptr;
  }
  return Instantiate(bp, parent);
}

SceneObject* Instantiate(const SceneObject* original, Transform* parent, bool worldPositionStays) {
  if (!original || !original->alive()) return nullptr;
  auto copy = CopyTreeImpl(*original);
  // Keeps the original's world position and rotation under the new parent; otherwise the copied
  // local values stand.
  if (worldPositionStays) PlaceAt(*copy, original->transform().position(), original->transform().rotation(), parent);
  return AttachClone(std::move(copy), parent);
}

SceneObject* Instantiate(const SceneObject* original, Vec3 position, Quat rotation, Transform* parent) {
  if (!original || !original->alive()) return nullptr;
  auto copy = CopyTreeImpl(*original);
  PlaceAt(*copy, position, rotation, parent);
  return AttachClone(std::move(copy), parent);
}

}  // namespace engine
