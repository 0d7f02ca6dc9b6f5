#pragma once

namespace engine::physics {

// Registers "BoxCollider" (fields "center", "size", "isTrigger"). Safe to call again.
void RegisterTypes();

}  // namespace engine::physics
