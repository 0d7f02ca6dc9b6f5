/*
 * Reads font files with stb_truetype and answers metric queries from them. Load keeps one shared
 * face per path and index behind a mutex; the pixel methods multiply font units by Scale. HasGlyph
 * and AdvanceUnits fill per-face caches without that lock, so they must stay on one thread.
 */
#include "engine/ui/FontFace.h"

#include <stb/stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <utility>

#include "engine/ui/UiLog.h"

namespace engine {

struct FontFace::Impl {
  // stb keeps a pointer into these bytes, so they must outlive info and stay unmodified.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  mutable std::unordered_map<char32_t, int> glyphs;  // code point -> glyph index
};

// Defined here because unique_ptr needs the complete Impl to delete it.
FontFace::~FontFace() = default;

const char* FontFace::DefaultPath() { return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"; }

namespace {
std::mutex& CacheMutex() {
  static std::mutex m;
  return m;
}
// Entries are not removed, so a loaded face lives until the process ends.
std::map<std::pair<std::string, int>, std::shared_ptr<const FontFace>>& Cache() {
  static std::map<std::pair<std::string, int>, std::shared_ptr<const FontFace>> cache;
  return cache;
}
}  // namespace

std::shared_ptr<const FontFace> FontFace::Load(const std::string& path, int index) {
  std::lock_guard lock(CacheMutex());
  auto key = std::make_pair(path, index);
  // A null entry is a hit too: a failed load is neither retried nor logged again.
  if (auto it = Cache().find(key); it != Cache().end()) return it->second;

  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ui::LogError("font file not found: " + path);
    Cache()[key] = nullptr;
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = impl->data.size() >= 12 ? stbtt_GetFontOffsetForIndex(impl->data.data(), index) : -1;
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
    ui::LogError("not a usable font: " + path + " #" + std::to_string(index));
    Cache()[key] = nullptr;
    return nullptr;
  }
  // The constructor is private, so make_shared cannot be used.
  std::shared_ptr<FontFace> face(new FontFace());
  face->path_ = path;
  face->index_ = index;
  const float emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
  // For a 2048-unit em the scale is 1/2048; rounding its inverse restores 2048.
  face->unitsPerEm_ = emScale > 0 ? static_cast<int>(std::lround(1.0f / emScale)) : 1000;
  stbtt_GetFontVMetrics(&impl->info, &face->ascent_, &face->descent_, &face->lineGap_);
  face->impl_ = std::move(impl);
  Cache()[key] = face;
  return face;
}

std::shared_ptr<const FontFace> FontFace::Default() { return Load(DefaultPath(), 0); }

bool FontFace::HasGlyph(char32_t cp) const {
  auto it = impl_->glyphs.find(cp);
  if (it == impl_->glyphs.end())
    it = impl_->glyphs.emplace(cp, stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp))).first;
  // Index 0 is the missing glyph.
  return it->second != 0;
}

int FontFace::AdvanceUnits(char32_t cp) const {
  if (auto it = advances_.find(cp); it != advances_.end()) return it->second;
  int advance = 0;
  if (HasGlyph(cp)) {
    int lsb = 0;
    // HasGlyph has just stored this entry, so the lookup cannot insert a false 0.
    stbtt_GetGlyphHMetrics(&impl_->info, impl_->glyphs[cp], &advance, &lsb);
  }
  advances_.emplace(cp, advance);
  return advance;
}

float FontFace::Scale(float size) const { return size / static_cast<float>(unitsPerEm_); }
float FontFace::Advance(char32_t cp, float size) const { return AdvanceUnits(cp) * Scale(size); }
float FontFace::Ascent(float size) const { return ascent_ * Scale(size); }
float FontFace::Descent(float size) const { return descent_ * Scale(size); }
float FontFace::LineGap(float size) const { return lineGap_ * Scale(size); }
// Descent is negative, so subtracting it adds: 1900, -500 and 100 give 2500 units.
float FontFace::LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * Scale(size); }

}  // namespace engine
