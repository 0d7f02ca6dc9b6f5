#pragma once
// Decoding of pictures that come from outside (downloads, the picture cache):
// a body that is empty, too large, truncated, not PNG or JPEG, or whose
// picture is too big is refused with a reason instead of being decoded.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/PictureLimits.h"
#include "engine/assets/Texture2D.h"

namespace Client::PictureBytes {

constexpr size_t kMaxBodyBytes = 32u << 20;  // 32 MiB of encoded picture
constexpr int kMaxSide = engine::PictureLimits::kMaxSide;
constexpr int64_t kMaxPixels = engine::PictureLimits::kMaxPixels;

// The decoded picture, or null with *error set.
std::unique_ptr<engine::Texture2D> Decode(const std::vector<uint8_t>& bytes, std::string* error);

}  // namespace Client::PictureBytes
