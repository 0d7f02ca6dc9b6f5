#include "engine/render/FlatRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <thread>
#include <unordered_map>

#include "engine/assets/Texture2D.h"
#include "engine/render/BandWorkers.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRaster.h"
#include "engine/render/OcclusionTiles.h"
#include "engine/render/PixelSpan.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Log.h"

namespace engine {
namespace {

inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

inline Rect Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

Rect Union(Rect a, Rect b) {
  if (a.width <= 0 || a.height <= 0) return b;
  if (b.width <= 0 || b.height <= 0) return a;
  return Rect::MinMax(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()), std::max(a.xMax(), b.xMax()),
                      std::max(a.yMax(), b.yMax()));
}

// The pixels [x0, x1) x [y0, y1) a rectangle touches in a buffer.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  PixelBox(Rect r, int width, int height)
      : x0(std::max(0, static_cast<int>(std::floor(r.xMin())))),
        y0(std::max(0, static_cast<int>(std::floor(r.yMin())))),
        x1(std::min(width, static_cast<int>(std::ceil(r.xMax())))),
        y1(std::min(height, static_cast<int>(std::ceil(r.yMax())))) {}
  PixelBox(int ax0, int ay0, int ax1, int ay1) : x0(ax0), y0(ay0), x1(ax1), y1(ay1) {}
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

void Clear(std::vector<uint8_t>& rgba, int width, int height, PixelBox box, Color c) {
  const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  if (box.empty()) return;
  for (int y = box.y0; y < box.y1; ++y)
    pixels::Fill(rgba.data() + (static_cast<size_t>(height - 1 - y) * width + box.x0) * 4, box.x1 - box.x0, px);
}

void Clear(std::vector<uint8_t>& rgba, int width, int height, Rect vp, Color c) {
  Clear(rgba, width, height, PixelBox(vp, width, height), c);
}

// The pixels of `area` outside `keep` set to a colour.
void ClearAround(std::vector<uint8_t>& rgba, int width, int height, Rect area, Rect keep, Color c) {
  const PixelBox a(area, width, height);
  const PixelBox k = keep.width > 0 && keep.height > 0 ? PixelBox(keep, width, height) : PixelBox(0, 0, 0, 0);
  if (k.empty() || a.empty()) {
    Clear(rgba, width, height, a, c);
    return;
  }
  const int y0 = std::clamp(k.y0, a.y0, a.y1), y1 = std::clamp(k.y1, y0, a.y1);
  const int x0 = std::clamp(k.x0, a.x0, a.x1), x1 = std::clamp(k.x1, x0, a.x1);
  Clear(rgba, width, height, PixelBox(a.x0, a.y0, a.x1, y0), c);  // below
  Clear(rgba, width, height, PixelBox(a.x0, y1, a.x1, a.y1), c);  // above
  Clear(rgba, width, height, PixelBox(a.x0, y0, x0, y1), c);      // left
  Clear(rgba, width, height, PixelBox(x1, y0, a.x1, y1), c);      // right
}

using pixels::Blend;

// Whether a point of the quad's unit square lies in its radial fill.
inline bool InSweep(const DrawQuad& q, float s, float t) {
  constexpr float kTwoPi = 6.28318530718f;
  const float a = std::atan2(t - q.fillCenter.y, s - q.fillCenter.x);
  float rel = q.fillSweep >= 0 ? a - q.fillStart : q.fillStart - a;
  rel = std::fmod(rel, kTwoPi);
  if (rel < 0) rel += kTwoPi;
  return rel <= std::fabs(q.fillSweep) + 1e-4f;
}

// A point's place (s along the bottom edge, t along the left edge) in a parallelogram.
struct Frame {
  Vec2 p0, e1, e2;
  float inv = 0;
  explicit Frame(const Vec2 p[4]) : p0(p[0]), e1(p[3] - p[0]), e2(p[1] - p[0]) {
    const float det = e1.x * e2.y - e1.y * e2.x;
    inv = std::fabs(det) < 1e-8f ? 0.0f : 1.0f / det;
  }
  bool At(float x, float y, float& s, float& t) const {
    if (inv == 0) return false;
    const float dx = x - p0.x, dy = y - p0.y;
    s = (dx * e2.y - dy * e2.x) * inv;
    t = (e1.x * dy - e1.y * dx) * inv;
    return true;
  }
};

// Inside a rectangle of (w, h) whose corners are rounded by r (the left ones square when asked).
inline bool InRounded(Vec2 p, const Vec4& shape) {
  const float w = shape.x, h = shape.y;
  const float r = std::min({shape.w, w * 0.5f, h * 0.5f});
  if (p.x < 0 || p.y < 0 || p.x > w || p.y > h) return false;
  if (r <= 0) return true;
  if (shape.z >= 0.5f && p.x < r) return true;
  const float cx = std::clamp(p.x, r, w - r), cy = std::clamp(p.y, r, h - r);
  const float dx = p.x - cx, dy = p.y - cy;
  return dx * dx + dy * dy <= r * r;
}

inline const uint8_t* Texel(const DrawImage& img, float u, float v) {
  const int tx = std::clamp(static_cast<int>(u * img.width), 0, img.width - 1);
  const int ty = std::clamp(static_cast<int>(v * img.height), 0, img.height - 1);
  return img.rgba + (static_cast<size_t>(ty) * img.width + tx) * 4;
}

bool InShape(const ClipShape& c, float x, float y) {
  float s = 0, t = 0;
  if (!Frame(c.p).At(x, y, s, t) || s < 0 || t < 0 || s >= 1 || t >= 1) return false;
  if (c.effect.shader == QuadShader::Rounded) {
    const Vec2 local{s * c.effect.params.x, t * c.effect.params.y};
    if (!InRounded(local, c.effect.params)) return false;
  }
  if (c.image.rgba && c.image.width > 0 && c.image.height > 0) {
    const Vec2 uv = c.uv[0] + (c.uv[3] - c.uv[0]) * s + (c.uv[1] - c.uv[0]) * t;
    if (Texel(c.image, uv.x, uv.y)[3] == 0) return false;
  }
  return true;
}

// Whether the clip (and every one enclosing it) has a shape beyond its rectangle.
bool ChainShaped(const DrawPass& pass, int clip) {
  for (int guard = 0; clip >= 0 && clip < static_cast<int>(pass.clipShapes.size()) && guard < 256; ++guard) {
    if (pass.clipShapes[clip].shaped) return true;
    clip = pass.clipShapes[clip].parent;
  }
  return false;
}

bool ClipAllows(const DrawPass& pass, int clip, float x, float y) {
  for (int guard = 0; clip >= 0 && clip < static_cast<int>(pass.clipShapes.size()) && guard < 256; ++guard) {
    const ClipShape& c = pass.clipShapes[clip];
    if (c.shaped && !InShape(c, x, y)) return false;
    clip = c.parent;
  }
  return true;
}

// The tone, saturation and contrast of the image effect on a colour (0..255).
inline void ImageEffect(const QuadEffect& e, int& r, int& g, int& b) {
  float c[3] = {r / 255.0f, g / 255.0f, b / 255.0f};
  const float tone = e.params.x, saturation = e.params.y, contrast = e.params.z;
  const float grey = 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2];
  const float toneColor[3] = {e.color.r, e.color.g, e.color.b};
  for (int i = 0; i < 3; ++i) {
    float v = grey + (c[i] - grey) * saturation;
    v = (v - 0.5f) * contrast + 0.5f;
    v = tone >= 0 ? v + (v * toneColor[i] - v) * tone : v * (1 + tone);
    c[i] = v;
  }
  r = ToByte(c[0]);
  g = ToByte(c[1]);
  b = ToByte(c[2]);
}

