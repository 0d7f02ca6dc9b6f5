#include "engine/render/FlatRenderer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/assets/Texture2D.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Log.h"

namespace engine {
namespace {

inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void Clear(std::vector<uint8_t>& rgba, int width, int height, Rect vp, Color c) {
  const int x0 = std::max(0, static_cast<int>(std::floor(vp.xMin())));
  const int x1 = std::min(width, static_cast<int>(std::ceil(vp.xMax())));
  const int y0 = std::max(0, static_cast<int>(std::floor(vp.yMin())));
  const int y1 = std::min(height, static_cast<int>(std::ceil(vp.yMax())));
  const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  for (int y = y0; y < y1; ++y) {
    uint8_t* row = rgba.data() + static_cast<size_t>(height - 1 - y) * width * 4;
    for (int x = x0; x < x1; ++x) std::copy(px, px + 4, row + x * 4);
  }
}

void DrawQuadInto(const DrawQuad& q, Rect bounds, std::vector<uint8_t>& rgba, int width, int height) {
  const Vec2 p0 = q.p[0];
  const Vec2 e1 = q.p[3] - q.p[0];  // along s (left to right)
  const Vec2 e2 = q.p[1] - q.p[0];  // along t (bottom to top)
  const float det = e1.x * e2.y - e1.y * e2.x;
  if (std::fabs(det) < 1e-8f) return;
  if (q.color.a <= 0.0f) return;
  float minX = p0.x, maxX = p0.x, minY = p0.y, maxY = p0.y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, q.p[i].x);
    maxX = std::max(maxX, q.p[i].x);
    minY = std::min(minY, q.p[i].y);
    maxY = std::max(maxY, q.p[i].y);
  }
  minX = std::max(minX, bounds.xMin());
  minY = std::max(minY, bounds.yMin());
  maxX = std::min(maxX, bounds.xMax());
  maxY = std::min(maxY, bounds.yMax());
  const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
  const int x1 = std::min(width, static_cast<int>(std::ceil(maxX)));
  const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(height, static_cast<int>(std::ceil(maxY)));
  if (x0 >= x1 || y0 >= y1) return;

  const float inv = 1.0f / det;
  const Vec2 du = q.uv[3] - q.uv[0];
  const Vec2 dv = q.uv[1] - q.uv[0];
  const DrawImage& img = q.image;
  const bool textured = img.rgba && img.width > 0 && img.height > 0;
  const float cr = q.color.r, cg = q.color.g, cb = q.color.b, ca = q.color.a;
  for (int y = y0; y < y1; ++y) {
    const float py = y + 0.5f;
    if (py < bounds.yMin() || py >= bounds.yMax()) continue;
    uint8_t* row = rgba.data() + static_cast<size_t>(height - 1 - y) * width * 4;
    for (int x = x0; x < x1; ++x) {
      const float px = x + 0.5f;
      if (px < bounds.xMin() || px >= bounds.xMax()) continue;
      const float dx = px - p0.x, dy = py - p0.y;
      const float s = (dx * e2.y - dy * e2.x) * inv;
      const float t = (e1.x * dy - e1.y * dx) * inv;
      if (s < 0.0f || s >= 1.0f || t < 0.0f || t >= 1.0f) continue;
      float r = cr, g = cg, b = cb, a = ca;
      if (textured) {
        const float u = q.uv[0].x + du.x * s + dv.x * t;
        const float v = q.uv[0].y + du.y * s + dv.y * t;
        const int tx = std::clamp(static_cast<int>(u * img.width), 0, img.width - 1);
        const int ty = std::clamp(static_cast<int>(v * img.height), 0, img.height - 1);
        const uint8_t* texel = img.rgba + (static_cast<size_t>(ty) * img.width + tx) * 4;
        r *= texel[0] * (1.0f / 255.0f);
        g *= texel[1] * (1.0f / 255.0f);
        b *= texel[2] * (1.0f / 255.0f);
        a *= texel[3] * (1.0f / 255.0f);
      }
      if (a <= 0.0f) continue;
      uint8_t* d = row + x * 4;
      const float ia = 1.0f - a;
      d[0] = ToByte(r * a + d[0] * (1.0f / 255.0f) * ia);
      d[1] = ToByte(g * a + d[1] * (1.0f / 255.0f) * ia);
      d[2] = ToByte(b * a + d[2] * (1.0f / 255.0f) * ia);
      d[3] = ToByte(a + d[3] * (1.0f / 255.0f) * ia);
    }
  }
}

Rect Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

}  // namespace

void FlatRenderer::DrawPassInto(const DrawPass& pass, std::vector<uint8_t>& rgba, int width, int height) {
  if (rgba.size() < static_cast<size_t>(width) * height * 4) return;
  const Rect vp = Intersect(pass.viewport, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
  if (pass.clear) Clear(rgba, width, height, vp, pass.clearColor);
  for (const DrawQuad& q : pass.quads) {
    Rect bounds = vp;
    if (q.clip >= 0 && q.clip < static_cast<int>(pass.clips.size())) bounds = Intersect(bounds, pass.clips[q.clip]);
    if (bounds.width <= 0 || bounds.height <= 0) continue;
    DrawQuadInto(q, bounds, rgba, width, height);
  }
}

void FlatRenderer::Render(const DrawList& list) {
  ++frames_;
  if (width_ != list.screenWidth || height_ != list.screenHeight) {
    width_ = std::max(0, list.screenWidth);
    height_ = std::max(0, list.screenHeight);
    screen_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  }
  for (const DrawPass& pass : list.passes) {
    if (pass.target) {
      DrawPassInto(pass, pass.target->pixels(), pass.target->width(), pass.target->height());
    } else {
      DrawPassInto(pass, screen_, width_, height_);
    }
  }
}

Color FlatRenderer::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const uint8_t* p = screen_.data() + (static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4;
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int width, int height) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    Log::Error("PNG " + path.string() + ": no picture to write");
    return false;
  }
  Texture2D tex(width, height);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rgba.data() + static_cast<size_t>(height - 1 - y) * width * 4;
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = row + x * 4;
      tex.SetPixel(x, y, Color::FromBytes(p[0], p[1], p[2], p[3]));
    }
  }
  const std::vector<uint8_t> png = tex.EncodeToPNG();
  if (png.empty()) {
    Log::Error("PNG " + path.string() + ": encoding failed");
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    Log::Error("PNG " + path.string() + ": cannot open the file for writing");
    return false;
  }
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

}  // namespace engine
