// The software renderer's fast paths give the pixels of its one-pixel rule:
// spans blended several pixels at a time against the rule over tables of
// colours, coverages and tints (0 and 255 among them), and quads hidden by later
// opaque ones (drawn only where they may show) against the same quads drawn one
// pass each, where nothing can hide them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/ImageId.h"
#include "engine/render/DrawList.h"
#include "engine/render/FlatRenderer.h"
#include "engine/render/PixelSpan.h"

namespace engine {
namespace {

const int kValues[] = {0, 1, 2, 63, 127, 128, 129, 200, 254, 255};

// n texels: every value in each colour channel, out of step, and the alpha of alphaAt(i).
template <class Alpha>
std::vector<uint8_t> Texels(int n, Alpha alphaAt) {
  std::vector<uint8_t> texels(static_cast<size_t>(n) * 4);
  for (int i = 0; i < n; ++i) {
    texels[i * 4 + 0] = static_cast<uint8_t>(i % 256);
    texels[i * 4 + 1] = static_cast<uint8_t>((255 - i) & 255);
    texels[i * 4 + 2] = static_cast<uint8_t>((i * 31) % 256);
    texels[i * 4 + 3] = static_cast<uint8_t>(alphaAt(i));
  }
  return texels;
}

// A row of every 8-bit value per channel, channels out of step.
std::vector<uint8_t> Under(int n) {
  std::vector<uint8_t> row(static_cast<size_t>(n) * 4);
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < 4; ++c) row[static_cast<size_t>(i) * 4 + c] = static_cast<uint8_t>((i + 67 * c) % 256);
  return row;
}

// Span lengths: every value under, tails past the last whole groups of eight
// and four pixels, and spans shorter than eight.
const int kLengths[] = {263, 1, 3, 7, 8, 9, 12};

TEST(PixelSpan, ASolidColourBlendsAsThePixelRuleAtEveryCoverage) {
  for (int n : kLengths)
    for (int a = 0; a <= 255; ++a)
      for (int r : kValues) {
        const int g = 255 - r, b = (r * 7) % 256;
        // One pixel more than the span, which must stay as it was.
        std::vector<uint8_t> fast = Under(n + 1), rule = Under(n + 1);
        pixels::BlendSolid(fast.data(), n, r, g, b, a);
        for (int i = 0; i < n; ++i) pixels::Blend(rule.data() + i * 4, r, g, b, a);
        ASSERT_EQ(fast, rule) << n << " pixels of colour " << r << "," << g << "," << b << " at coverage " << a;
      }
}

TEST(PixelSpan, TintedTexelsDrawAsThePixelRule) {
  // Texels: every value in each channel, the alpha running through the table so
  // that groups of four mix hidden, replacing and blended texels.
  const int n = 263;
  std::vector<uint8_t> texels = Texels(n, [](int i) { return kValues[(i / 3) % 10]; });
  // And runs of four wholly hidden and wholly opaque texels.
  for (int c = 0; c < 8; ++c) texels[c * 4 + 3] = c < 4 ? 0 : 255;
  for (int tr : kValues)
    for (int ta : kValues) {
      const int tints[][4] = {{tr, tr, tr, ta}, {255, 255, 255, ta}, {tr, 255 - tr, 128, ta}, {255, 255, 255, 255}};
      for (const auto& t : tints)
        for (int len : kLengths)
          for (int from : {0, 5}) {  // short spans from the hidden-and-opaque run and from mixed texels
            if (len == n && from > 0) continue;
            std::vector<uint8_t> fast = Under(len + 1), rule = Under(len + 1);
            const uint8_t* src = texels.data() + from * 4;
            pixels::TintedTexels(fast.data(), src, len, t[0], t[1], t[2], t[3]);
            for (int i = 0; i < len; ++i) pixels::TintedTexel(rule.data() + i * 4, src + i * 4, t[0], t[1], t[2], t[3]);
            ASSERT_EQ(fast, rule) << len << " texels from " << from << ", tint " << t[0] << "," << t[1] << "," << t[2]
                                  << "," << t[3];
          }
    }
}

TEST(PixelSpan, OpaqueTexelsDrawAsThePixelRuleAtEveryTint) {
  const int n = 263;
  const std::vector<uint8_t> texels = Texels(n, [](int) { return 255; });
  for (int a = 0; a <= 255; ++a)
    for (int tr : kValues) {
      const int tints[][3] = {{255, 255, 255}, {tr, tr, tr}, {tr, 255 - tr, 128}};
      for (const auto& t : tints)
        for (int len : kLengths) {
          std::vector<uint8_t> fast = Under(len + 1), rule = Under(len + 1);
          pixels::TintedOpaqueTexels(fast.data(), texels.data(), len, t[0], t[1], t[2], a);
          for (int i = 0; i < len; ++i)
            pixels::TintedTexel(rule.data() + i * 4, texels.data() + i * 4, t[0], t[1], t[2], a);
          ASSERT_EQ(fast, rule) << len << " texels, tint " << t[0] << "," << t[1] << "," << t[2] << "," << a;
        }
    }
}

TEST(PixelSpan, RowsAtATimeDrawEachRowAsItsOwnSpan) {
  // Rows of a buffer under rows of texels, some opaque: each row drawn alone is the reference.
  const int rows = 5, w = 40;
  std::vector<uint8_t> texels(static_cast<size_t>(rows) * w * 4), opaque = texels;
  for (size_t i = 0; i < texels.size(); ++i) {
    texels[i] = static_cast<uint8_t>((i * 37 + i / 4) % 256);
    opaque[i] = i % 4 == 3 ? 255 : texels[i];
  }
  const uint8_t px[4] = {10, 20, 30, 255};
  for (int n : {1, 5, 8, 9, 23, 40})
    for (int a : {0, 77, 255}) {
      std::vector<uint8_t> fast = Under(rows * w), rule = fast;
      uint8_t* at[rows];
      const uint8_t* from[rows];
      const uint8_t* fromOpaque[rows];
      for (int k = 0; k < rows; ++k) {
        at[k] = fast.data() + static_cast<size_t>((rows - 1 - k) * w) * 4;  // rows in any order
        from[k] = texels.data() + static_cast<size_t>(k * w) * 4;
        fromOpaque[k] = opaque.data() + static_cast<size_t>(k * w) * 4;
      }
      const auto same = [&](const char* what) {
        ASSERT_EQ(fast, rule) << what << ", " << n << " pixels a row, alpha " << a;
      };
      pixels::FillRows(at, rows, n, px);
      for (int k = 0; k < rows; ++k) pixels::Fill(rule.data() + (at[k] - fast.data()), n, px);
      same("fill");
      pixels::BlendSolidRows(at, rows, n, 200, 100, 50, a);
      for (int k = 0; k < rows; ++k) pixels::BlendSolid(rule.data() + (at[k] - fast.data()), n, 200, 100, 50, a);
      same("solid");
      pixels::TintedTexelRows(at, from, rows, n, 255, 128, 9, a);
      for (int k = 0; k < rows; ++k)
        pixels::TintedTexels(rule.data() + (at[k] - fast.data()), from[k], n, 255, 128, 9, a);
      same("texels");
      pixels::TintedOpaqueTexelRows(at, fromOpaque, rows, n, 255, 255, 255, a);
      for (int k = 0; k < rows; ++k)
        pixels::TintedOpaqueTexels(rule.data() + (at[k] - fast.data()), fromOpaque[k], n, 255, 255, 255, a);
      same("opaque texels");
    }
}

TEST(PixelSpan, TexelsAreGatheredFromTheColumnsOfTheOnePixelRule) {
  const int w = 37;
  std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
  for (size_t i = 0; i < row.size(); ++i) row[i] = static_cast<uint8_t>(i * 13 + 5);
  // Shrunk, enlarged, mirrored and shifted pictures across spans of several lengths.
  const struct {
    float u0, du;
    int x, n;
  } spans[] = {{0.0f, 0.01f, 0, 99}, {0.013f, 0.0021f, 3, 61}, {0.999f, -0.0093f, 0, 107}, {-0.5f, 0.0173f, 30, 29},
               {0.25f, 0.0f, 5, 13}, {0.1f, 0.07f, 0, 12}};
  for (const auto& sp : spans) {
    std::vector<uint8_t> fast(static_cast<size_t>(sp.n) * 4), rule(fast.size());
    for (int k = 0; k < sp.n; ++k) {
      const int col = static_cast<int>((sp.u0 + sp.du * static_cast<float>(sp.x + k)) * static_cast<float>(w));
      ASSERT_GE(col, 0);
      ASSERT_LT(col, w);
      for (int c = 0; c < 4; ++c) rule[k * 4 + c] = row[col * 4 + c];
    }
    pixels::GatherColumns(fast.data(), row.data(), sp.u0, sp.du, static_cast<float>(w), sp.x, sp.n);
    EXPECT_EQ(fast, rule) << "span from " << sp.u0 << " by " << sp.du;
  }
}

TEST(PixelSpan, ColumnsAreTheOnePixelRulesAndTexelsAreGatheredFromThem) {
  const int w = 37;
  std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
  for (size_t i = 0; i < row.size(); ++i) row[i] = static_cast<uint8_t>(i * 13 + 5);
  // Shrunk, enlarged, mirrored, at its own size, and reaching past either edge (the rule's clamp).
  using S = pixels::ColumnSteps;
  const struct {
    float u0, du;
    int x, n;
    S steps;
  } spans[] = {{0.0f, 0.01f, 0, 99, S::Close},        {0.013f, 0.0021f, 3, 61, S::Close},
               {0.999f, -0.0093f, 0, 107, S::Close},  {-0.5f, 0.0173f, 30, 29, S::Close},
               {0.25f, 0.0f, 5, 13, S::Close},        {0.5f / 37, 1.0f / 37, 0, 37, S::InTurn},
               {0.5f / 37, 1.0f / 37, 20, 5, S::InTurn}, {-0.3f, 0.02f, 0, 90, S::Close},
               {0.9f, 0.05f, 0, 7, S::Apart},         {0.1f, 0.07f, 0, 1, S::InTurn},
               {0.0f, 0.004f, 0, 250, S::Close},      {0.99f, -0.003f, 0, 300, S::Close},
               {0.0f, 0.06f, 0, 17, S::Apart}};
  for (const auto& sp : spans) {
    std::vector<int32_t> cols(static_cast<size_t>(sp.n));
    const S steps = pixels::ColumnsOf(cols.data(), sp.u0, sp.du, static_cast<float>(w), w, sp.x, sp.n);
    EXPECT_EQ(steps, sp.steps) << "span from " << sp.u0 << " by " << sp.du;
    std::vector<uint8_t> fast(static_cast<size_t>(sp.n) * 4), rule(fast.size());
    for (int k = 0; k < sp.n; ++k) {
      const float u = sp.u0 + sp.du * static_cast<float>(sp.x + k);
      const int col = std::clamp(static_cast<int>(u * static_cast<float>(w)), 0, w - 1);
      ASSERT_EQ(cols[k], col) << "column " << sp.x + k << " of the span from " << sp.u0 << " by " << sp.du;
      for (int c = 0; c < 4; ++c) rule[k * 4 + c] = row[col * 4 + c];
    }
    pixels::GatherIndexed(fast.data(), row.data(), w, cols.data(), sp.n, steps);
    EXPECT_EQ(fast, rule) << "span from " << sp.u0 << " by " << sp.du;
  }
}

TEST(PixelSpan, AFillSetsEveryPixelOfTheSpanAndNoOther) {
  for (int n : {0, 1, 3, 4, 5, 7, 8, 9, 17, 263}) {
    std::vector<uint8_t> row = Under(n + 2), want = row;
    const uint8_t px[4] = {9, 8, 7, 255};
    pixels::Fill(row.data() + 4, n, px);
    for (int i = 1; i <= n; ++i)
      for (int c = 0; c < 4; ++c) want[i * 4 + c] = px[c];
    EXPECT_EQ(row, want) << n << " pixels";
  }
}

// ---- hidden quads ----

// A picture of w x h, every pixel opaque or some of them not.
DrawImage Picture(int w, int h, std::vector<uint8_t>& keep, bool allOpaque) {
  keep.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = keep.data() + (static_cast<size_t>(y) * w + x) * 4;
      p[0] = static_cast<uint8_t>(x * 40), p[1] = static_cast<uint8_t>(y * 50), p[2] = 90;
      p[3] = allOpaque ? 255 : static_cast<uint8_t>((x + y) % 3 == 0 ? 0 : (x % 2 ? 255 : 120));
    }
  return DrawImage{w, h, keep.data(), NewImageId(), 1};
}

