#pragma once
// Where a pass's quads are hidden by later ones: the drawn area cut into square
// tiles, each remembering the last quad that writes every pixel of it with an
// opaque colour. A quad drawn before that one cannot show in the tile (what it
// wrote there is written over whatever it was), so it is drawn only in the
// tiles where it may show.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class OcclusionTiles {
 public:
  static constexpr int kTile = 16;  // pixels a side

  // `area`: the pixels the pass may touch, already cut to the buffer.
  explicit OcclusionTiles(Rect area);

  // Quad `index` writes an opaque colour at every pixel of [x0, x1) x [y0, y1).
  void Cover(size_t index, int x0, int y0, int x1, int y1);

  // Calls fn(part) for parts of `bounds` that together hold every pixel centre
  // of it where quad `index` may show (the whole of `bounds` when it is hidden nowhere).
  template <class F>
  void ForVisible(size_t index, Rect bounds, F&& fn) const;
  // The same for what is drawn before every quad (the pass's clear).
  template <class F>
  void ForUncovered(Rect bounds, F&& fn) const {
    ForVisible(kBeforeAll, bounds, std::forward<F>(fn));
  }

 private:
  // As an index: before quad 0 (index + 1 wraps to 0, so any cover hides it).
  static constexpr size_t kBeforeAll = static_cast<size_t>(-1);
  bool Hidden(size_t index, int col, int row) const { return top_[static_cast<size_t>(row) * cols_ + col] > index + 1; }

  int ax0_ = 0, ay0_ = 0, ax1_ = 0, ay1_ = 0;  // the area's pixels
  int col0_ = 0, row0_ = 0, cols_ = 0, rows_ = 0;
  bool any_ = false;
  std::vector<size_t> top_;  // per tile: 1 + the last covering quad, 0 for none
};

template <class F>
void OcclusionTiles::ForVisible(size_t index, Rect bounds, F&& fn) const {
  if (!any_ || !(bounds.width > 0) || !(bounds.height > 0)) {
    fn(bounds);
    return;
  }
  const auto clampCol = [&](float v) { return std::clamp(static_cast<int>(std::floor(v / kTile)) - col0_, 0, cols_ - 1); };
  const auto clampRow = [&](float v) { return std::clamp(static_cast<int>(std::floor(v / kTile)) - row0_, 0, rows_ - 1); };
  if (!std::isfinite(bounds.xMin()) || !std::isfinite(bounds.xMax()) || !std::isfinite(bounds.yMin()) ||
      !std::isfinite(bounds.yMax())) {
    fn(bounds);
    return;
  }
  const int c0 = clampCol(bounds.xMin()), c1 = clampCol(bounds.xMax());
  const int r0 = clampRow(bounds.yMin()), r1 = clampRow(bounds.yMax());
  bool hidden = false;
  for (int r = r0; r <= r1 && !hidden; ++r)
    for (int c = c0; c <= c1 && !hidden; ++c) hidden = Hidden(index, c, r);
  if (!hidden) {
    fn(bounds);
    return;
  }
  // Row by row of tiles, the runs of tiles where it may show. The first and
  // last row and column reach to the bounds' own edges.
  for (int r = r0; r <= r1; ++r) {
    const float y0 = r == r0 ? bounds.yMin() : static_cast<float>((row0_ + r) * kTile);
    const float y1 = r == r1 ? bounds.yMax() : static_cast<float>((row0_ + r + 1) * kTile);
    for (int c = c0; c <= c1;) {
      if (Hidden(index, c, r)) {
        ++c;
        continue;
      }
      const int start = c;
      while (c <= c1 && !Hidden(index, c, r)) ++c;
      const float x0 = start == c0 ? bounds.xMin() : static_cast<float>((col0_ + start) * kTile);
      const float x1 = c - 1 == c1 ? bounds.xMax() : static_cast<float>((col0_ + c) * kTile);
      if (x1 > x0 && y1 > y0) fn(Rect::MinMax(x0, y0, x1, y1));
    }
  }
}

}  // namespace engine
