/*
 * Registers both collider types with their properties; the function's own address is the key that
 * makes a repeated call return before adding anything.
 */
#include "engine/physics/RegisterTypes.h"

#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"

namespace engine::physics {

void RegisterTypes() {
  TypeRegistry& r = TypeRegistry::Get();
  if (!TypeGroups::FirstRegistration(reinterpret_cast<const void*>(&RegisterTypes))) return;  // the host has registered them
  r.Add<Collider, SceneBehaviour>("Collider").Property("isTrigger", &Collider::isTrigger, &Collider::set_isTrigger);
  // Lists only its own two properties, since isTrigger is registered on its base.
  r.Add<BoxCollider, Collider>("BoxCollider")
      .Property("center", &BoxCollider::center, &BoxCollider::set_center)
      .Property("size", &BoxCollider::size, &BoxCollider::set_size);
}

}  // namespace engine::physics
