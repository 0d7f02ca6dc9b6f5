#pragma once
// The drawing backend. Each frame the engine builds the DrawList at its render
// stage and hands it to the installed renderer.

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class IRenderer {
 public:
  virtual ~IRenderer() = default;
  // False: the frame's draw list is not even built (the null renderer).
  virtual bool wantsDrawList() const { return true; }
  virtual void Render(const DrawList& list) = 0;
  // A renderer may leave the screen undrawn until someone reads it: then the
  // screen is stale and RenderScreen draws a list in full.
  virtual bool screenStale() const { return false; }
  virtual void RenderScreen(const DrawList& list) { Render(list); }
  // Whether the per-frame list is needed at all this frame (render textures only, when lazy).
  virtual bool wantsScreenEveryFrame() const { return true; }
  // The last frame's screen as RGBA8, row 0 at the top; empty when not kept.
  virtual const std::vector<uint8_t>& screenPixels() const = 0;
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
};

// Draws nothing (the default without a host).
class NullRenderer final : public IRenderer {
 public:
  bool wantsDrawList() const override { return false; }
  void Render(const DrawList&) override { ++frames_; }
  const std::vector<uint8_t>& screenPixels() const override { return empty_; }
  int screenWidth() const override { return 0; }
  int screenHeight() const override { return 0; }
  int frames() const { return frames_; }

 private:
  std::vector<uint8_t> empty_;
  int frames_ = 0;
};

}  // namespace engine