// One pixel of a quad drawn through a shader or a shaped mask.
void ShadedPixel(const DrawQuad& q, const DrawPass& pass, bool shapedClip, float px, float py, float s, float t,
                 uint8_t* d) {
  if (q.radial && !InSweep(q, s, t)) return;
  if (shapedClip && !ClipAllows(pass, q.clip, px, py)) return;
  const Vec2 local = q.local[0] + (q.local[3] - q.local[0]) * s + (q.local[1] - q.local[0]) * t;
  const Vec4& k = q.effect.params;
  if (q.effect.shader == QuadShader::Rounded && !InRounded(local, k)) return;
  if (q.effect.shader == QuadShader::CircleCutout) {
    const float dx = local.x - k.x, dy = local.y - k.y;
    if (dx * dx + dy * dy < k.z * k.z) return;
  }
  int r = ToByte(q.color.r), g = ToByte(q.color.g), b = ToByte(q.color.b), a = ToByte(q.color.a);
  const DrawImage& img = q.image;
  if (img.rgba && img.width > 0 && img.height > 0) {
    const Vec2 uv = q.uv[0] + (q.uv[3] - q.uv[0]) * s + (q.uv[1] - q.uv[0]) * t;
    const uint8_t* texel = Texel(img, uv.x, uv.y);
    r = (texel[0] * r + 127) / 255;
    g = (texel[1] * g + 127) / 255;
    b = (texel[2] * b + 127) / 255;
    a = (texel[3] * a + 127) / 255;
  }
  if (a <= 0) return;
  if (q.effect.shader == QuadShader::ImageEffect) ImageEffect(q.effect, r, g, b);
  if (a >= 255) {
    d[0] = static_cast<uint8_t>(r);
    d[1] = static_cast<uint8_t>(g);
    d[2] = static_cast<uint8_t>(b);
    d[3] = 255;
  } else {
    Blend(d, r, g, b, a);
  }
}

// Narrows the columns [lo, hi) of a row to those where a value f, f0 at column
// 0 and growing by df a column, lies in [0, 1).
inline void Limit(float f0, float df, float& lo, float& hi) {
  if (std::fabs(df) < 1e-12f) {
    if (f0 < 0.0f || f0 >= 1.0f) hi = lo;
    return;
  }
  float a = (0.0f - f0) / df, b = (1.0f - f0) / df;
  if (a > b) std::swap(a, b);
  lo = std::max(lo, std::ceil(a - 1e-4f));
  hi = std::min(hi, std::ceil(b - 1e-4f));
}

// What the unturned textured spans of one quad keep from row to row and from
// part to part: the texel column of each pixel column from x0 to x1 (while the
// spans' u runs the same) and the texel row last gathered there, over the pixel
// columns [ga, gb).
struct TexelSpans {
  std::vector<int32_t> cols;
  std::vector<uint8_t> texels;
  int x0 = 0, x1 = 0;
  float su = 0, dudx = 0;
  bool known = false;
  pixels::ColumnSteps steps = pixels::ColumnSteps::Apart;
  int ty = -1, ga = 0, gb = 0;
  // Before the next quad: the columns of the pixels [x0, x1), none known yet.
  void Start(int first, int end) {
    x0 = first, x1 = std::max(first, end);
    known = false;
    ty = -1;
  }
};

