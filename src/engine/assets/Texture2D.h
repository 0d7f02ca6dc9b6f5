#pragma once
// A picture: RGBA8 pixels, row 0 at the bottom (the engine's y grows upwards).
// A picture drawn in code may wait to be drawn until its pixels are first read:
// its size is known at once, its pixels only when something shows, samples or
// encodes it (a run that draws nothing never pays for them).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/base/ImageId.h"
#include "engine/base/Math.h"

namespace engine {

class Texture2D : public Asset {
 public:
  Texture2D() = default;
  Texture2D(int width, int height, Color fill = Color::clear());
  // Draws `width` x `height` RGBA8 pixels (all clear at first, row 0 at the
  // bottom) into the vector it gets, called once, the first time the pixels are
  // read or changed. A painter that leaves another number of bytes leaves the
  // picture clear.
  using Painter = std::function<void(std::vector<uint8_t>& pixels)>;
  Texture2D(int width, int height, Painter paint);

  int width() const { return width_; }
  int height() const { return height_; }
  bool isReadable() const { return readable_; }
  void set_isReadable(bool r) { readable_ = r; }
  const std::vector<uint8_t>& pixels() const {
    if (paint_) PaintNow();
    return pixels_;
  }
  // False while the pixels wait for their painter.
  bool isPainted() const { return !paint_; }

  // For renderers' caches: an identity for the texture's life and a version
  // that moves on with every change of its pixels.
  uint64_t imageId() const { return imageId_; }
  uint64_t version() const { return version_; }
  // Code that writes the pixels some other way says so.
  void MarkPixelsChanged() { ++version_; }

  void Resize(int width, int height, Color fill = Color::clear());
  // Takes width x height RGBA8 pixels (row 0 at the bottom) by swapping them
  // with its own, which the caller gets back to reuse; the version moves on.
  void AdoptPixels(int width, int height, std::vector<uint8_t>& pixels);
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);

  // Decodes PNG or JPEG bytes into this texture (its size becomes the picture's).
  // False (and the texture unchanged) on bytes that are not a picture; *error names why.
  bool LoadImage(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
  std::vector<uint8_t> EncodeToPNG() const;
  std::vector<uint8_t> EncodeToJPG(int quality = 75) const;

 private:
  void PaintNow() const;

  int width_ = 0, height_ = 0;
  bool readable_ = true;
  // Filled by paint_ when first needed (the picture's content does not change
  // then, so neither does its version).
  mutable std::vector<uint8_t> pixels_;
  mutable Painter paint_;
  uint64_t imageId_ = NewImageId();
  uint64_t version_ = 1;
};

}  // namespace engine
