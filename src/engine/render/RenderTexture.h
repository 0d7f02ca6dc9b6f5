#pragma once
// An off-screen picture a camera can draw into (its targetTexture), kept as
// 8-bit RGBA rows from the top. The format, depth and filter are what the
// caller asked for; the software renderer draws every format as 8-bit RGBA.

#include <cstdint>
#include <vector>

#include "engine/base/ImageId.h"
#include "engine/base/Object.h"

namespace engine {

enum class RenderTextureFormat { ARGB32 = 0, ARGBHalf = 2 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

class RenderTexture : public Object {
 public:
  RenderTexture(int width, int height);
  RenderTexture(int width, int height, int depth, RenderTextureFormat format);

  // Whether the device draws into that format: headless, 8-bit RGBA only (no half floats).
  static bool SupportsFormat(RenderTextureFormat format) { return format == RenderTextureFormat::ARGB32; }
  RenderTextureFormat format() const { return format_; }
  int depth() const { return depth_; }
  FilterMode filterMode() const { return filterMode_; }
  void set_filterMode(FilterMode mode) { filterMode_ = mode; }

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
  int depth_ = 0;
  RenderTextureFormat format_ = RenderTextureFormat::ARGB32;
  FilterMode filterMode_ = FilterMode::Bilinear;
  std::vector<uint8_t> pixels_;
  uint64_t imageId_ = NewImageId();
  uint64_t version_ = 1;
};

}  // namespace engine
