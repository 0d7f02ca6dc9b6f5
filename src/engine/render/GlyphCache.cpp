/*
 * Turns a font's outlines into white pictures whose alpha is the coverage, and keeps them for
 * reuse. A request finds the font's data by path and index, reading the file on first use, then
 * looks up the glyph by code point and size and rasterises it on a miss. Fonts and glyphs are held
 * through unique_ptr and nothing here removes them, so returned pointers stay valid as the maps
 * grow.
 */
#include "engine/render/GlyphCache.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/scene/Log.h"
#include "engine/ui/FontFace.h"

namespace engine {

struct GlyphCache::FontData {
  // stb_truetype's info points into these bytes instead of copying them, so they must stay
  // unchanged while info is in use.
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  bool ok = false;
  std::unordered_map<uint64_t, std::unique_ptr<GlyphBitmap>> glyphs;  // by code point and pixel size
};

GlyphCache& GlyphCache::Instance() {
  static GlyphCache cache;
  return cache;
}

GlyphCache::FontData* GlyphCache::Font(const FontFace& font) {
  if (&font == lastFace_ && font.index() == lastKey_.second && font.path() == lastKey_.first) return lastData_;
  auto key = std::make_pair(font.path(), font.index());
  FontData* found = nullptr;
  if (auto it = fonts_.find(key); it != fonts_.end()) found = it->second.get();
  else found = Read(font, key);
  lastFace_ = &font;
  lastKey_ = std::move(key);
  lastData_ = found;
  return found;
}

GlyphCache::FontData* GlyphCache::Read(const FontFace& font, const std::pair<std::string, int>& key) {
  auto data = std::make_unique<FontData>();
  std::ifstream in(font.path(), std::ios::binary);
  data->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!data->bytes.empty()) {
    const int offset = stbtt_GetFontOffsetForIndex(data->bytes.data(), font.index());
    data->ok = offset >= 0 && stbtt_InitFont(&data->info, data->bytes.data(), offset) != 0;
  }
  // A font that failed is stored as well, so its file is not read again and the error is logged
  // once per path and index.
  if (!data->ok) Log::Error("font " + font.path() + ": cannot read glyph outlines");
  return fonts_.emplace(key, std::move(data)).first->second.get();
}

const GlyphBitmap* GlyphCache::Get(const FontFace& font, char32_t cp, int pixelSize) {
  if (pixelSize <= 0 || pixelSize > kMaxPixelSize) return nullptr;
  FontData* f = Font(font);
  // The code point fills the high 32 bits and the size the low 32, so 'A' (65) at 16 px is 65 <<
  // 32 | 16 and no two pairs share a key.
  const uint64_t key = static_cast<uint64_t>(cp) << 32 | static_cast<uint32_t>(pixelSize);
  auto it = f->glyphs.find(key);
  if (it != f->glyphs.end()) return it->second.get();
  auto g = std::make_unique<GlyphBitmap>();
  if (f && f->ok) {
    const float scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&f->info, static_cast<int>(cp), scale, scale, &x0, &y0, &x1, &y1);
    g->x0 = x0;
    g->y0 = y0;
    g->width = std::max(0, x1 - x0);
    g->height = std::max(0, y1 - y0);
    // A character without ink, such as a space, has an empty box: it is cached with no pixels.
    if (g->width > 0 && g->height > 0) {
      std::vector<unsigned char> cover(static_cast<size_t>(g->width) * g->height);
      stbtt_MakeCodepointBitmap(&f->info, cover.data(), g->width, g->height, g->width, scale, scale,
                                static_cast<int>(cp));
      g->rgba.resize(cover.size() * 4);
      for (int y = 0; y < g->height; ++y) {
        // stb writes the top row first while rgba starts at the bottom: with height 10, y = 0
        // takes source row 9.
        const unsigned char* src = cover.data() + static_cast<size_t>(g->height - 1 - y) * g->width;
        uint8_t* dst = g->rgba.data() + static_cast<size_t>(y) * g->width * 4;
        for (int x = 0; x < g->width; ++x) {
          dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
          dst[x * 4 + 3] = src[x];
        }
      }
    }
  }
  ++glyphs_;
  return f->glyphs.emplace(key, std::move(g)).first->second.get();
}

}  // namespace engine
