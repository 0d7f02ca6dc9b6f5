/*
 * Paints a Picture in software and hands its pixels to a texture. Paint settles the size at once
 * through SizeOf and leaves the drawing to a callback, PaintInto, which lays down the ground
 * shape, then the sign and the label on a Canvas, and last turns the Canvas into bytes. Shapes are
 * tests on pixel coordinates that Canvas::Fill samples, while labels take their coverage from the
 * engine's glyph bitmaps. Both go through Canvas::Blend, so a later call lies over an earlier one
 * and the order of calls matters.
 */
#include "resource/standin/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/GlyphCache.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Utf8.h"
#include "resource/standin/Contrast.h"
#include "resource/standin/Glyphs.h"

namespace Client::StandIn {

namespace {

using engine::Color;

// Pixels with y down while drawing, straight RGBA floats.
struct Canvas {
  int w, h;
  std::vector<Color> px;
  Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height, Color::clear()) {}

  // Source-over blending with straight alpha: colours are weighted by their alpha, summed, then
  // divided by the resulting alpha. Half cover of an opaque red on a clear pixel gives a = 0.5,
  // out = 0.5 and red 0.5 / 0.5 = 1, so soft edges keep their full colour. Pixels off the canvas
  // are ignored, which lets shapes and letters overhang it.
  void Blend(int x, int y, Color c, float cover) {
    if (x < 0 || y < 0 || x >= w || y >= h || cover <= 0) return;
    Color& d = px[static_cast<size_t>(y) * w + x];
    const float a = c.a * std::min(cover, 1.0f);
    const float out = a + d.a * (1 - a);
    // A clear colour on a clear pixel gives 0 here, and the divisions below need more than that.
    if (out <= 0) return;
    d = {(c.r * a + d.r * d.a * (1 - a)) / out, (c.g * a + d.g * d.a * (1 - a)) / out,
         (c.b * a + d.b * d.a * (1 - a)) / out, out};
  }

  // Fills a region given in pixel coordinates (y down), four by four samples a pixel.
  void Fill(const std::function<bool(float, float)>& inside, Color c, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    if (x1 < 0) x1 = w;
    if (y1 < 0) y1 = h;
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
        // Samples lie 1/8, 3/8, 5/8 and 7/8 into the pixel each way; with 8 of the 16 inside, the
        // cover is 0.5.
        int n = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx) n += inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4,
                                                    static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4);
        Blend(x, y, c, static_cast<float>(n) / 16);
      }
  }

  // The pixels as the engine keeps them: bytes, row 0 at the bottom.
  void Into(std::vector<uint8_t>& out) const {
    out.resize(px.size() * 4);
    auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Color& p = px[static_cast<size_t>(y) * w + x];
        uint8_t* d = &out[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
        d[0] = b(p.r);
        d[1] = b(p.g);
        d[2] = b(p.b);
        d[3] = b(p.a);
      }
  }
};

// The result is opaque whatever the alpha of c. A translucent fill laid over such an edge
// therefore comes out opaque too, tinted by the edge beneath.
Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, 1}; }

// Clamping the point to the box shrunk by r gives the nearest centre for a corner's arc; along the
// straight sides the distance stays within r by itself. The radius may be at most half of either
// side, since std::clamp needs its low bound not above its high one. The values are captured by
// copy, so the test outlives this call.
std::function<bool(float, float)> RoundedBox(float x0, float y0, float x1, float y1, float r) {
  return [=](float x, float y) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
}