DrawQuad Box(float x0, float y0, float x1, float y1, Color c, DrawImage img = {}, int clip = -1) {
  DrawQuad q;
  q.p[0] = {x0, y0}, q.p[1] = {x0, y1}, q.p[2] = {x1, y1}, q.p[3] = {x1, y0};
  q.uv[0] = {0, 0}, q.uv[1] = {0, 1}, q.uv[2] = {1, 1}, q.uv[3] = {1, 0};
  q.color = c;
  q.image = img;
  q.clip = clip;
  return q;
}

TEST(HiddenQuads, QuadsUnderOpaqueOnesLeaveThePixelsOfEveryQuadDrawnInTurn) {
  const int w = 203, h = 131;  // not whole tiles
  std::vector<uint8_t> opaquePixels, holedPixels;
  const DrawImage opaque = Picture(7, 5, opaquePixels, true);
  const DrawImage holed = Picture(6, 4, holedPixels, false);
  DrawPass pass;
  pass.width = w, pass.height = h;
  pass.viewport = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
  pass.clear = true;
  pass.clearColor = Color(0.1f, 0.2f, 0.3f, 1);
  pass.clips = {Rect(20.5f, 10.25f, 120.0f, 90.0f), Rect(60, 30, 40, 40)};
  pass.clipShapes.resize(2);
  pass.clipShapes[1].parent = 0;
  // Layers of big and small quads, opaque and not, pictures with and without holes, clipped, mirrored and turned.
  pass.quads.push_back(Box(-10, -10, 250, 150, Color(0.9f, 0.1f, 0.1f, 1)));
  for (int i = 0; i < 40; ++i) {
    const float x = static_cast<float>((i * 37) % 190) - 8.3f, y = static_cast<float>((i * 23) % 120) - 5.6f;
    const float s = 14.7f + static_cast<float>((i * 13) % 60);
    const Color c(0.2f + 0.02f * i, 0.5f, 1.0f - 0.02f * i, i % 4 == 1 ? 0.5f : 1.0f);
    DrawQuad q = i % 3 == 0   ? Box(x, y, x + s, y + s * 0.7f, c, opaque)
                 : i % 5 == 0 ? Box(x, y, x + s, y + s, c, holed)
                              : Box(x, y, x + s * 1.3f, y + s, c);
    if (i % 7 == 3) std::swap(q.p[0], q.p[3]), std::swap(q.p[1], q.p[2]);  // mirrored
    if (i % 6 == 4) q.clip = i % 4 == 0 ? 1 : 0;
    if (i == 11) {  // turned a little: never a cover
      q.p[1].x += 6, q.p[2].x += 6;
    }
    pass.quads.push_back(q);
  }
  pass.quads.push_back(Box(30, 20, 180, 110, Color::white(), opaque, 0));  // a clipped cover over most of it
  pass.quads.push_back(Box(40.2f, 30.7f, 90.9f, 70.1f, Color(0, 1, 0, 0.4f)));

  std::vector<uint8_t> drawn(static_cast<size_t>(w) * h * 4, 0);
  FlatRenderer::DrawPassInto(pass, drawn, w, h);

  // The reference: each quad in a pass of its own, so that no later quad can hide it.
  std::vector<uint8_t> inTurn(drawn.size(), 0);
  DrawPass one = pass;
  for (size_t k = 0; k < pass.quads.size(); ++k) {
    one.quads = {pass.quads[k]};
    one.clear = k == 0;
    FlatRenderer::DrawPassInto(one, inTurn, w, h);
  }
  ASSERT_EQ(drawn, inTurn);

  // Drawn again in part (the renderer's changed area), the same pixels.
  std::vector<uint8_t> part = drawn;
  for (size_t i = 0; i < part.size(); ++i) part[i] = static_cast<uint8_t>(i * 7);
  const Rect area(33.5f, 17, 101, 77.5f);
  FlatRenderer::DrawPassInto(pass, part, w, h, area);
  std::vector<uint8_t> partInTurn(drawn.size());
  for (size_t i = 0; i < partInTurn.size(); ++i) partInTurn[i] = static_cast<uint8_t>(i * 7);
  for (size_t k = 0; k < pass.quads.size(); ++k) {
    one.quads = {pass.quads[k]};
    one.clear = k == 0;
    FlatRenderer::DrawPassInto(one, partInTurn, w, h, area);
  }
  EXPECT_EQ(part, partInTurn);
}

}  // namespace
}  // namespace engine