// The texel columns of the pixel columns [xa, xb) of a span of an unturned
// quad whose u runs from su by dudx a column (kept in `spans` while they stay
// the same); true when they follow each other (the columns kept inside the
// picture at the quad's edges may repeat, but never inside its spans).
bool SpanColumns(TexelSpans& spans, const DrawImage& img, float su, float dudx, int xa, int xb, int x0, int x1) {
  // The columns follow from the row's u alone, the same from row to row of an unturned quad.
  if (!spans.known || su != spans.su || dudx != spans.dudx || xa < spans.x0 || xb > spans.x1) {
    if (xa < spans.x0 || xb > spans.x1) spans.Start(x0, x1);  // the part reaches past the quad's columns
    const int n = spans.x1 - spans.x0;
    spans.cols.resize(static_cast<size_t>(n));
    spans.steps = pixels::ColumnsOf(spans.cols.data(), su, dudx, static_cast<float>(img.width), img.width, spans.x0, n);
    spans.known = true;
    spans.su = su, spans.dudx = dudx;
    spans.ty = -1;
  }
  const int32_t* cols = spans.cols.data() + (xa - spans.x0);
  return spans.steps == pixels::ColumnSteps::InTurn ||
         (spans.steps == pixels::ColumnSteps::Close && cols[xb - xa - 1] - cols[0] == xb - xa - 1);
}

// Whether SpanRow gathers the texels of row `ty` for the span [xa, xb) (they are not the ones kept).
inline bool SpanRowGathers(const TexelSpans& spans, int ty, int xa, int xb) {
  return ty != spans.ty || xa < spans.ga || xb > spans.gb;
}

// The texels of the span [xa, xb) whose columns SpanColumns found, from the
// picture's row `ty` (at `texRow`): the picture's own where the columns follow
// each other, else gathered (and kept for the next rows of the same texel row).
inline const uint8_t* SpanRow(TexelSpans& spans, const DrawImage& img, const uint8_t* texRow, int ty, int xa, int xb,
                              bool inTurn) {
  const size_t at = static_cast<size_t>(xa - spans.x0);
  if (inTurn) return texRow + static_cast<size_t>(spans.cols[at]) * 4;
  // An enlarged picture repeats its texel rows: a row gathered stays for the next ones.
  if (SpanRowGathers(spans, ty, xa, xb)) {
    spans.texels.resize(static_cast<size_t>(spans.x1 - spans.x0) * 4);
    pixels::GatherIndexed(spans.texels.data() + at * 4, texRow, img.width, spans.cols.data() + at, xb - xa,
                          spans.steps);
    spans.ty = ty, spans.ga = xa, spans.gb = xb;
  }
  return spans.texels.data() + at * 4;
}

// The rows [ya, yb) of an unturned quad whose picture (if any) is unturned too,
// each drawn over the same columns [xa, xb) or not at all, as t at the row's
// centre lies in [0, 1) (t does not change along a row): the steps of the
// quad's row loop with what is the same in every row worked out before.
struct UnturnedRows {
  uint8_t* rgba = nullptr;
  int width = 0, height = 0;
  int ya = 0, yb = 0;
  float yMin = 0, yMax = 0;                    // a row's centre lies in [yMin, yMax)
  float p0y = 0, e1x = 0, tBase = 0, inv = 0;  // t = (e1x * (centre - p0y) - tBase) * inv
  int xa = 0, xb = 0;
  int R = 0, G = 0, B = 0, A = 0;
  // A picture: v = vBase + dvy * t at column 0, growing by dvdx a column.
  const DrawImage* img = nullptr;
  float vBase = 0, dvy = 0, dvdx = 0;
  TexelSpans* spans = nullptr;
  bool inTurn = false, copies = false, opaqueTexels = false;
};

[[gnu::noinline]] void DrawUnturnedRows(const UnturnedRows& u) {
  const int n = u.xb - u.xa;
  const size_t rowBytes = static_cast<size_t>(u.width) * 4;
  uint8_t* const column = u.rgba + static_cast<size_t>(u.xa) * 4;
  const uint8_t solid[4] = {static_cast<uint8_t>(u.R), static_cast<uint8_t>(u.G), static_cast<uint8_t>(u.B), 255};
  // The rows are drawn a batch at a time (one setting up of the span steps for them all).
  constexpr int kBatch = 64;
  uint8_t* rows[kBatch];
  const uint8_t* texels[kBatch];
  int count = 0;
  const auto draw = [&] {
    if (count == 0) return;
    if (!u.img) {
      if (u.A >= 255) pixels::FillRows(rows, count, n, solid);
      else pixels::BlendSolidRows(rows, count, n, u.R, u.G, u.B, u.A);
    } else if (u.copies) {
      // (moved, not copied: a render texture may show itself)
      for (int k = 0; k < count; ++k) std::memmove(rows[k], texels[k], static_cast<size_t>(n) * 4);
    } else if (u.opaqueTexels) {
      pixels::TintedOpaqueTexelRows(rows, texels, count, n, u.R, u.G, u.B, u.A);
    } else {
      pixels::TintedTexelRows(rows, texels, count, n, u.R, u.G, u.B, u.A);
    }
    count = 0;
  };
  for (int y = u.ya; y < u.yb; ++y) {
    const float py = y + 0.5f;
    if (py < u.yMin || py >= u.yMax) continue;
    const float t0 = (u.e1x * (py - u.p0y) - u.tBase) * u.inv;
    if (t0 < 0.0f || t0 >= 1.0f) continue;
    rows[count] = column + static_cast<size_t>(u.height - 1 - y) * rowBytes;
    if (u.img) {
      const DrawImage& img = *u.img;
      const float sv = u.vBase + u.dvy * t0;
      const int ty = std::clamp(static_cast<int>((sv + u.dvdx * u.xa) * img.height), 0, img.height - 1);
      const uint8_t* texRow = img.rgba + static_cast<size_t>(ty) * img.width * 4;
      // A row gathered anew takes the place of the one kept: the rows waiting for it are drawn first.
      if (!u.inTurn && SpanRowGathers(*u.spans, ty, u.xa, u.xb)) {
        uint8_t* const at = rows[count];
        draw();
        rows[0] = at;
      }
      texels[count] = SpanRow(*u.spans, img, texRow, ty, u.xa, u.xb, u.inTurn);
    }
    if (++count == kBatch) draw();
  }
  draw();
}

