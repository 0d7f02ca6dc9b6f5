// fuzz-max-len: 1048576
// Pictures from outside: downloaded bodies (PictureBytes) and loose texture files
// (Texture2D::LoadImage). A picture is decoded whole and within the limits, or refused.

#include <cstdlib>

#include "support/FuzzHost.h"
#include "engine/assets/PictureLimits.h"
#include "resource/PictureBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes = fuzz::Bytes(data, size);
  std::string error;
  auto tex = Client::PictureBytes::Decode(bytes, &error);
  engine::Texture2D loose(3, 2);
  const bool ok = loose.LoadImage(bytes, &error);
  // Both paths agree, a picture is never past the limits, and a refusal leaves the texture as it was.
  if (ok != (tex != nullptr)) std::abort();
  if (ok) {
    if (!engine::PictureLimits::Refusal(loose.width(), loose.height()).empty()) std::abort();
    if (loose.pixels().size() != static_cast<size_t>(loose.width()) * loose.height() * 4) std::abort();
  } else if (loose.width() != 3 || loose.height() != 2 || error.empty()) {
    std::abort();
  }
  return 0;
}
