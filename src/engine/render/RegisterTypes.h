#pragma once

namespace engine::render {

// Registers the rendering components under their class names ("Camera",
// "SpriteRenderer", "MeshRenderer", "SkinnedMeshRenderer") and their enums.
// Safe to call again.
void RegisterTypes();

}  // namespace engine::render
