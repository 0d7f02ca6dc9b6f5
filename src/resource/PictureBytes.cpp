#include "resource/PictureBytes.h"

namespace Client::PictureBytes {

std::unique_ptr<engine::Texture2D> Decode(const std::vector<uint8_t>& bytes, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<engine::Texture2D> {
    if (error) *error = why;
    return nullptr;
  };
  if (bytes.empty()) return fail("no picture data");
  if (bytes.size() > kMaxBodyBytes) return fail("picture data too large (" + std::to_string(bytes.size()) + " bytes)");
  // The decoder checks the picture's size against the limits before it decodes a pixel.
  auto tex = std::make_unique<engine::Texture2D>();
  std::string why;
  if (!tex->LoadImage(bytes, &why)) return fail(why);
  return tex;
}

}  // namespace Client::PictureBytes
