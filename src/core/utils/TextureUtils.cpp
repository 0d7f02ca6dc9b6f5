/*
 * Blends pictures pixel by pixel and measures opaque bounds. Both blends walk the same cropped
 * rectangle through BlendPixel and mark the background changed once, after the last pixel; the
 * routine form also gives up the frame between batches. The measuring method scans rows first,
 * then columns within the rows found, and stops each scan at the first hit.
 */
#include "core/utils/TextureUtils.h"

#include <algorithm>

#include "engine/assets/Texture2D.h"

namespace Client {

namespace {

// One pixel of the walk: the background pixel blended with the front's.
void BlendPixel(engine::Texture2D& background, const engine::Texture2D& front, int x, int y, int startX, int startY) {
  const engine::Color b = background.GetPixel(x, y);
  const engine::Color f = front.GetPixel(x - startX, y - startY);
  // The clamp keeps the result between the two pixels even for an alpha outside 0 to 1.
  const float t = std::clamp(f.a, 0.0f, 1.0f);
  // Alpha is mixed like the colours: background 1 under front 0.5 gives 1 + (0.5 - 1) * 0.5 =
  // 0.75.
  background.SetPixel(x, y, {b.r + (f.r - b.r) * t, b.g + (f.g - b.g) * t, b.b + (f.b - b.b) * t,
                             b.a + (f.a - b.a) * t});
}

// Row y has an opaque pixel in columns [fromX, toX], walked in either direction.
bool OpaqueRow(const engine::Texture2D& t, int y, int fromX, int toX, float minAlpha) {
  const int step = fromX <= toX ? 1 : -1;
  for (int x = fromX; step > 0 ? x <= toX : x >= toX; x += step)
    if (t.GetPixel(x, y).a > minAlpha) return true;
  return false;
}

bool OpaqueColumn(const engine::Texture2D& t, int x, int fromY, int toY, float minAlpha) {
  const int step = fromY <= toY ? 1 : -1;
  for (int y = fromY; step > 0 ? y <= toY : y >= toY; y += step)
    if (t.GetPixel(x, y).a > minAlpha) return true;
  return false;
}

}  // namespace

engine::Texture2D& TextureUtils::Combine(engine::Texture2D& background, const engine::Texture2D& front, int startX,
                                         int startY) {
  // A negative start crops the front: with startX -2 the walk begins at x = 0 and reads front
  // column 2.
  for (int x = std::max(startX, 0); x < background.width() && x <= startX + front.width(); ++x)
    for (int y = std::max(startY, 0); y < background.height() && y <= startY + front.height(); ++y)
      BlendPixel(background, front, x, y, startX, startY);
  background.MarkPixelsChanged();
  return background;
}

engine::Routine TextureUtils::SyncCombine(engine::Texture2D* background, const engine::Texture2D* front, int startX,
                                          int startY, int frameLoopCount) {
  if (!background || !front) co_return;
  // At least 1, since the modulo below must not divide by zero.
  const int perFrame = std::max(frameLoopCount, 1);
  int loopCount = 0;
  for (int x = std::max(startX, 0); x < background->width() && x <= startX + front->width(); ++x) {
    for (int y = std::max(startY, 0); y < background->height() && y <= startY + front->height(); ++y) {
      BlendPixel(*background, *front, x, y, startX, startY);
      // The count runs on across columns: with perFrame 100, a walk of 250 pixels pauses after 100
      // and 200.
      if (++loopCount % perFrame == 0) co_await engine::NextFrame();
    }
  }
  // Reached only when the walk completes; a routine stopped earlier leaves its written pixels
  // unmarked.
  background->MarkPixelsChanged();
}

// A picture with no pixel above minAlpha gives (0, 0), as all four bounds keep their initial 0.
engine::Vec2 TextureUtils::GetOpacitySize(const engine::Texture2D& texture, float minAlpha) {
  const int width = texture.width(), height = texture.height();
  int top = 0, bottom = 0, left = 0, right = 0;
  for (int y = 0; y < height; ++y)
    if (OpaqueRow(texture, y, 0, width - 1, minAlpha)) {
      top = y;
      break;
    }
  // Starts at height, where the read repeats the edge row: a fully opaque 4 by 4 picture gives top
  // 0, bottom 4 and so a span of 4.
  for (int y = height; y >= 0; --y)
    if (OpaqueRow(texture, y, width, 0, minAlpha)) {
      bottom = y;
      break;
    }
  for (int x = 0; x < width; ++x)
    if (OpaqueColumn(texture, x, top, bottom - 1, minAlpha)) {
      left = x;
      break;
    }
  for (int x = width; x >= 0; --x)
    if (OpaqueColumn(texture, x, bottom, top, minAlpha)) {
      right = x;
      break;
    }
  return {static_cast<float>(right - left), static_cast<float>(bottom - top)};
}

}  // namespace Client
