#pragma once
// What one frame draws, in order: passes (one per camera, plus the overlay
// canvases), each a list of quads in the target's pixels ((0, 0) at the lower
// left). Backends (the flat software renderer, a real window) only draw it.

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class RenderTexture;

// RGBA8 pixels, row 0 at the bottom (as Texture2D keeps them). Not owned.
struct DrawImage {
  int width = 0;
  int height = 0;
  const uint8_t* rgba = nullptr;
};

struct DrawQuad {
  Vec2 p[4];    // lower left, upper left, upper right, lower right (a parallelogram)
  Vec2 uv[4];   // texture coordinates of the corners, (0, 0) at the image's lower left
  Color color;  // tint (multiplied)
  DrawImage image;  // no pixels: a plain colour
  int clip = -1;    // index into DrawPass::clips, -1 for none
  // A radial fill: only the part of the quad within the swept angle shows. The
  // angle is measured in the quad's own unit square around `fillCenter`.
  bool radial = false;
  Vec2 fillCenter{0.5f, 0.5f};
  float fillStart = 0;  // radians, 0 along the quad's bottom edge direction
  float fillSweep = 0;  // radians shown (negative: clockwise)
};

struct DrawPass {
  RenderTexture* target = nullptr;  // null: the screen
  int width = 0, height = 0;        // of the target
  Rect viewport;                    // pixels of the target this pass may touch
  bool clear = false;
  Color clearColor;
  std::vector<DrawQuad> quads;
  std::vector<Rect> clips;  // pixel rectangles
};

struct DrawList {
  int screenWidth = 0, screenHeight = 0;
  std::vector<DrawPass> passes;
  size_t QuadCount() const {
    size_t n = 0;
    for (const auto& p : passes) n += p.quads.size();
    return n;
  }
};

}  // namespace engine