// One quad's pixels within `bounds`; `opaqueTexels`: its picture is opaque at every texel.
void DrawQuadInto(const DrawQuad& q, const DrawPass& pass, Rect bounds, std::vector<uint8_t>& rgba, int width,
                  int height, TexelSpans& spans, bool opaqueTexels) {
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
  // A quad placed at an infinite or undefined point (a scale or text size past
  // what floats hold) covers no pixel that can be named.
  if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return;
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
  const bool shapedClip = ChainShaped(pass, q.clip);
  const bool shaded = shapedClip || q.effect.shader != QuadShader::Default;
  const int R = ToByte(q.color.r), G = ToByte(q.color.g), B = ToByte(q.color.b), A = ToByte(q.color.a);
  const uint8_t solid[4] = {static_cast<uint8_t>(R), static_cast<uint8_t>(G), static_cast<uint8_t>(B), 255};
  // s and t are linear in the pixel centre: s = (dx * e2.y - dy * e2.x) / det, t = (e1.x * dy - e1.y * dx) / det.
  const float dsdx = e2.y * inv, dtdx = -e1.y * inv;
  const float cx0 = std::max(static_cast<float>(x0), std::ceil(bounds.xMin() - 0.5f));
  const float cx1 = std::min(static_cast<float>(x1), std::ceil(bounds.xMax() - 0.5f));
  // Texel steps in 16.16 fixed point when the image is not turned (the common UI case).
  const bool axisAligned = std::fabs(e1.y) < 1e-6f && std::fabs(e2.x) < 1e-6f;
  // An unturned quad's s does not change from row to row: its columns are found once.
  const bool sSameEveryRow = e2.x == 0.0f;
  bool sKnown = false;
  float sLo = -std::numeric_limits<float>::infinity(), sHi = std::numeric_limits<float>::infinity();
  // The u and v steps along a row are the same in every row.
  const float dudx = du.x * dsdx + dv.x * dtdx, dvdx = du.y * dsdx + dv.y * dtdx;
  if (!shaded && !q.radial && sSameEveryRow && (!textured || (axisAligned && std::fabs(dvdx) < 1e-12f))) {
    // The common UI quad: unturned, plainly drawn, and for a picture one texel
    // row a span. The same steps as the rows below, with every choice made once.
    // A white untinted opaque picture is its own texels.
    const bool copies = opaqueTexels && R == 255 && G == 255 && B == 255 && A == 255;
    if (e1.y == 0.0f && (!textured || dv.x == 0.0f)) {
      // Its picture unturned too: every row has the same columns and the same
      // u, only t and v change. Found at the first row, as the rows below do.
      for (int y = y0; y < y1; ++y) {
        const float py = y + 0.5f;
        if (py < bounds.yMin() || py >= bounds.yMax()) continue;
        const float dy = py - p0.y;
        const float t0 = (e1.x * dy - e1.y * (0.5f - p0.x)) * inv;
        const float s0 = ((0.5f - p0.x) * e2.y - dy * e2.x) * inv;
        Limit(s0, dsdx, sLo, sHi);
        const float lo = std::max(cx0, sLo), hi = std::min(cx1, sHi);
        if (!(lo < hi)) return;
        UnturnedRows rows;
        rows.rgba = rgba.data(), rows.width = width, rows.height = height;
        rows.ya = y, rows.yb = y1, rows.yMin = bounds.yMin(), rows.yMax = bounds.yMax();
        rows.p0y = p0.y, rows.e1x = e1.x, rows.tBase = e1.y * (0.5f - p0.x), rows.inv = inv;
        rows.xa = static_cast<int>(lo), rows.xb = static_cast<int>(hi);
        if (rows.xa >= rows.xb) return;
        rows.R = R, rows.G = G, rows.B = B, rows.A = A;
        if (textured) {
          rows.img = &img;
          rows.vBase = q.uv[0].y + du.y * s0, rows.dvy = dv.y, rows.dvdx = dvdx;
          rows.spans = &spans;
          rows.inTurn = SpanColumns(spans, img, q.uv[0].x + du.x * s0 + dv.x * t0, dudx, rows.xa, rows.xb, x0, x1);
          rows.copies = copies, rows.opaqueTexels = opaqueTexels;
        }
        DrawUnturnedRows(rows);
        return;
      }
      return;
    }
    for (int y = y0; y < y1; ++y) {
      const float py = y + 0.5f;
      if (py < bounds.yMin() || py >= bounds.yMax()) continue;
      const float dy = py - p0.y;
      const float s0 = ((0.5f - p0.x) * e2.y - dy * e2.x) * inv;
      const float t0 = (e1.x * dy - e1.y * (0.5f - p0.x)) * inv;
      if (!sKnown) {
        Limit(s0, dsdx, sLo, sHi);
        sKnown = true;
      }
      float lo = std::max(cx0, sLo), hi = std::min(cx1, sHi);
      Limit(t0, dtdx, lo, hi);
      if (!(lo < hi)) continue;
      const int xa = static_cast<int>(lo), xb = static_cast<int>(hi);
      if (xa >= xb) continue;
      uint8_t* d = rgba.data() + (static_cast<size_t>(height - 1 - y) * width + xa) * 4;
      if (!textured) {
        if (A >= 255) pixels::Fill(d, xb - xa, solid);
        else pixels::BlendSolid(d, xb - xa, R, G, B, A);
        continue;
      }
      const float su = q.uv[0].x + du.x * s0 + dv.x * t0, sv = q.uv[0].y + du.y * s0 + dv.y * t0;
      const int ty = std::clamp(static_cast<int>((sv + dvdx * xa) * img.height), 0, img.height - 1);
      const uint8_t* texRow = img.rgba + static_cast<size_t>(ty) * img.width * 4;
      const uint8_t* src = SpanRow(spans, img, texRow, ty, xa, xb, SpanColumns(spans, img, su, dudx, xa, xb, x0, x1));
      // (moved, not copied: a render texture may show itself)
      if (copies) std::memmove(d, src, static_cast<size_t>(xb - xa) * 4);
      else if (opaqueTexels) pixels::TintedOpaqueTexels(d, src, xb - xa, R, G, B, A);
      else pixels::TintedTexels(d, src, xb - xa, R, G, B, A);
    }
    return;
  }
  for (int y = y0; y < y1; ++y) {
    const float py = y + 0.5f;
    if (py < bounds.yMin() || py >= bounds.yMax()) continue;
    const float dy = py - p0.y;
    // Value of s and t at the pixel centre of column 0.
    const float s0 = ((0.5f - p0.x) * e2.y - dy * e2.x) * inv;
    const float t0 = (e1.x * dy - e1.y * (0.5f - p0.x)) * inv;
    float lo = cx0, hi = cx1;  // columns [lo, hi)
    if (sSameEveryRow) {
      if (!sKnown) {
        Limit(s0, dsdx, sLo, sHi);
        sKnown = true;
      }
      lo = std::max(lo, sLo);
      hi = std::min(hi, sHi);
    } else {
      Limit(s0, dsdx, lo, hi);
    }
    Limit(t0, dtdx, lo, hi);
    if (!(lo < hi)) continue;
    const int xa = static_cast<int>(lo), xb = static_cast<int>(hi);
    if (xa >= xb) continue;
    uint8_t* d = rgba.data() + (static_cast<size_t>(height - 1 - y) * width + xa) * 4;
    if (shaded) {
      for (int x = xa; x < xb; ++x, d += 4)
        ShadedPixel(q, pass, shapedClip, x + 0.5f, py, s0 + dsdx * x, t0 + dtdx * x, d);
      continue;
    }
    if (!textured) {
      if (q.radial) {
        for (int x = xa; x < xb; ++x, d += 4)
          if (InSweep(q, s0 + dsdx * x, t0 + dtdx * x)) Blend(d, R, G, B, A);
        continue;
      }
      if (A >= 255) pixels::Fill(d, xb - xa, solid);
      else pixels::BlendSolid(d, xb - xa, R, G, B, A);
      continue;
    }
    // Texture coordinates are linear along the row too.
    const float su = q.uv[0].x + du.x * s0 + dv.x * t0, sv = q.uv[0].y + du.y * s0 + dv.y * t0;
    if (axisAligned && !q.radial && std::fabs(dvdx) < 1e-12f) {
      // One texel row for the whole span: the row's v is constant.
      const int ty = std::clamp(static_cast<int>((sv + dvdx * xa) * img.height), 0, img.height - 1);
      const uint8_t* texRow = img.rgba + static_cast<size_t>(ty) * img.width * 4;
      const uint8_t* src = SpanRow(spans, img, texRow, ty, xa, xb, SpanColumns(spans, img, su, dudx, xa, xb, x0, x1));
      pixels::TintedTexels(d, src, xb - xa, R, G, B, A);
      continue;
    }
    for (int x = xa; x < xb; ++x, d += 4) {
      if (q.radial && !InSweep(q, s0 + dsdx * x, t0 + dtdx * x)) continue;
      pixels::TintedTexel(d, Texel(img, su + dudx * x, sv + dvdx * x), R, G, B, A);
    }
  }
}

