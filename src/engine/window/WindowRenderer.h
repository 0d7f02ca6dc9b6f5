#pragma once
// The renderer of a window: every frame the flat software renderer draws the
// frame's list into memory (one drawing rule for the window, the tests and the
// screenshots), and the picture is uploaded into the window's streaming
// texture and shown. The screen pixels it reports are the software frame's;
// the window's own pixels are read back with Window::ReadPixels.

#include <memory>

#include "engine/render/FlatRenderer.h"
#include "engine/render/IRenderer.h"

namespace engine {

class Window;

class WindowRenderer final : public IRenderer {
 public:
  explicit WindowRenderer(std::shared_ptr<Window> window);

  void Render(const DrawList& list) override;
  // Draws the list in full without showing it (readers of a stale screen).
  void RenderScreen(const DrawList& list) override { flat_.RenderScreen(list); }
  const std::vector<uint8_t>& screenPixels() const override { return flat_.screenPixels(); }
  int screenWidth() const override { return flat_.screenWidth(); }
  int screenHeight() const override { return flat_.screenHeight(); }

  Window& window() { return *window_; }
  int frames() const { return frames_; }

 private:
  std::shared_ptr<Window> window_;
  FlatRenderer flat_;
  int frames_ = 0;
};

}  // namespace engine
