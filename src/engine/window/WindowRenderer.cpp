/*
 * Each call counts a frame, draws the list into memory, then presents those pixels, so drawing
 * must finish before Present.
 */
#include "engine/window/WindowRenderer.h"

#include "engine/window/Window.h"

namespace engine {

WindowRenderer::WindowRenderer(std::shared_ptr<Window> window) : window_(std::move(window)) { flat_.set_eager(true); }

void WindowRenderer::Render(const DrawList& list) {
  ++frames_;
  flat_.Render(list);
  window_->Present(flat_.screenPixels(), flat_.screenWidth(), flat_.screenHeight());
}

}  // namespace engine
