#pragma once
// Runs of RGBA8 pixels written the way the software renderer draws: a colour
// over what is there (source-over at an 8-bit coverage), and sampled texels
// tinted by a colour. The span functions do several pixels at a time (AVX2
// where the processor has it, else SSE2 where the compiler has it, else one at
// a time) and give exactly the pixels of the one-pixel rule (`Blend`,
// `TintedTexel`), which they are tested against; MIRVEX_PIXEL_STEPS=narrow in
// the environment leaves out the AVX2 steps.
//
// The rule, per channel c of a pixel under a colour S at coverage a:
//   c' = (S.c * a + c * (255 - a) + 127) / 255, the alpha channel with S.a = 255;
// a tinted texel is (t.c * tint.c + 127) / 255 per channel, and its alpha is the coverage.

#include <cstdint>

namespace engine::pixels {

// One pixel: (r, g, b) over d at coverage a (0..255).
inline void Blend(uint8_t* d, int r, int g, int b, int a) {
  const int ia = 255 - a;
  d[0] = static_cast<uint8_t>((r * a + d[0] * ia + 127) / 255);
  d[1] = static_cast<uint8_t>((g * a + d[1] * ia + 127) / 255);
  d[2] = static_cast<uint8_t>((b * a + d[2] * ia + 127) / 255);
  d[3] = static_cast<uint8_t>(a + (d[3] * ia + 127) / 255);
}

// One pixel: a texel tinted by (r, g, b, a) drawn over d (nothing at alpha 0, a
// replacement at 255, a blend between).
inline void TintedTexel(uint8_t* d, const uint8_t* texel, int r, int g, int b, int a) {
  const int ta = (texel[3] * a + 127) / 255;
  if (ta <= 0) return;
  const int tr = (texel[0] * r + 127) / 255, tg = (texel[1] * g + 127) / 255, tb = (texel[2] * b + 127) / 255;
  if (ta >= 255) {
    d[0] = static_cast<uint8_t>(tr);
    d[1] = static_cast<uint8_t>(tg);
    d[2] = static_cast<uint8_t>(tb);
    d[3] = 255;
  } else {
    Blend(d, tr, tg, tb, ta);
  }
}

// The texels of a row of a picture at the n pixel columns x, x + 1, ...: column
// (u0 + du * x) * width of the row, the caller having made sure that every one
// falls inside it (0 <= column < width).
void GatherColumns(uint8_t* out, const uint8_t* texRow, float u0, float du, float width, int x, int n);

// How the columns of a span follow each other.
enum class ColumnSteps : uint8_t {
  Apart,   // anyhow (a picture shrunk)
  Close,   // each the one before it or its neighbour, all one way (a picture enlarged, or mirrored)
  InTurn,  // each the one after the one before (a picture at its own size)
};

// The texel column of each of the n pixel columns x, x + 1, ... of a span whose
// u is u0 + du * x: (u0 + du * x) * width truncated, kept inside 0 .. columns - 1
// (the one-pixel rule's column, the same as GatherColumns' where that is inside).
ColumnSteps ColumnsOf(int32_t* cols, float u0, float du, float width, int columns, int x, int n);
// The texels of a row of `columns` texels at the given columns (each inside it),
// which follow each other as `steps` says.
void GatherIndexed(uint8_t* out, const uint8_t* texRow, int columns, const int32_t* cols, int n, ColumnSteps steps);

// n pixels set to one RGBA value.
void Fill(uint8_t* d, int n, const uint8_t rgba[4]);
// n pixels under (r, g, b) at coverage a.
void BlendSolid(uint8_t* d, int n, int r, int g, int b, int a);
// n pixels under n texels (RGBA each, one after the other) tinted by (r, g, b, a).
void TintedTexels(uint8_t* d, const uint8_t* texels, int n, int r, int g, int b, int a);
// The same for texels that are all of alpha 255 (each then shows at coverage a).
void TintedOpaqueTexels(uint8_t* d, const uint8_t* texels, int n, int r, int g, int b, int a);

// The same over `count` rows of n pixels each: rows[i] is the first pixel of
// row i, texels[i] its n texels (the steps set up once for all the rows).
void FillRows(uint8_t* const* rows, int count, int n, const uint8_t rgba[4]);
void BlendSolidRows(uint8_t* const* rows, int count, int n, int r, int g, int b, int a);
void TintedTexelRows(uint8_t* const* rows, const uint8_t* const* texels, int count, int n, int r, int g, int b, int a);
void TintedOpaqueTexelRows(uint8_t* const* rows, const uint8_t* const* texels, int count, int n, int r, int g, int b,
                           int a);

}  // namespace engine::pixels
