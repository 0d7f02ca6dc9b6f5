// Texture pixels and the picture encoders (stb's writers, which only ever see
// our own pixels). Decoding is in PictureDecode.cpp.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <utility>

#include "engine/assets/PictureDecode.h"
#include "engine/assets/Texture2D.h"

namespace engine {

Texture2D::Texture2D(int width, int height, Color fill) { Resize(width, height, fill); }

// Only keeps the painter: the pixel buffer stays empty until something needs the pixels and calls
// PaintNow.
Texture2D::Texture2D(int width, int height, Painter paint)
    : width_(std::max(0, width)), height_(std::max(0, height)), paint_(std::move(paint)) {}

// Runs the painter once. It is taken out of `paint_` first, so a read of this texture from inside
// the painter does not start it again. If the painter leaves the buffer at another size, the
// result is all zero bytes, since the readers index by width and height.
void Texture2D::PaintNow() const {
  Painter paint = std::move(paint_);
  paint_ = nullptr;
  const size_t bytes = static_cast<size_t>(width_) * height_ * 4;
  pixels_.assign(bytes, 0);
  if (paint) paint(pixels_);
  if (pixels_.size() != bytes) pixels_.assign(bytes, 0);
}

void Texture2D::Resize(int width, int height, Color fill) {
  paint_ = nullptr;  // every pixel is the fill now
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
  ++version_;
  if (pixels_.empty()) return;
  // Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to 255.
  auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  // One pixel, then the filled part copied onto the rest, doubling: a few block
  // copies instead of four conversions a pixel (a level's background is a million).
  pixels_[0] = b(fill.r);
  pixels_[1] = b(fill.g);
  pixels_[2] = b(fill.b);
  pixels_[3] = b(fill.a);
  // For three pixels (12 bytes) this copies 4 bytes at 4, then min(8, 4) = 4 bytes at 8, and stops
  // at 16.
  for (size_t filled = 4; filled < pixels_.size(); filled *= 2)
    std::copy_n(pixels_.begin(), std::min(filled, pixels_.size() - filled),
                pixels_.begin() + static_cast<ptrdiff_t>(filled));
}

// Sizes that do not match the buffer are refused with nothing changed. On success the caller's
// vector receives the old pixels through the swap.
void Texture2D::AdoptPixels(int width, int height, std::vector<uint8_t>& pixels) {
  if (width < 0 || height < 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return;
  paint_ = nullptr;
  width_ = width;
  height_ = height;
  pixels_.swap(pixels);
  ++version_;
}

Color Texture2D::GetPixel(int x, int y) const {
  // Tested before the clamps, whose upper bound would be -1 for an empty texture. Coordinates
  // outside then read the nearest edge pixel.
  if (width_ == 0 || height_ == 0) return Color::clear();
  if (paint_) PaintNow();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // A waiting painter has to run first, or it would later paint over this pixel.
  if (paint_) PaintNow();
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  ++version_;
  auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  p[0] = b(c.r);
  p[1] = b(c.g);
  p[2] = b(c.b);
  p[3] = b(c.a);
}

// Decodes into a local picture, so a failure leaves the texture, its waiting painter and its
// version as they were.
bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes, std::string* error) {
  DecodedPicture picture;
  std::string why;
  if (!DecodePicture(bytes.data(), bytes.size(), picture, why)) {
    if (error) *error = why;
    return false;
  }
  paint_ = nullptr;
  width_ = picture.width;
  height_ = picture.height;
  pixels_ = std::move(picture.pixels);
  ++version_;
  return true;
}

namespace {
// Called by the stb writers, possibly many times for one picture, so each piece is added at the
// end.
void Append(void* ctx, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(ctx);
  auto* b = static_cast<uint8_t*>(data);
  out->insert(out->end(), b, b + size);
}

// Reverses the row order, since stb writes the first row as the top one: with h = 3, output row 0
// is input row 2.
std::vector<uint8_t> TopDown(const std::vector<uint8_t>& px, int w, int h) {
  std::vector<uint8_t> out(px.size());
  size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y) std::copy_n(px.data() + (h - 1 - y) * row, row, out.data() + y * row);
  return out;
}
}  // namespace

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<uint8_t> out;
  if (width_ == 0 || height_ == 0) return out;
  auto rows = TopDown(pixels(), width_, height_);
  stbi_write_png_to_func(&Append, &out, width_, height_, 4, rows.data(), width_ * 4);
  return out;
}

// The quality is held to 1 to 100. JPEG has no alpha, so stb ignores the fourth channel.
std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
  std::vector<uint8_t> out;
  if (width_ == 0 || height_ == 0) return out;
  auto rows = TopDown(pixels(), width_, height_);
  stbi_write_jpg_to_func(&Append, &out, width_, height_, 4, rows.data(), std::clamp(quality, 1, 100));
  return out;
}

}  // namespace engine
