#pragma once
// The other way of drawing a frame into a window, kept for measurement: the
// frame's quads drawn by SDL's renderer itself (textured, tinted triangles,
// clip rectangles, source-over blending, nearest sampling), each picture
// uploaded once as a texture. It does not follow the software renderer's rule
// in every pixel (the renderer's own rasterisation and blending, no radial
// fills, pictures changed in place are not uploaded again), which is why the
// window shows the software frame (WindowRenderer); bench/engine_window times
// both. Passes into render textures are drawn in software.

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/render/IRenderer.h"

struct SDL_Texture;

namespace engine {

class Window;

class ListRenderer final : public IRenderer {
 public:
  explicit ListRenderer(std::shared_ptr<Window> window);
  ~ListRenderer() override;
  ListRenderer(const ListRenderer&) = delete;
  ListRenderer& operator=(const ListRenderer&) = delete;

  void Render(const DrawList& list) override;
  // Nothing is kept in memory: the picture is the window's.
  const std::vector<uint8_t>& screenPixels() const override { return none_; }
  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }
  size_t cachedTextures() const { return textures_.size(); }

 private:
  using Key = std::tuple<const uint8_t*, int, int>;
  struct Cached {
    SDL_Texture* texture = nullptr;
    int lastFrame = 0;
  };
  SDL_Texture* TextureOf(const DrawImage& image, bool fresh);

  std::shared_ptr<Window> window_;
  std::map<Key, Cached> textures_;
  std::vector<uint8_t> none_;
  int width_ = 0, height_ = 0;
  int frame_ = 0;
};

}  // namespace engine
