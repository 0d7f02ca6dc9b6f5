/*
 * Looks up the window root at each call; without installed services or a root, the transform keeps
 * its parent.
 */
#include "core/SingletonComponent.h"

#include "core/CoreServices.h"
#include "engine/scene/Transform.h"

namespace Client::detail {

void ParentUnderCurrentWindowRoot(engine::Transform& transform) {
  CoreServices* services = CoreServices::Get();
  if (engine::Transform* root = services ? services->WindowRootTransform() : nullptr) transform.SetParent(root, false);
}

}  // namespace Client::detail
