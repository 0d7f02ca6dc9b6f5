#pragma once
// Glyph metrics read from a TrueType/OpenType font file (TTC collections
// included). Metrics are in pixels for a given font size, where the size is
// the em height. Faces are read once and cached by path and index.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFace {
 public:
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The face at `index` of the file; null (and an error logged) when the file
  // is missing or not a font. Cached: the same path and index give the same face.
  static std::shared_ptr<const FontFace> Load(const std::string& path, int index = 0);
  // The default UI face (a CJK-capable font installed with the system); null
  // when it is not installed.
  static std::shared_ptr<const FontFace> Default();
  // Path of the default face's file.
  static const char* DefaultPath();

  bool HasGlyph(char32_t cp) const;
  // Horizontal advance of one character at `size`; 0 for characters without a glyph.
  float Advance(char32_t cp, float size) const;
  // Advance in font units (0 without a glyph).
  int AdvanceUnits(char32_t cp) const;
  float Scale(float size) const;  // pixels per font unit
  float Ascent(float size) const;
  float Descent(float size) const;  // negative: below the baseline
  float LineGap(float size) const;
  // Distance between two baselines: ascent - descent + line gap.
  float LineHeight(float size) const;
  const std::string& path() const { return path_; }
  int index() const { return index_; }

 private:
  struct Impl;
  FontFace() = default;
  std::string path_;
  int index_ = 0;
  std::unique_ptr<Impl> impl_;
  int unitsPerEm_ = 1000;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
  mutable std::unordered_map<char32_t, int> advances_;  // cache; main thread only
};

}  // namespace engine