// Whether every pixel of a picture has alpha 255, found once for each version
// of a picture with an identity (one without is taken as not opaque).
bool Opaque(const DrawImage& img) {
  struct Known {
    uint64_t version;
    bool opaque;
  };
  static thread_local std::unordered_map<uint64_t, Known> known;
  if (img.id == 0) return false;
  auto it = known.find(img.id);
  if (it != known.end() && it->second.version == img.version) return it->second.opaque;
  bool all = true;
  const size_t n = static_cast<size_t>(img.width) * img.height * 4;
  for (size_t i = 3; all && i < n; i += 4) all = img.rgba[i] == 255;
  if (known.size() >= 4096) known.clear();  // pictures come and go: the oldest are found again
  known[img.id] = {img.version, all};
  return all;
}

// The pixels [x0, x1) x [y0, y1) a quad surely writes with an opaque colour,
// whatever was under them: an unturned quad of an opaque colour or picture,
// without a shader, a radial fill or a shaped mask; one pixel in from its edges
// and its bounds, so that no rounding at an edge matters. False when it has none.
bool OpaqueCover(const DrawQuad& q, const DrawPass& pass, Rect bounds, int& x0, int& y0, int& x1, int& y1) {
  if (q.radial || q.effect.shader != QuadShader::Default || ToByte(q.color.a) < 255) return false;
  const DrawImage& img = q.image;
  if (img.rgba && img.width > 0 && img.height > 0 && !Opaque(img)) return false;
  const Vec2 e1 = q.p[3] - q.p[0], e2 = q.p[1] - q.p[0];
  if (!(std::fabs(e1.y) < 1e-6f && std::fabs(e2.x) < 1e-6f) || !(std::fabs(e1.x * e2.y) >= 1e-8f)) return false;
  if (ChainShaped(pass, q.clip)) return false;
  float minX = q.p[0].x, maxX = minX, minY = q.p[0].y, maxY = minY;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, q.p[i].x), maxX = std::max(maxX, q.p[i].x);
    minY = std::min(minY, q.p[i].y), maxY = std::max(maxY, q.p[i].y);
  }
  minX = std::max(minX, bounds.xMin()) + 1, maxX = std::min(maxX, bounds.xMax()) - 1;
  minY = std::max(minY, bounds.yMin()) + 1, maxY = std::min(maxY, bounds.yMax()) - 1;
  // Far out, a float's steps pass a pixel: such a quad hides nothing.
  constexpr float kFar = 1e6f;
  if (!(minX < maxX) || !(minY < maxY) || !(minX > -kFar) || !(maxX < kFar) || !(minY > -kFar) || !(maxY < kFar))
    return false;
  x0 = static_cast<int>(std::ceil(minX)), x1 = static_cast<int>(std::floor(maxX));
  y0 = static_cast<int>(std::ceil(minY)), y1 = static_cast<int>(std::floor(maxY));
  return x0 < x1 && y0 < y1;
}

