#pragma once
// What a screenshot of a level must show: the map drawn everywhere (no
// transparent pixel), several things told apart by colour (at least four
// colours each covering 0.5 % of the picture) and no colour taking the picture
// over (none covering 80 %).

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"

namespace mirvex::test {

// Empty when the picture shows a level; else what is wrong with it.
inline std::string LevelPictureFaults(const engine::Texture2D& t, size_t minColours = 4) {
  const auto& px = t.pixels();
  const size_t n = px.size() / 4;
  if (n == 0) return "an empty picture";
  size_t transparent = 0;
  std::map<uint32_t, size_t> colours;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* p = &px[i * 4];
    if (p[3] != 255) ++transparent;
    ++colours[(uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]];
  }
  size_t common = 0, largest = 0;
  for (const auto& [c, count] : colours) {
    if (count * 200 >= n) ++common;
    largest = std::max(largest, count);
  }
  std::ostringstream why;
  if (transparent) why << transparent << " pixels are not opaque; ";
  if (common < minColours) why << "only " << common << " colours cover 0.5 % each; ";
  if (largest * 5 >= n * 4) why << "one colour covers " << (100.0 * largest / n) << " %; ";
  return why.str();
}

// The share of the picture (0..1) not in its `top` commonest colours: the
// characters and things on the map, beside the background, ground and walls.
inline double ShareBesideCommonest(const engine::Texture2D& t, size_t top) {
  const auto& px = t.pixels();
  const size_t n = px.size() / 4;
  if (n == 0) return 0;
  std::map<uint32_t, size_t> colours;
  for (size_t i = 0; i < n; ++i)
    ++colours[(uint32_t(px[i * 4]) << 16) | (uint32_t(px[i * 4 + 1]) << 8) | px[i * 4 + 2]];
  std::vector<size_t> counts;
  for (const auto& [c, count] : colours) counts.push_back(count);
  std::sort(counts.rbegin(), counts.rend());
  size_t rest = 0;
  for (size_t i = top; i < counts.size(); ++i) rest += counts[i];
  return static_cast<double>(rest) / static_cast<double>(n);
}

// How many pixels of two pictures of one size differ.
inline size_t DifferentPixels(const engine::Texture2D& a, const engine::Texture2D& b) {
  if (a.pixels().size() != b.pixels().size()) return a.pixels().size() / 4;
  size_t d = 0;
  for (size_t i = 0; i + 3 < a.pixels().size(); i += 4)
    d += a.pixels()[i] != b.pixels()[i] || a.pixels()[i + 1] != b.pixels()[i + 1] ||
         a.pixels()[i + 2] != b.pixels()[i + 2];
  return d;
}

// How many pixels of two pictures of one size differ inside a rectangle of
// pixels (x, y from the lower left, as the pictures' rows), cut to the pictures.
inline size_t DifferentPixels(const engine::Texture2D& a, const engine::Texture2D& b, engine::Rect r) {
  if (a.width() != b.width() || a.height() != b.height()) return 0;
  const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
  const int x1 = std::min(a.width(), static_cast<int>(r.xMax())), y1 = std::min(a.height(), static_cast<int>(r.yMax()));
  size_t d = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(a.width()) + static_cast<size_t>(x)) * 4;
      d += a.pixels()[i] != b.pixels()[i] || a.pixels()[i + 1] != b.pixels()[i + 1] || a.pixels()[i + 2] != b.pixels()[i + 2];
    }
  return d;
}

}  // namespace mirvex::test
