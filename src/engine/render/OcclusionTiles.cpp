#include "engine/render/OcclusionTiles.h"

namespace engine {

OcclusionTiles::OcclusionTiles(Rect area) {
  if (!(area.width > 0) || !(area.height > 0)) return;
  ax0_ = std::max(0, static_cast<int>(std::floor(area.xMin())));
  ay0_ = std::max(0, static_cast<int>(std::floor(area.yMin())));
  ax1_ = std::max(ax0_, static_cast<int>(std::ceil(area.xMax())));
  ay1_ = std::max(ay0_, static_cast<int>(std::ceil(area.yMax())));
  col0_ = ax0_ / kTile;
  row0_ = ay0_ / kTile;
  cols_ = (ax1_ + kTile - 1) / kTile - col0_;
  rows_ = (ay1_ + kTile - 1) / kTile - row0_;
  if (cols_ <= 0 || rows_ <= 0) {
    cols_ = rows_ = 0;
    return;
  }
  top_.assign(static_cast<size_t>(cols_) * rows_, 0);
}

void OcclusionTiles::Cover(size_t index, int x0, int y0, int x1, int y1) {
  if (cols_ == 0 || x0 >= x1 || y0 >= y1) return;
  // A tile is covered when its pixels inside the area are; past the area's
  // edges nothing is drawn, so a cover reaching an edge reaches beyond it.
  const int c0 = x0 <= ax0_ ? 0 : (x0 + kTile - 1) / kTile - col0_;
  const int c1 = x1 >= ax1_ ? cols_ : x1 / kTile - col0_;
  const int r0 = y0 <= ay0_ ? 0 : (y0 + kTile - 1) / kTile - row0_;
  const int r1 = y1 >= ay1_ ? rows_ : y1 / kTile - row0_;
  if (c0 >= c1 || r0 >= r1) return;
  for (int r = std::max(0, r0); r < std::min(rows_, r1); ++r)
    for (int c = std::max(0, c0); c < std::min(cols_, c1); ++c) top_[static_cast<size_t>(r) * cols_ + c] = index + 1;
  any_ = true;
}

}  // namespace engine