// Twice the signed area of (a, b, p): positive when p lies left of a -> b.
inline float Edge(Vec2 a, Vec2 b, float x, float y) { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); }

// Whether a pixel centre exactly on the edge a -> b of a counter-clockwise triangle
// belongs to it: on its left and top edges only, so that two triangles sharing an
// edge draw its pixels once.
inline bool OwnsEdge(Vec2 a, Vec2 b) { return b.y < a.y || (b.y == a.y && b.x < a.x); }

// One triangle of a batch: colours and texture coordinates interpolated, the
// texture sampled at the nearest texel, source-over blending.
void DrawTriangleInto(const DrawVertex& v0, const DrawVertex& in1, const DrawVertex& in2, const DrawImage& img,
                      Rect bounds, std::vector<uint8_t>& rgba, int width, int height) {
  const DrawVertex* a = &v0;
  const DrawVertex* b = &in1;
  const DrawVertex* c = &in2;
  float area = Edge(a->p, b->p, c->p.x, c->p.y);
  if (area < 0) {
    std::swap(b, c);
    area = -area;
  }
  if (!(area > 1e-8f)) return;  // degenerate (or not a number)
  const float minX = std::max({std::min({a->p.x, b->p.x, c->p.x}), bounds.xMin(), 0.0f});
  const float maxX = std::min({std::max({a->p.x, b->p.x, c->p.x}), bounds.xMax(), static_cast<float>(width)});
  const float minY = std::max({std::min({a->p.y, b->p.y, c->p.y}), bounds.yMin(), 0.0f});
  const float maxY = std::min({std::max({a->p.y, b->p.y, c->p.y}), bounds.yMax(), static_cast<float>(height)});
  if (!(minX < maxX) || !(minY < maxY)) return;
  const int x0 = static_cast<int>(std::floor(minX)), x1 = static_cast<int>(std::ceil(maxX));
  const int y0 = static_cast<int>(std::floor(minY)), y1 = static_cast<int>(std::ceil(maxY));
  const bool ownA = OwnsEdge(b->p, c->p), ownB = OwnsEdge(c->p, a->p), ownC = OwnsEdge(a->p, b->p);
  const bool textured = img.rgba && img.width > 0 && img.height > 0;
  const float inv = 1.0f / area;
  for (int y = y0; y < y1; ++y) {
    const float py = y + 0.5f;
    if (py < bounds.yMin() || py >= bounds.yMax()) continue;
    uint8_t* row = rgba.data() + static_cast<size_t>(height - 1 - y) * width * 4;
    for (int x = x0; x < x1; ++x) {
      const float px = x + 0.5f;
      if (px < bounds.xMin() || px >= bounds.xMax()) continue;
      const float wa = Edge(b->p, c->p, px, py), wb = Edge(c->p, a->p, px, py), wc = Edge(a->p, b->p, px, py);
      if (wa < 0 || wb < 0 || wc < 0) continue;
      if ((wa == 0 && !ownA) || (wb == 0 && !ownB) || (wc == 0 && !ownC)) continue;
      const float la = wa * inv, lb = wb * inv, lc = wc * inv;
      const Color col{a->color.r * la + b->color.r * lb + c->color.r * lc,
                      a->color.g * la + b->color.g * lb + c->color.g * lc,
                      a->color.b * la + b->color.b * lb + c->color.b * lc,
                      a->color.a * la + b->color.a * lb + c->color.a * lc};
      int r = ToByte(col.r), g = ToByte(col.g), bl = ToByte(col.b), al = ToByte(col.a);
      if (textured) {
        const float u = a->uv.x * la + b->uv.x * lb + c->uv.x * lc;
        const float v = a->uv.y * la + b->uv.y * lb + c->uv.y * lc;
        const uint8_t* texel = Texel(img, u, v);
        r = (texel[0] * r + 127) / 255;
        g = (texel[1] * g + 127) / 255;
        bl = (texel[2] * bl + 127) / 255;
        al = (texel[3] * al + 127) / 255;
      }
      if (al <= 0) continue;
      uint8_t* d = row + x * 4;
      if (al >= 255) {
        d[0] = static_cast<uint8_t>(r);
        d[1] = static_cast<uint8_t>(g);
        d[2] = static_cast<uint8_t>(bl);
        d[3] = 255;
      } else {
        Blend(d, r, g, bl, al);
      }
    }
  }
}

void DrawTrianglesInto(const DrawTriangles& t, Rect bounds, std::vector<uint8_t>& rgba, int width, int height) {
  const size_t n = t.vertices.size();
  for (size_t i = 0; i + 2 < t.indices.size(); i += 3) {
    const uint32_t ia = t.indices[i], ib = t.indices[i + 1], ic = t.indices[i + 2];
    if (ia >= n || ib >= n || ic >= n) continue;
    DrawTriangleInto(t.vertices[ia], t.vertices[ib], t.vertices[ic], t.image, bounds, rgba, width, height);
  }
}

