#pragma once
// An off-screen picture a camera can draw into (its targetTexture), kept as
// 8-bit RGBA rows from the top.

#include <cstdint>
#include <vector>

#include "engine/base/ImageId.h"
#include "engine/base/Object.h"

namespace engine {

class RenderTexture : public Object {
 public:
  RenderTexture(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // Resizes (the content is cleared).
  void Resize(int width, int height);
  // RGBA bytes, width * height * 4, row 0 at the top.
  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Identity and pixel version for renderers' caches; whoever draws into the pixels moves the version on.
  uint64_t imageId() const { return imageId_; }
  uint64_t version() const { return version_; }
  void MarkPixelsChanged() { ++version_; }

  // The render texture cameras draw into when they have no target of their own
  // (null: the screen). Set by tests that capture a frame.
  static RenderTexture* active();
  static void set_active(RenderTexture* rt);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t imageId_ = NewImageId();
  uint64_t version_ = 1;
};

}  // namespace engine
