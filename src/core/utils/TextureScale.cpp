/*
 * Reads the picture into a shared colour array, fills a second array with the resized rows on one
 * or more threads, then writes that array back into the picture. The two public entry points
 * differ only in the flag that picks the ratios and the row function. The row functions take
 * sizes, ratios and arrays from static fields, so these must be set before a thread starts. Slices
 * write separate rows and only read the source, so the arrays need no lock between them.
 */
#include "core/utils/TextureScale.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>

#include "base/LogManager.h"
#include "engine/assets/Texture2D.h"
#include "engine/device/SystemInfo.h"

namespace Client {

namespace {

// Held for a whole resize: the shared arrays serve one resize at a time.
std::mutex& ResizeLock() {
  static std::mutex m;
  return m;
}

engine::Color Lerp(const engine::Color& a, const engine::Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Row by row, four bytes a pixel: in a picture 4 wide, pixel (1, 2) is index 9 and bytes 36 to 39.
// The row functions rely on this y * width + x order.
std::vector<engine::Color> ReadColors(const engine::Texture2D& tex) {
  std::vector<engine::Color> colors(static_cast<size_t>(tex.width()) * tex.height());
  const std::vector<uint8_t>& px = tex.pixels();
  for (size_t i = 0; i < colors.size(); ++i)
    colors[i] = engine::Color::FromBytes(px[i * 4], px[i * 4 + 1], px[i * 4 + 2], px[i * 4 + 3]);
  return colors;
}

}  // namespace

bool TextureScale::Bilinear(engine::Texture2D& tex, int newWidth, int newHeight) {
  return ThreadedScale(tex, newWidth, newHeight, true);
}

bool TextureScale::Point(engine::Texture2D& tex, int newWidth, int newHeight) {
  return ThreadedScale(tex, newWidth, newHeight, false);
}

bool TextureScale::ThreadedScale(engine::Texture2D& tex, int newWidth, int newHeight, bool useBilinear) {
  const int width = tex.width(), height = tex.height();
  // Bilinear sampling reads the next column and the next row as well, so one pixel is not enough.
  const int minSource = useBilinear ? 2 : 1;
  if (newWidth <= 0 || newHeight <= 0 || width < minSource || height < minSource) {
    LogManager::LogError("TextureScale: cannot resize a " + std::to_string(width) + "x" + std::to_string(height) +
                         " picture to " + std::to_string(newWidth) + "x" + std::to_string(newHeight) +
                         (useBilinear ? " bilinearly" : ""));
    return false;
  }
  std::lock_guard<std::mutex> resize(ResizeLock());
  texColors = ReadColors(tex);
  newColors.assign(static_cast<size_t>(newWidth) * newHeight, engine::Color::clear());
  if (useBilinear) {
    // This equals (width - 1) / newWidth. From 4 to 8 columns the ratio is 0.375, so column 7
    // samples at 2.625 and blends source columns 2 and 3.
    ratioX = 1.0f / (static_cast<float>(newWidth) / static_cast<float>(width - 1));
    ratioY = 1.0f / (static_cast<float>(newHeight) / static_cast<float>(height - 1));
  } else {
    ratioX = static_cast<float>(width) / static_cast<float>(newWidth);
    ratioY = static_cast<float>(height) / static_cast<float>(newHeight);
  }
  w = width;
  w2 = newWidth;
  // No more slices than rows, so each slice has at least one; the lower bound of 1 keeps the
  // division below valid.
  const int cores = std::max(1, std::min(engine::SystemInfo::processorCount(), newHeight));
  {
    std::lock_guard<std::mutex> lock(mutex);
    finishCount = 0;
  }
  s_LastSlices = cores;
  auto work = useBilinear ? &TextureScale::BilinearScale : &TextureScale::PointScale;
  if (cores == 1) {
    work(ThreadData{0, newHeight});
  } else {
    const int slice = newHeight / cores;
    std::vector<std::thread> workers;
    workers.reserve(static_cast<size_t>(cores - 1));
    // Ten rows on four cores give a slice of 2: the workers take [0, 2), [2, 4) and [4, 6), and
    // the caller takes [6, 10) with the remainder.
    for (int i = 0; i < cores - 1; ++i) workers.emplace_back(work, ThreadData{slice * i, slice * (i + 1)});
    work(ThreadData{slice * (cores - 1), newHeight});
    // newColors is complete only after every join; the copy back must stay below this.
    for (std::thread& t : workers) t.join();
  }

  tex.Resize(newWidth, newHeight);
  for (int y = 0; y < newHeight; ++y)
    for (int x = 0; x < newWidth; ++x) tex.SetPixel(x, y, newColors[static_cast<size_t>(y) * newWidth + x]);
  tex.MarkPixelsChanged();
  texColors.clear();
  newColors.clear();
  return true;
}

void TextureScale::BilinearScale(ThreadData data) {
  for (int y = data.start; y < data.end; ++y) {
    const int yFloor = static_cast<int>(std::floor(static_cast<float>(y) * ratioY));
    const size_t y1 = static_cast<size_t>(yFloor) * w;
    const size_t y2 = static_cast<size_t>(yFloor + 1) * w;
    const size_t yw = static_cast<size_t>(y) * w2;
    const float yLerp = static_cast<float>(y) * ratioY - static_cast<float>(yFloor);
    for (int x = 0; x < w2; ++x) {
      const int xFloor = static_cast<int>(std::floor(static_cast<float>(x) * ratioX));
      const float xLerp = static_cast<float>(x) * ratioX - static_cast<float>(xFloor);
      newColors[yw + x] = Lerp(Lerp(texColors[y1 + xFloor], texColors[y1 + xFloor + 1], xLerp),
                               Lerp(texColors[y2 + xFloor], texColors[y2 + xFloor + 1], xLerp), yLerp);
    }
  }
  FinishSlice();
}

void TextureScale::PointScale(ThreadData data) {
  for (int y = data.start; y < data.end; ++y) {
    // The source row is cut to a whole number before it is multiplied by the width. With ratioY
    // 1.5, y 1 and w 4 the row starts at 4; uncut it would be 6, two columns in.
    const float thisY = static_cast<float>(static_cast<int>(ratioY * static_cast<float>(y)) * w);
    const size_t yw = static_cast<size_t>(y) * w2;
    for (int x = 0; x < w2; ++x) {
      // Float rounding on very large pictures must not step past the last pixel.
      const size_t from = std::min(static_cast<size_t>(thisY + ratioX * static_cast<float>(x)), texColors.size() - 1);
      newColors[yw + x] = texColors[from];
    }
  }
  FinishSlice();
}

void TextureScale::FinishSlice() {
  std::lock_guard<std::mutex> lock(mutex);
  ++finishCount;
}

}  // namespace Client
