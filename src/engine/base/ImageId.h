#pragma once
// Identities of pictures the renderer draws (textures, render textures,
// glyphs): unique for the process's life, never reused, so a backend may
// cache a picture by its id and redo the cache when its version moves on.

#include <cstdint>

namespace engine {

uint64_t NewImageId();

}  // namespace engine