// The pixels a batch may touch: its vertices' box, cut to its clip.
Rect TrianglesBounds(const DrawTriangles& t) {
  if (t.vertices.empty()) return {};
  float x0 = t.vertices[0].p.x, x1 = x0, y0 = t.vertices[0].p.y, y1 = y0;
  for (const DrawVertex& v : t.vertices) {
    x0 = std::min(x0, v.p.x), x1 = std::max(x1, v.p.x);
    y0 = std::min(y0, v.p.y), y1 = std::max(y1, v.p.y);
  }
  return Intersect(Rect::MinMax(std::floor(x0) - 1, std::floor(y0) - 1, std::ceil(x1) + 1, std::ceil(y1) + 1), t.clip);
}

// The pixels a quad may touch.
Rect QuadBounds(const DrawQuad& q) {
  float x0 = q.p[0].x, x1 = x0, y0 = q.p[0].y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, q.p[i].x), x1 = std::max(x1, q.p[i].x);
    y0 = std::min(y0, q.p[i].y), y1 = std::max(y1, q.p[i].y);
  }
  return Rect::MinMax(std::floor(x0) - 1, std::floor(y0) - 1, std::ceil(x1) + 1, std::ceil(y1) + 1);
}

bool SamePassFrame(const DrawPass& a, const DrawPass& b) {
  return a.width == b.width && a.height == b.height && a.viewport == b.viewport && a.clear == b.clear &&
         a.clearColor == b.clearColor && a.clips == b.clips && a.clipShapes == b.clipShapes;
}

}  // namespace

