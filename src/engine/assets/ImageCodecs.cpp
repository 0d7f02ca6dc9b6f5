// The one place where the stb image codecs are compiled.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_WRITE_NO_STDIO

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <climits>

#include "engine/assets/Texture2D.h"

namespace engine {

Texture2D::Texture2D(int width, int height, Color fill) { Resize(width, height, fill); }

void Texture2D::Resize(int width, int height, Color fill) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = b(fill.r);
    pixels_[i + 1] = b(fill.g);
    pixels_[i + 2] = b(fill.b);
    pixels_[i + 3] = b(fill.a);
  }
}

Color Texture2D::GetPixel(int x, int y) const {
  if (width_ == 0 || height_ == 0) return Color::clear();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  p[0] = b(c.r);
  p[1] = b(c.g);
  p[2] = b(c.b);
  p[3] = b(c.a);
}

namespace {
// The PNG bytes without empty data chunks (the format allows them; the decoder
// copies from a null buffer for one that comes first). Other bytes are left as they are.
std::vector<uint8_t> WithoutEmptyPngData(const std::vector<uint8_t>& b) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() < 8 || !std::equal(kSignature, kSignature + 8, b.begin())) return b;
  std::vector<uint8_t> out(b.begin(), b.begin() + 8);
  size_t o = 8;
  while (o + 12 <= b.size()) {
    uint32_t len = (uint32_t(b[o]) << 24) | (uint32_t(b[o + 1]) << 16) | (uint32_t(b[o + 2]) << 8) | b[o + 3];
    if (len > b.size() - o - 12) break;  // a damaged chunk: the decoder reports it
    bool emptyData = len == 0 && std::equal(b.begin() + o + 4, b.begin() + o + 8, "IDAT");
    if (!emptyData) out.insert(out.end(), b.begin() + o, b.begin() + o + 12 + len);
    o += 12 + len;
  }
  out.insert(out.end(), b.begin() + o, b.end());
  return out;
}
}  // namespace

bool Texture2D::LoadImage(const std::vector<uint8_t>& original, std::string* error) {
  const std::vector<uint8_t> bytes = WithoutEmptyPngData(original);
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
    if (error) *error = bytes.empty() ? "no picture data" : "picture data too large";
    return false;
  }
  int w = 0, h = 0, n = 0;
  // The decoder leaves the reason unset on some bad files: an old reason must not show, nor a null one be read.
  stbi__g_failure_reason = nullptr;
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    if (error) *error = std::string("not a PNG or JPEG picture (") + (why ? why : "corrupt data") + ")";
    return false;
  }
  width_ = w;
  height_ = h;
  pixels_.resize(static_cast<size_t>(w) * h * 4);
  // Files store the top row first; the texture keeps the bottom row first.
  size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y) std::copy_n(data + (h - 1 - y) * row, row, pixels_.data() + y * row);
  stbi_image_free(data);
  return true;
}

namespace {
void Append(void* ctx, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(ctx);
  auto* b = static_cast<uint8_t*>(data);
  out->insert(out->end(), b, b + size);
}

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
  auto rows = TopDown(pixels_, width_, height_);
  stbi_write_png_to_func(&Append, &out, width_, height_, 4, rows.data(), width_ * 4);
  return out;
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
  std::vector<uint8_t> out;
  if (width_ == 0 || height_ == 0) return out;
  auto rows = TopDown(pixels_, width_, height_);
  stbi_write_jpg_to_func(&Append, &out, width_, height_, 4, rows.data(), std::clamp(quality, 1, 100));
  return out;
}

}  // namespace engine
