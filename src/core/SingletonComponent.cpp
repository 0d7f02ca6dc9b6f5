/*
 * Moves a transform under the current window root, or leaves its parent unchanged without one.
 */
#include "core/SingletonComponent.h"

#include "ui/WindowRoot.h"

namespace Client::detail {

void ParentUnderCurrentWindowRoot(engine::Transform& transform) {
  if (WindowRoot* root = WindowRoot::Current()) transform.SetParent(&root->transform(), false);
}

}  // namespace Client::detail