void FlatRenderer::DrawPassInto(const DrawPass& pass, std::vector<uint8_t>& rgba, int width, int height) {
  DrawPassInto(pass, rgba, width, height, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
}

void FlatRenderer::DrawPassInto(const DrawPass& pass, std::vector<uint8_t>& rgba, int width, int height, Rect area) {
  if (rgba.size() < static_cast<size_t>(width) * height * 4) return;
  const PassPlan plan(pass, width, height, area);
  DrawPlanned(pass, plan, rgba, width, height, area);
}

FlatRenderer::PassPlan::PassPlan(const DrawPass& pass, int width, int height, Rect area)
    : vp(Intersect(Intersect(pass.viewport, Rect(0, 0, static_cast<float>(width), static_cast<float>(height))), area)),
      tiles(vp) {
  if (vp.width <= 0 || vp.height <= 0) return;
  // A quad's pixels lie in its pass's viewport, its clip and its own box (a box
  // a pixel larger all round than its corners: cutting to it changes no pixel).
  bounds.resize(pass.quads.size());
  opaque.assign(pass.quads.size(), 0);
  // A render texture showing itself changes while the pass draws: its texels are looked at one by one.
  const uint8_t* drawnInto = pass.target && !pass.target->pixels().empty() ? pass.target->pixels().data() : nullptr;
  for (size_t k = 0; k < pass.quads.size(); ++k) {
    const DrawQuad& q = pass.quads[k];
    if (q.image.rgba && q.image.width > 0 && q.image.height > 0 && q.image.rgba != drawnInto)
      opaque[k] = Opaque(q.image) ? 1 : 0;
    Rect b = vp;
    if (q.clip >= 0 && q.clip < static_cast<int>(pass.clips.size())) b = Intersect(b, pass.clips[q.clip]);
    const Rect box = QuadBounds(q);
    if (std::isfinite(box.xMin()) && std::isfinite(box.xMax()) && std::isfinite(box.yMin()) && std::isfinite(box.yMax()))
      b = Intersect(b, box);
    bounds[k] = b;
    // Which tiles later opaque quads hide.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (b.width > 0 && b.height > 0 && OpaqueCover(q, pass, b, x0, y0, x1, y1)) tiles.Cover(k, x0, y0, x1, y1);
  }
}

void FlatRenderer::DrawPlanned(const DrawPass& pass, const PassPlan& plan, std::vector<uint8_t>& rgba, int width,
                               int height, Rect area) {
  // The area's part of the planned one: a quad's pixels in it are the pixels
  // of the whole plan's draw there (whole rows of a band, or the plan's own area).
  const Rect vp = Intersect(plan.vp, area);
  if (vp.width <= 0 || vp.height <= 0) return;
  MeshRaster meshes(pass, rgba, width, height, vp);
  // The clear shows only where no quad covers it.
  if (pass.clear) plan.tiles.ForUncovered(vp, [&](Rect part) { Clear(rgba, width, height, part, pass.clearColor); });
  TexelSpans spans;
  const bool withMeshes = !pass.meshes.empty();
  for (size_t k = 0; k < pass.quads.size(); ++k) {
    if (withMeshes) meshes.DrawDue(k);
    const DrawQuad& q = pass.quads[k];
    // A band sees only the quads across its rows: the others are passed by at once.
    const Rect& planned = plan.bounds[k];
    if (planned.yMax() <= vp.yMin() || planned.yMin() >= vp.yMax()) continue;
    const Rect bounds = Intersect(planned, vp);
    if (bounds.width <= 0 || bounds.height <= 0) continue;
    spans.Start(std::max(0, static_cast<int>(std::floor(bounds.xMin()))),
                std::min(width, static_cast<int>(std::ceil(bounds.xMax()))));
    const bool opaqueTexels = plan.opaque[k] != 0;
    plan.tiles.ForVisible(k, bounds,
                          [&](Rect part) { DrawQuadInto(q, pass, part, rgba, width, height, spans, opaqueTexels); });
    if (withMeshes) meshes.KeepNearer(q.depth, QuadBounds(q));
  }
  if (withMeshes) meshes.DrawDue(SIZE_MAX);
  for (const DrawTriangles& t : pass.triangles) {
    const Rect bounds = Intersect(vp, t.clip);
    if (bounds.width <= 0 || bounds.height <= 0) continue;
    DrawTrianglesInto(t, bounds, rgba, width, height);
  }
}

FlatRenderer::FlatRenderer() {
  const unsigned cores = std::thread::hardware_concurrency();
  threads_ = static_cast<int>(std::clamp(cores, 1u, 4u));
}

FlatRenderer::~FlatRenderer() = default;

void FlatRenderer::set_drawThreads(int n) {
  n = std::clamp(n, 1, 16);
  if (n == threads_) return;
  threads_ = n;
  workers_.reset();
}

void FlatRenderer::DrawScreenArea(const std::vector<const DrawPass*>& passes, Rect area) {
  std::vector<PassPlan> plans;
  plans.reserve(passes.size());
  for (const DrawPass* pass : passes) plans.emplace_back(*pass, width_, height_, area);
  const auto drawAll = [&](Rect part) {
    for (size_t i = 0; i < passes.size(); ++i) DrawPlanned(*passes[i], plans[i], screen_, width_, height_, part);
  };
  // Bands of at least this many rows, for an area of at least this many pixels.
  constexpr int kBandRows = 2 * OcclusionTiles::kTile;
  constexpr int64_t kSharedPixels = 256 * 256;
  const PixelBox box(area, width_, height_);
  const int rows = box.y1 - box.y0;
  const int64_t pixels = static_cast<int64_t>(box.x1 - box.x0) * rows;
  // Several bands a thread: a helper that is held up (a busy processor) leaves
  // the rest of the bands to the others instead of keeping the frame waiting.
  const int bands = box.empty() || pixels < kSharedPixels || threads_ <= 1 ? 1 : std::min(threads_ * 4, rows / kBandRows);
  if (bands <= 1) {
    drawAll(area);
    return;
  }
  if (!workers_ || workers_->helpers() != threads_ - 1) workers_ = std::make_unique<BandWorkers>(threads_ - 1);
  // Whole rows each, split on tile rows; the first and last keep the area's own edges.
  std::vector<float> edges(static_cast<size_t>(bands) + 1);
  edges.front() = area.yMin();
  edges.back() = area.yMax();
  for (int k = 1; k < bands; ++k) {
    const int row = box.y0 + rows * k / bands;
    const float onTile = static_cast<float>(row - row % OcclusionTiles::kTile);
    edges[k] = std::clamp(onTile, edges[k - 1], area.yMax());
  }
  workers_->Run(bands, [&](int i) {
    const float y0 = edges[static_cast<size_t>(i)], y1 = edges[static_cast<size_t>(i) + 1];
    if (y1 > y0) drawAll(Rect::MinMax(area.xMin(), y0, area.xMax(), y1));
  });
}

void FlatRenderer::Render(const DrawList& list) {
  ++frames_;
  if (eager_) {
    RenderScreen(list);
    return;
  }
  for (const DrawPass& pass : list.passes)
    if (pass.target) DrawTarget(pass);
  stale_ = true;
}

void FlatRenderer::DrawTarget(const DrawPass& pass) {
  DrawPassInto(pass, pass.target->pixels(), pass.target->width(), pass.target->height());
  pass.target->MarkPixelsChanged();
}

Rect FlatRenderer::ChangedArea(const std::vector<const DrawPass*>& now) const {
  const Rect all(0, 0, static_cast<float>(width_), static_cast<float>(height_));
  if (!kept_ || now.size() != last_.size()) return all;
  Rect dirty;
  for (size_t i = 0; i < now.size(); ++i) {
    const DrawPass& a = last_[i];
    const DrawPass& b = *now[i];
    if (!SamePassFrame(a, b)) return all;
    const size_t common = std::min(a.quads.size(), b.quads.size());
    for (size_t k = 0; k < common; ++k)
      if (!(a.quads[k] == b.quads[k])) dirty = Union(dirty, Union(QuadBounds(a.quads[k]), QuadBounds(b.quads[k])));
    for (size_t k = common; k < a.quads.size(); ++k) dirty = Union(dirty, QuadBounds(a.quads[k]));
    for (size_t k = common; k < b.quads.size(); ++k) dirty = Union(dirty, QuadBounds(b.quads[k]));
    dirty = Union(dirty, MeshRaster::ChangedArea(a.meshes, b.meshes));
    if (a.triangles != b.triangles) {
      for (const DrawTriangles& t : a.triangles) dirty = Union(dirty, TrianglesBounds(t));
      for (const DrawTriangles& t : b.triangles) dirty = Union(dirty, TrianglesBounds(t));
    }
  }
  return Intersect(dirty, all);
}

void FlatRenderer::RenderScreen(const DrawList& list) {
  if (width_ != list.screenWidth || height_ != list.screenHeight) {
    width_ = std::max(0, list.screenWidth);
    height_ = std::max(0, list.screenHeight);
    screen_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    kept_ = false;
  }
  std::vector<const DrawPass*> screenPasses;
  for (const DrawPass& pass : list.passes) {
    if (pass.target) DrawTarget(pass);
    else screenPasses.push_back(&pass);
  }
  // Only what changed since the last drawn screen is drawn again; the rest of the pixels stay.
  const Rect all(0, 0, static_cast<float>(width_), static_cast<float>(height_));
  const Rect area = reuse_ ? ChangedArea(screenPasses) : all;
  if (area.width > 0 && area.height > 0) {
    // The pixels of the area start as a fresh screen would.
    // A first pass that clears sets every pixel of its viewport (its clear, or an
    // opaque quad over it): only the rest need clearing here.
    if (!kept_) {
      std::fill(screen_.begin(), screen_.end(), 0);
    } else {
      Rect cleared;
      if (!screenPasses.empty() && screenPasses.front()->clear)
        cleared = Intersect(Intersect(screenPasses.front()->viewport, all), area);
      ClearAround(screen_, width_, height_, area, cleared, Color::clear());
    }
    DrawScreenArea(screenPasses, area);
    lastArea_ = area;
  } else {
    lastArea_ = {};
  }
  last_.clear();
  for (const DrawPass* pass : screenPasses) last_.push_back(*pass);
  kept_ = true;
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