std::function<bool(float, float)> Disc(float cx, float cy, float r) {
  return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// A glyph in the square of side `side` centred at (cx, cy).
void DrawGlyph(Canvas& c, const std::string& glyph, float cx, float cy, float side, Color ink) {
  // Glyph tests work on coordinates from -1 to 1 with y up, hence cy - y. The bounds only save
  // sampling the whole canvas: for cx = 32 and side = 20, columns 21 to 43 are visited, a small
  // margin around 22 to 42.
  const float half = side / 2;
  c.Fill([&](float x, float y) { return InsideGlyph(glyph, (x - cx) / half, (cy - y) / half); }, ink,
         static_cast<int>(cx - half) - 1, static_cast<int>(cy - half) - 1, static_cast<int>(cx + half) + 2,
         static_cast<int>(cy + half) + 2);
}

// One line of text centred in the box, as large as fits (at most `maxSize`).
void DrawLabel(Canvas& c, const std::string& text, float bx, float by, float bw, float bh, float maxSize, Color ink) {
  auto font = engine::FontFace::Default();
  if (!font || text.empty() || bw < 2 || bh < 2) return;
  const std::u32string cps = engine::utf8::Decode(text);
  float units = 0;
  for (char32_t cp : cps) units += font->Advance(cp, 1);
  if (units <= 0) return;
  // Widths are summed at size 1 and scaled, so the tightest of three limits wins. In a box 189
  // wide with maxSize 32, a text of 8 units gets floor(189 / 8) = 23 if the height allows it. The
  // clamp below keeps at least 1 pixel, so a very long label can still run past its box.
  const float size = std::floor(std::min({maxSize, bw / units, bh / std::max(0.01f, font->LineHeight(1))}));
  const int px = std::clamp(static_cast<int>(size), 1, engine::GlyphCache::kMaxPixelSize);
  const float width = units * static_cast<float>(px);
  const float ascent = font->Ascent(static_cast<float>(px)), descent = font->Descent(static_cast<float>(px));
  float pen = bx + (bw - width) / 2;
  // Descent counts as negative below the baseline, which makes ascent - descent the height of the
  // line being centred.
  const float baseline = by + (bh - (ascent - descent)) / 2 + ascent;
  for (char32_t cp : cps) {
    if (const engine::GlyphBitmap* g = engine::GlyphCache::Instance().Get(*font, cp, px); g && !g->rgba.empty()) {
      // The pen stays fractional and is rounded anew for each letter, so rounding errors do not
      // add up along the line.
      const int gx = static_cast<int>(std::lround(pen)) + g->x0, gy = static_cast<int>(std::lround(baseline)) + g->y0;
      for (int row = 0; row < g->height; ++row)
        for (int col = 0; col < g->width; ++col) {
          const uint8_t cover = g->rgba[(static_cast<size_t>(g->height - 1 - row) * g->width + col) * 4 + 3];
          c.Blend(gx + col, gy + row, ink, static_cast<float>(cover) / 255);
        }
    }
    pen += font->Advance(cp, static_cast<float>(px));
  }
}

}  // namespace

void SizeOf(const Picture& p, int& width, int& height) {
  // In the order of the Shape enumerators, which index it; a new or moved enumerator needs its row
  // here. Width and height fall back separately.
  static constexpr int kSizes[][2] = {{200, 64}, {96, 96}, {120, 120}, {64, 64}, {150, 60}, {64, 64}, {100, 100}};
  const auto* own = kSizes[static_cast<int>(p.shape)];
  width = p.width > 0 ? p.width : own[0];
  height = p.height > 0 ? p.height : own[1];
}

Color InkOf(const Picture& p) { return p.ink ? *p.ink : TextColourFor(Over(p.color, Color::white())); }

