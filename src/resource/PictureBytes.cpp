#include "resource/PictureBytes.h"

#include <climits>

// Declarations only: the decoder itself is compiled into the engine's asset layer.
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace Client::PictureBytes {

std::unique_ptr<engine::Texture2D> Decode(const std::vector<uint8_t>& bytes, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<engine::Texture2D> {
    if (error) *error = why;
    return nullptr;
  };
  if (bytes.empty()) return fail("no picture data");
  if (bytes.size() > kMaxBodyBytes) return fail("picture data too large (" + std::to_string(bytes.size()) + " bytes)");
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n))
    return fail("not a PNG or JPEG picture");
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || static_cast<int64_t>(w) * h > kMaxPixels)
    return fail("picture too big (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  auto tex = std::make_unique<engine::Texture2D>();
  std::string why;
  if (!tex->LoadImage(bytes, &why)) return fail(why);
  return tex;
}

}  // namespace Client::PictureBytes
