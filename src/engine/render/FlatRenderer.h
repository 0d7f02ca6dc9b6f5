#pragma once
// A software renderer: draws the frame's quads (clears, textured and tinted
// parallelograms, clip rectangles) into RGBA buffers — the screen's, or a
// camera's render texture — with source-over blending and nearest sampling.
//
// Render textures are drawn every frame. The screen is drawn on demand by
// default (lazy): each frame only marks it stale, and readers (SaveFrame, the
// screen read-back, PixelAt) draw the scene as it is when they ask. This keeps
// headless frames cheap; set_eager(true) draws the screen every frame.
//
// The screen keeps its pixels between draws: only the area where the quads
// differ from the last drawn list (a quad moved, changed colour, material or
// picture version, or came or went) is cleared and drawn again, so the pixels
// are the same as a full draw's. A change of the screen size, the passes, their
// clears or clips draws everything.
//
// The UI shaders of DrawList (image effect, rounded corners, circle cut-out)
// and shaped masks (a rounded material or a sprite's alpha) are drawn per pixel.
//
// A large area of the screen is drawn in horizontal bands on a few threads
// (each band every pass, in order, within its own rows): every pixel is worked
// out from the same list in the same order as one thread would, so the frame
// is the same pixel for pixel however many draw it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/IRenderer.h"
#include "engine/render/OcclusionTiles.h"

namespace engine {

class BandWorkers;

class FlatRenderer final : public IRenderer {
 public:
  FlatRenderer();
  ~FlatRenderer() override;
  FlatRenderer(const FlatRenderer&) = delete;
  FlatRenderer& operator=(const FlatRenderer&) = delete;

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

  // Draws one pass into an RGBA buffer (row 0 at the top), optionally only inside an area.
  static void DrawPassInto(const DrawPass& pass, std::vector<uint8_t>& rgba, int width, int height);
  static void DrawPassInto(const DrawPass& pass, std::vector<uint8_t>& rgba, int width, int height, Rect area);

  // Whether unchanged parts of the screen are kept (on by default; off draws every pixel every time).
  bool reuseUnchanged() const { return reuse_; }
  void set_reuseUnchanged(bool on) { reuse_ = on; }
  // The area the last screen draw touched (empty when nothing had changed).
  Rect lastDrawnArea() const { return lastArea_; }
  // Threads that draw a large area of the screen, the caller's among them (1:
  // the caller alone; by default up to four, as the processor has cores).
  int drawThreads() const { return threads_; }
  void set_drawThreads(int n);

 private:
  // What a pass draws within an area, worked out once for all its bands: each
  // quad's pixels (its viewport, clip and box) and the tiles later opaque quads hide.
  struct PassPlan {
    PassPlan(const DrawPass& pass, int width, int height, Rect area);
    Rect vp;                   // the pixels the pass may touch
    std::vector<Rect> bounds;      // each quad's (empty: none)
    std::vector<uint8_t> opaque;   // 1: the quad's picture is opaque at every texel
    OcclusionTiles tiles;
  };
  // The pixels of a planned pass within `area` (whole rows of the plan's area, or all of it).
  static void DrawPlanned(const DrawPass& pass, const PassPlan& plan, std::vector<uint8_t>& rgba, int width,
                          int height, Rect area);
  void DrawTarget(const DrawPass& pass);
  Rect ChangedArea(const std::vector<const DrawPass*>& now) const;
  void DrawScreenArea(const std::vector<const DrawPass*>& passes, Rect area);

  std::vector<uint8_t> screen_;
  int width_ = 0, height_ = 0;
  int frames_ = 0;
  bool eager_ = false;
  bool stale_ = false;
  bool reuse_ = true;
  bool kept_ = false;            // last_ holds what the screen shows
  std::vector<DrawPass> last_;   // the screen passes last drawn
  Rect lastArea_;
  int threads_ = 1;
  std::unique_ptr<BandWorkers> workers_;  // made on the first area worth sharing
};

// Writes RGBA8 rows (row 0 at the top) as a PNG file; false when it cannot.
bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace engine
