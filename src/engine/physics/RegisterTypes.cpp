/*
 * Describes the colliders to the type registry, each property as a name with its getter and
 * setter; "isTrigger" is entered on Collider, which BoxCollider names as its base.
 */
#include "engine/physics/RegisterTypes.h"

#include "engine/base/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"

namespace engine::physics {

void RegisterTypes() {
  TypeRegistry& r = TypeRegistry::Get();
  r.Add<Collider, SceneBehaviour>("Collider").Property("isTrigger", &Collider::isTrigger, &Collider::set_isTrigger);
  r.Add<BoxCollider, Collider>("BoxCollider")
      .Property("center", &BoxCollider::center, &BoxCollider::set_center)
      .Property("size", &BoxCollider::size, &BoxCollider::set_size);
}

}  // namespace engine::physics