namespace {

// Draws the picture on w x h RGBA8 pixels (row 0 at the bottom).
void PaintInto(const Picture& p, int w, int h, std::vector<uint8_t>& out) {
  Canvas c(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const Color fill = p.color, edge = Darker(p.color, 0.7f), ink = InkOf(p);
  const float edgeWidth = std::max(2.0f, std::min(fw, fh) / 24);
  // A transparent colour lays down no shape: only the sign (and a disc's ring).
  const bool ground = p.color.a > 0;
  if (p.shape == Shape::Disc) {
    const float r = std::min(fw, fh) / 2, inner = r - std::max(3.0f, r / 8);
    c.Fill(Disc(fw / 2, fh / 2, r), ink);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const float dx = static_cast<float>(x) + 0.5f - fw / 2, dy = static_cast<float>(y) + 0.5f - fh / 2;
        // Written straight into the pixel, not blended: blending a clear or translucent colour
        // would leave the ink of the full disc showing in the middle. A 100 by 100 disc has r = 50
        // and inner = 50 - 6.25 = 43.75.
        if (dx * dx + dy * dy <= inner * inner) c.px[static_cast<size_t>(y) * w + x] = ground ? fill : Color::clear();
      }
  }
  // Without a ground the switch goes to the empty Disc case, whatever the shape; a real disc is
  // already drawn above.
  switch (ground ? p.shape : Shape::Disc) {
    case Shape::Disc:
      break;
    case Shape::Button:
    case Shape::Counter:
    case Shape::Item: {
      const float r = std::min(fw, fh) * (p.shape == Shape::Item ? 0.15f : 0.3f);
      c.Fill(RoundedBox(0, 0, fw, fh, r), edge);
      c.Fill(RoundedBox(edgeWidth, edgeWidth, fw - edgeWidth, fh - edgeWidth, std::max(1.0f, r - edgeWidth)), fill);
      break;
    }
    case Shape::Icon: {
      const float r = std::min(fw, fh) / 2;
      c.Fill(Disc(fw / 2, fh / 2, r), edge);
      c.Fill(Disc(fw / 2, fh / 2, r - edgeWidth), fill);
      break;
    }
    case Shape::Panel:
      c.Fill([](float, float) { return true; }, edge);
      c.Fill([&](float x, float y) { return x >= edgeWidth && y >= edgeWidth && x <= fw - edgeWidth && y <= fh - edgeWidth; }, fill);
      break;
    case Shape::Tile: {
      // A thin border, so that squares side by side (the ground) show the grid.
      const float border = std::max(1.0f, std::min(fw, fh) / 40);
      c.Fill([](float, float) { return true; }, Darker(p.color, 0.82f));
      c.Fill([&](float x, float y) { return x >= border && y >= border && x <= fw - border && y <= fh - border; }, fill);
      break;
    }
  }
  if (p.repeat > 1 && !p.glyph.empty()) {
    // Signs side by side, each in its own share of the width, with a darker outline.
    const float share = fw / static_cast<float>(p.repeat), side = std::min(share, fh) * 0.86f;
    for (int i = 0; i < p.repeat; ++i) {
      const float cx = share * (static_cast<float>(i) + 0.5f);
      // The outline is the same sign drawn larger first. Its side is at most 0.86 * 1.14 = 0.98 of
      // a share, so neighbours do not run into each other.
      DrawGlyph(c, p.glyph, cx, fh / 2, side * 1.14f, Darker(ink, 0.6f));
      DrawGlyph(c, p.glyph, cx, fh / 2, side, ink);
    }
  } else if (p.shape == Shape::Disc) {
    if (!p.glyph.empty()) DrawGlyph(c, p.glyph, fw / 2, fh * 0.24f, fh * 0.26f, ink);
    if (!p.label.empty()) DrawLabel(c, p.label, fw * 0.22f, fh * 0.7f, fw * 0.56f, fh * 0.18f, fh * 0.18f, ink);
  }
  if (p.shape == Shape::Disc || p.repeat > 1) {
    c.Into(out);
    return;
  }
  if (p.shape == Shape::Tile) {
    // The sign over most of the square, a word (when there is one) under it.
    if (!p.glyph.empty() && !p.label.empty()) {
      DrawGlyph(c, p.glyph, fw / 2, fh * 0.4f, std::min(fw, fh) * 0.66f, ink);
      DrawLabel(c, p.label, fw * 0.08f, fh * 0.72f, fw * 0.84f, fh * 0.26f, fh * 0.26f, ink);
    } else if (!p.glyph.empty()) {
      DrawGlyph(c, p.glyph, fw / 2, fh / 2, std::min(fw, fh) * 0.86f, ink);
    } else {
      DrawLabel(c, p.label, fw * 0.1f, fh * 0.1f, fw * 0.8f, fh * 0.8f, fh * 0.5f, ink);
    }
    c.Into(out);
    return;
  }
  const float pad = edgeWidth * 2;
  if (p.shape == Shape::Counter) {
    // The sign on the left in a square of the height; the count is the window's own text.
    const float side = fh - 2 * pad;
    if (!p.glyph.empty()) DrawGlyph(c, p.glyph, pad + side / 2, fh / 2, side * 0.8f, ink);
    else DrawLabel(c, p.label, pad, pad, fw * 0.45f - pad, fh - 2 * pad, fh * 0.5f, ink);
  } else if (!p.glyph.empty() && !p.label.empty()) {
    // Sign above, word below.
    DrawGlyph(c, p.glyph, fw / 2, fh * 0.38f, std::min(fw - 2 * pad, fh * 0.5f), ink);
    DrawLabel(c, p.label, pad, fh * 0.66f, fw - 2 * pad, fh * 0.3f, fh * 0.3f, ink);
  } else if (!p.glyph.empty()) {
    DrawGlyph(c, p.glyph, fw / 2, fh / 2, std::min(fw, fh) * 0.6f, ink);
  } else {
    const bool round = p.shape == Shape::Icon;
    // On a 96 by 96 icon the inset is 17.28, which puts the corners of the label's box 43.4 from
    // the centre, just within the fill's radius of 44.
    const float inset = round ? std::min(fw, fh) * 0.18f : pad;
    DrawLabel(c, p.label, inset, inset, fw - 2 * inset, fh - 2 * inset, fh * (round ? 0.45f : 0.5f), ink);
  }
  c.Into(out);
}

}  // namespace

// Painted when its pixels are first needed: a level run that draws nothing draws no stand-in.
std::unique_ptr<engine::Texture2D> Paint(const Picture& p) {
  int w = 0, h = 0;
  SizeOf(p, w, h);
  // The picture is captured by copy, so the caller's may be gone by the time the pixels are drawn.
  return std::make_unique<engine::Texture2D>(w, h, [p, w, h](std::vector<uint8_t>& pixels) { PaintInto(p, w, h, pixels); });
}

}  // namespace Client::StandIn
