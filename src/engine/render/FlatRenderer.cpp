#include "engine/render/FlatRenderer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/assets/Texture2D.h"
#include "engine/render/Graphics.h"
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

// Source-over of an 8-bit colour with coverage a (0..255).
inline void Blend(uint8_t* d, int r, int g, int b, int a) {
  const int ia = 255 - a;
  d[0] = static_cast<uint8_t>((r * a + d[0] * ia + 127) / 255);
  d[1] = static_cast<uint8_t>((g * a + d[1] * ia + 127) / 255);
  d[2] = static_cast<uint8_t>((b * a + d[2] * ia + 127) / 255);
  d[3] = static_cast<uint8_t>(a + (d[3] * ia + 127) / 255);
}

// Whether a point of the quad's unit square lies in its radial fill.
inline bool InSweep(const DrawQuad& q, float s, float t) {
  constexpr float kTwoPi = 6.28318530718f;
  const float a = std::atan2(t - q.fillCenter.y, s - q.fillCenter.x);
  float rel = q.fillSweep >= 0 ? a - q.fillStart : q.fillStart - a;
  rel = std::fmod(rel, kTwoPi);
  if (rel < 0) rel += kTwoPi;
  return rel <= std::fabs(q.fillSweep) + 1e-4f;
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
  const int R = ToByte(q.color.r), G = ToByte(q.color.g), B = ToByte(q.color.b), A = ToByte(q.color.a);
  const uint8_t solid[4] = {static_cast<uint8_t>(R), static_cast<uint8_t>(G), static_cast<uint8_t>(B), 255};
  // s and t are linear in the pixel centre: s = (dx * e2.y - dy * e2.x) / det, t = (e1.x * dy - e1.y * dx) / det.
  const float dsdx = e2.y * inv, dtdx = -e1.y * inv;
  const float cx0 = std::max(static_cast<float>(x0), std::ceil(bounds.xMin() - 0.5f));
  const float cx1 = std::min(static_cast<float>(x1), std::ceil(bounds.xMax() - 0.5f));
  for (int y = y0; y < y1; ++y) {
    const float py = y + 0.5f;
    if (py < bounds.yMin() || py >= bounds.yMax()) continue;
    const float dy = py - p0.y;
    // Value of s and t at the pixel centre of column 0.
    const float s0 = ((0.5f - p0.x) * e2.y - dy * e2.x) * inv;
    const float t0 = (e1.x * dy - e1.y * (0.5f - p0.x)) * inv;
    float lo = cx0, hi = cx1;  // columns [lo, hi)
    auto limit = [&](float f0, float df) {
      if (std::fabs(df) < 1e-12f) {
        if (f0 < 0.0f || f0 >= 1.0f) hi = lo;
        return;
      }
      float a = (0.0f - f0) / df, b = (1.0f - f0) / df;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, std::ceil(a - 1e-4f));
      hi = std::min(hi, std::ceil(b - 1e-4f));
    };
    limit(s0, dsdx);
    limit(t0, dtdx);
    const int xa = static_cast<int>(lo), xb = static_cast<int>(hi);
    if (xa >= xb) continue;
    uint8_t* d = rgba.data() + (static_cast<size_t>(height - 1 - y) * width + xa) * 4;
    if (!textured) {
      if (q.radial) {
        for (int x = xa; x < xb; ++x, d += 4)
          if (InSweep(q, s0 + dsdx * x, t0 + dtdx * x)) Blend(d, R, G, B, A);
        continue;
      }
      if (A >= 255) {
        for (int x = xa; x < xb; ++x, d += 4) std::copy(solid, solid + 4, d);
      } else {
        for (int x = xa; x < xb; ++x, d += 4) Blend(d, R, G, B, A);
      }
      continue;
    }
    // Texture coordinates are linear along the row too.
    const float su = q.uv[0].x + du.x * s0 + dv.x * t0, sv = q.uv[0].y + du.y * s0 + dv.y * t0;
    const float dudx = du.x * dsdx + dv.x * dtdx, dvdx = du.y * dsdx + dv.y * dtdx;
    for (int x = xa; x < xb; ++x, d += 4) {
      if (q.radial && !InSweep(q, s0 + dsdx * x, t0 + dtdx * x)) continue;
      const float u = su + dudx * x, v = sv + dvdx * x;
      const int tx = std::clamp(static_cast<int>(u * img.width), 0, img.width - 1);
      const int ty = std::clamp(static_cast<int>(v * img.height), 0, img.height - 1);
      const uint8_t* texel = img.rgba + (static_cast<size_t>(ty) * img.width + tx) * 4;
      const int ta = (texel[3] * A + 127) / 255;
      if (ta <= 0) continue;
      const int tr = (texel[0] * R + 127) / 255, tg = (texel[1] * G + 127) / 255, tb = (texel[2] * B + 127) / 255;
      if (ta >= 255) {
        d[0] = static_cast<uint8_t>(tr);
        d[1] = static_cast<uint8_t>(tg);
        d[2] = static_cast<uint8_t>(tb);
        d[3] = 255;
      } else {
        Blend(d, tr, tg, tb, ta);
      }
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
  if (eager_) {
    RenderScreen(list);
    return;
  }
  for (const DrawPass& pass : list.passes)
    if (pass.target) DrawPassInto(pass, pass.target->pixels(), pass.target->width(), pass.target->height());
  stale_ = true;
}

void FlatRenderer::RenderScreen(const DrawList& list) {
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
  stale_ = false;
}

Color FlatRenderer::PixelAt(int x, int y) {
  Graphics::RefreshScreen();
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
