/*
 * Copies object trees and puts the copies into the scene. CopyStructure first builds matching
 * objects and components, noting each original with its copy both in a pair list and in the
 * TreeContext. CopyTreeImpl then copies the fields pair by pair, when every mapping is known, so a
 * reference into the original tree can be turned into one into the copy. The Instantiate forms set
 * a pose if asked and attach the result last.
 */
#include "engine/assets/Blueprint.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TreeContext.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine {

namespace {

using Pairs = std::vector<std::pair<const Object*, Object*>>;

std::unique_ptr<SceneObject> CopyStructure(const SceneObject& src, TreeContext& ctx, Pairs& pairs) {
  auto dst = SceneObject::CreateDetached(src.name());
  dst->SetActive(src.activeSelf());
  dst->set_layer(src.layer());
  dst->set_tag(src.tag());
  ctx.AddMapping(&src, dst.get());
  auto& registry = TypeRegistry::Get();

  const Transform& st = src.transform();
  // A plain Transform comes with the new object; any other kind is created and swapped in before
  // its address is recorded below.
  if (typeid(st) != typeid(Transform)) {
    const TypeInfo* info = registry.FindFor(st);
    auto t = info ? registry.Create<Component>(info->name) : nullptr;
    if (t) dst->AddComponentObject(std::move(t));
    else ctx.Error(std::string("cannot copy a transform of unregistered type ") + typeid(st).name());
  }
  pairs.emplace_back(&st, &dst->transform());
  ctx.AddMapping(&st, &dst->transform());

  for (auto& c : src.components()) {
    // The transform was paired above, so it is passed over here if the list holds it too.
    if (!c || !c->alive() || c.get() == &st) continue;
    const TypeInfo* info = registry.FindFor(*c);
    auto made = info ? registry.Create<Component>(info->name) : nullptr;
    if (!made) {
      const Component& unknown = *c;
      ctx.Error("\"" + src.name() + "\": cannot copy a component of unregistered type " + typeid(unknown).name());
      // The copy goes on without this component, and with no mapping for it.
      continue;
    }
    Component& copy = dst->AddComponentObject(std::move(made));
    pairs.emplace_back(c.get(), &copy);
    ctx.AddMapping(c.get(), &copy);
  }
  // Children that are dead or waiting to be destroyed are left out with all that is below them.
  for (auto& ch : src.children())
    if (ch && ch->alive() && !ch->pendingDestroy_)
      SceneObject::Attach(CopyStructure(*ch, ctx, pairs), &dst->transform());
  return dst;
}

std::unique_ptr<SceneObject> CopyTreeImpl(const SceneObject& original) {
  TreeContext ctx("copy of \"" + original.name() + "\"");
  Pairs pairs;
  auto root = CopyStructure(original, ctx, pairs);
  auto& registry = TypeRegistry::Get();
  // Starts only after the whole structure exists, since a field may point to a component further
  // down the tree.
  for (auto& [src, dst] : pairs) {
    registry.CopyFields(*src, *dst, ctx);
    // The enabled switch is carried over separately from the registered fields. The cast of dst
    // holds because it was created from the type found for src.
    if (auto* sb = dynamic_cast<const SceneBehaviour*>(src))
      static_cast<SceneBehaviour*>(dst)->set_enabled(sb->enabled());
  }
  return root;
}

// Sets the local values that give a world pose under `parent`.
void PlaceAt(SceneObject& o, Vec3 position, Quat rotation, Transform* parent) {
  // Works before the copy is attached, because only local values are set. Scale is left alone.
  Transform& t = o.transform();
  if (parent) {
    t.set_localPosition(parent->InverseTransformPoint(position));
    // With parent and target both turned 90 degrees about the same axis, the local rotation is
    // none.
    t.set_localRotation(parent->rotation().Inverse() * rotation);
  } else {
    t.set_localPosition(position);
    t.set_localRotation(rotation);
  }
}

SceneObject* AttachClone(std::unique_ptr<SceneObject> copy, Transform* parent) {
  // The suffix is added each time: a copy of "Crate(Clone)" becomes "Crate(Clone)(Clone)".
  copy->set_name(copy->name() + "(Clone)");
  return &SceneObject::Attach(std::move(copy), parent);
}

}  // namespace

std::unique_ptr<SceneObject> CopyTree(const SceneObject& original) { return CopyTreeImpl(original); }

SceneObject* Instantiate(const Blueprint* blueprint, Transform* parent) {
  if (!blueprint || !blueprint->alive() || !blueprint->root()) return nullptr;
  return AttachClone(CopyTreeImpl(*blueprint->root()), parent);
}

SceneObject* Instantiate(const Blueprint* blueprint, Vec3 position, Quat rotation, Transform* parent) {
  if (!blueprint || !blueprint->alive() || !blueprint->root()) return nullptr;
  auto copy = CopyTreeImpl(*blueprint->root());
  // Placed while still detached, so the object enters the scene already at its pose.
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
  // Without this the copy keeps the original's local values, so its world pose follows from the
  // new parent.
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
