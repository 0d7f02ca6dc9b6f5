#pragma once
// Glyph pictures for drawing text: each character of a font rasterised once per
// pixel size (stb_truetype), kept as white RGBA with the coverage as alpha.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ImageId.h"
#include "engine/render/DrawList.h"

namespace engine {

class FontFace;

struct GlyphBitmap {
  int width = 0, height = 0;
  // Box of the picture relative to the pen on the baseline, pixels, y down.
  int x0 = 0, y0 = 0;
  std::vector<uint8_t> rgba;  // row 0 at the bottom
  uint64_t imageId = NewImageId();
  DrawImage image() const { return {width, height, rgba.empty() ? nullptr : rgba.data(), imageId, 1}; }
};

class GlyphCache {
 public:
  // The largest em height rasterised: larger text is drawn from pictures of this
  // size, scaled (a text's size tag may ask for any size; 100000 px would be gigabytes).
  static constexpr int kMaxPixelSize = 512;

  static GlyphCache& Instance();
  // The picture of `cp` at `pixelSize` (the em height); null when the font cannot
  // be read or the size is outside 1..kMaxPixelSize.
  const GlyphBitmap* Get(const FontFace& font, char32_t cp, int pixelSize);
  size_t size() const { return glyphs_; }

 private:
  struct FontData;
  FontData* Font(const FontFace& font);
  FontData* Read(const FontFace& font, const std::pair<std::string, int>& key);

  std::map<std::pair<std::string, int>, std::unique_ptr<FontData>> fonts_;
  size_t glyphs_ = 0;
  // The font last asked for (a text asks for each of its glyphs in turn), known
  // again by its path and index: another face may later take its address.
  const FontFace* lastFace_ = nullptr;
  std::pair<std::string, int> lastKey_;
  FontData* lastData_ = nullptr;
};

}  // namespace engine
