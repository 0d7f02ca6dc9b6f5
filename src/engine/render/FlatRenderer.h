#pragma once
// A software renderer: draws the frame's quads (clears, textured and tinted
// parallelograms, clip rectangles) into RGBA buffers — the screen's, or a
// camera's render texture — with source-over blending and nearest sampling.
//
// Render textures are drawn every frame. The screen is drawn on demand by
// default (lazy): each frame only marks it stale, and readers (SaveFrame, the
// screen read-back, PixelAt) draw the scene as it is when they ask. This keeps
// headless frames cheap; set_eager(true) draws the screen every frame.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/render/IRenderer.h"

namespace engine {

class FlatRenderer final : public IRenderer {
 public:
  void Render(const DrawList& list) override;
  bool screenStale() const override { return stale_; }
  void RenderScreen(const DrawList& list) override;
  bool wantsScreenEveryFrame() const override { return eager_; }
  bool eager() const { return eager_; }
  void set_eager(bool e) { eager_ = e; }
  const std::vector<uint8_t>& screenPixels() const override { return screen_; }
  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }
  int frames() const { return frames_; }

  // Colour of a screen pixel ((0, 0) at the lower left); draws a stale screen first.
  Color PixelAt(int x, int y);

  // Draws one pass into an RGBA buffer (row 0 at the top).
  static void DrawPassInto(const DrawPass& pass, std::vector<uint8_t>& rgba, int width, int height);

 private:
  std::vector<uint8_t> screen_;
  int width_ = 0, height_ = 0;
  int frames_ = 0;
  bool eager_ = false;
  bool stale_ = false;
};

// Writes RGBA8 rows (row 0 at the top) as a PNG file; false when it cannot.
bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace engine
