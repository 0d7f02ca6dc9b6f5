#pragma once
// Decoding of PNG (libpng) and JPEG (libjpeg-turbo) bytes into RGBA8 pixels, the
// bottom row first. The size is read from the header and checked against the
// picture limits before any pixel is decoded; damaged data of either format is
// a failure, never a partly decoded picture.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes
};

// False with *error set (and `out` left unspecified) on bytes that are not a
// whole PNG or JPEG picture within the limits.
bool DecodePicture(const uint8_t* data, size_t size, DecodedPicture& out, std::string& error);

}  // namespace engine
