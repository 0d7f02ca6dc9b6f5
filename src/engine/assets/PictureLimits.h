#pragma once
// The largest picture any reader decodes. Every picture path reads the size from
// the header first and checks it here before a single pixel is decoded.

#include <cstdint>
#include <string>

namespace engine::PictureLimits {

constexpr int kMaxSide = 8192;               // pixels per side
constexpr int64_t kMaxPixels = 4096 * 4096;  // 64 MiB of RGBA

// Empty when a picture of that size may be decoded, else the reason
// ("picture too big (WxH)", or "picture has no pixels (WxH)").
inline std::string Refusal(int64_t width, int64_t height) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  if (width <= 0 || height <= 0) return "picture has no pixels (" + size + ")";
  if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) return "picture too big (" + size + ")";
  return {};
}

}  // namespace engine::PictureLimits
