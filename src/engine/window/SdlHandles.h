#pragma once
// The SDL objects behind a Window, for the parts of this folder that draw or
// read events with them.

#include <SDL.h>

#include "engine/window/Window.h"

namespace engine {

struct Window::Handles {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;  // the streaming frame texture
  int textureWidth = 0, textureHeight = 0;
};

}  // namespace engine
