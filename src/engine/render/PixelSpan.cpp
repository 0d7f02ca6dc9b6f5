#include "engine/render/PixelSpan.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>
// Limited to GCC and Clang because the code below relies on their target attribute and
// __builtin_cpu_supports.
#define MIRVEX_PIXELS_AVX2 1
#endif

namespace engine::pixels {

#if defined(__SSE2__)
namespace {

// x / 255 rounded down in each 16-bit lane: (x * 32897) >> 23, exact for
// every 16-bit x (the blend makes at most 255 * 255 + 127).
inline __m128i Div255(__m128i x) {
  return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<int16_t>(0x8081))), 7);
}

// (s * a + d * (255 - a) + 127) / 255 in each 16-bit lane.
inline __m128i Mix(__m128i s, __m128i d, __m128i a) {
  const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
  // The two weights add up to 255, so the sum of products is at most 65025 and the low 16 bits
  // kept by mullo lose nothing. With s = 200, d = 100, a = 128: 25600 + 12700 + 127 = 38427, which
  // divides to 150.
  const __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia)), _mm_set1_epi16(127));
  return Div255(x);
}

// (t * k + 127) / 255 in each 16-bit lane.
inline __m128i Scale(__m128i t, __m128i k) {
  return Div255(_mm_add_epi16(_mm_mullo_epi16(t, k), _mm_set1_epi16(127)));
}

// Each pixel's alpha lane (3 of each four) copied to its four lanes.
inline __m128i SpreadAlpha(__m128i v) {
  // A register holds two widened pixels, so the low shuffle serves the first and the high shuffle
  // the second.
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

}  // namespace
#endif

#if defined(MIRVEX_PIXELS_AVX2)
// The same steps eight pixels at a time, for processors that have AVX2 (the
// 256-bit unpacks and packs work within each 128-bit half, so pixels keep their order).
namespace {

// Whether the processor has AVX2 and the system saves its registers: asked of
// the processor directly (cpuid, xgetbv) rather than through the compiler's
// run-time (__builtin_cpu_supports), whose constructor would survey every
// feature of the processor at the start of each process; in a virtual machine
// each of those questions leaves the machine.
bool ProcessorHasAvx2() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid_max(0, nullptr) < 7) return false;
  __cpuid(1, eax, ebx, ecx, edx);
  const bool osxsave = (ecx & bit_OSXSAVE) != 0, avx = (ecx & bit_AVX) != 0;
  if (!osxsave || !avx) return false;
  unsigned xcr0Low = 0, xcr0High = 0;
  __asm__("xgetbv" : "=a"(xcr0Low), "=d"(xcr0High) : "c"(0));
  if ((xcr0Low & 0x6) != 0x6) return false;  // the XMM and YMM states
  __cpuid_count(7, 0, eax, ebx, ecx, edx);
  return (ebx & bit_AVX2) != 0;
}

// MIRVEX_PIXEL_STEPS=narrow takes the steps without AVX2 on a processor that
// has it (to test them against the same rule).
bool DetectAvx2() {
  const char* steps = std::getenv("MIRVEX_PIXEL_STEPS");
  if (steps && std::strcmp(steps, "narrow") == 0) return false;
  return ProcessorHasAvx2();
}
// Found once at start, so that a span function's choice is one load (a local
// static's first-use guard makes each call save and restore registers).
const bool kHasAvx2 = DetectAvx2();
inline bool HasAvx2() { return kHasAvx2; }

__attribute__((target("avx2"))) inline __m256i Div255x8(__m256i x) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<int16_t>(0x8081))), 7);
}

__attribute__((target("avx2"))) inline __m256i MixX8(__m256i s, __m256i d, __m256i a) {
  const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
  const __m256i x =
      _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, ia)), _mm256_set1_epi16(127));
  return Div255x8(x);
}

__attribute__((target("avx2"))) inline __m256i SpreadAlphaX8(__m256i v) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// The lanes of the first n (0 < n < 8) pixels of eight.
__attribute__((target("avx2"))) inline __m256i FirstLanes(int n) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Eight pixels under a solid colour: sa is S.c * a + 127 per lane, iav 255 - a.
__attribute__((target("avx2"))) inline __m256i BlendSolid8(__m256i dv, __m256i iav, __m256i sa) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = Div255x8(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), iav), sa));
  const __m256i hi = Div255x8(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), iav), sa));
  return _mm256_packus_epi16(lo, hi);
}

// Eight texels t tinted (unless white) over the eight pixels at p (only the
// lanes of `mask` when masked): false when none of them shows, else the pixels
// they make in `out`. The pixels under are read only when some texel blends with them.
__attribute__((target("avx2"))) inline bool TintedTexels8(__m256i t, bool white, __m256i tint, const uint8_t* p,
                                                          bool masked, __m256i mask, __m256i& out) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i alphaLanes = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
  // Texels of alpha 0 stay hidden whatever the tint (a glyph's box is mostly these).
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(t, alphaBytes), zero)) == -1) return false;
  __m256i tl = _mm256_unpacklo_epi8(t, zero), th = _mm256_unpackhi_epi8(t, zero);
  if (!white) {
    const __m256i round = _mm256_set1_epi16(127);
    tl = Div255x8(_mm256_add_epi16(_mm256_mullo_epi16(tl, tint), round));
    th = Div255x8(_mm256_add_epi16(_mm256_mullo_epi16(th, tint), round));
    t = _mm256_packus_epi16(tl, th);
  }
  const __m256i alpha = _mm256_and_si256(t, alphaBytes);
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) return false;  // none shows
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaBytes)) == -1) {         // all replace
    out = t;
    return true;
  }
  const __m256i dv = masked ? _mm256_maskload_epi32(reinterpret_cast<const int*>(p), mask)
                            : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i lo = MixX8(_mm256_or_si256(tl, alphaLanes), _mm256_unpacklo_epi8(dv, zero), SpreadAlphaX8(tl));
  const __m256i hi = MixX8(_mm256_or_si256(th, alphaLanes), _mm256_unpackhi_epi8(dv, zero), SpreadAlphaX8(th));
  out = _mm256_packus_epi16(lo, hi);
  return true;
}

// The first n lanes of v written to p (a masked store is slow on some processors).
__attribute__((target("avx2"))) inline void StoreFirst(uint8_t* p, __m256i v, int n) {
  alignas(32) uint8_t lanes[32];
  _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), v);
  for (int k = 0; k < n; ++k) std::memcpy(p + k * 4, lanes + k * 4, 4);
}

__attribute__((target("avx2"))) inline __m256i Load8(const uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
__attribute__((target("avx2"))) inline void Store8(uint8_t* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

__attribute__((target("avx2"))) inline __m256i Gather8(const uint8_t* texRow, __m256 vu0, __m256 vdu, __m256 vw,
                                                      __m256i columns) {
  // Multiplies, adds and multiplies in the same order as the single-column loop; another order
  // could round to a neighbouring column.
  const __m256 u = _mm256_mul_ps(_mm256_add_ps(vu0, _mm256_mul_ps(vdu, _mm256_cvtepi32_ps(columns))), vw);
  // The columns are counted in texels and scaled by 4 bytes. Nothing is checked here, so each must
  // lie inside the row.
  return _mm256_i32gather_epi32(reinterpret_cast<const int*>(texRow), _mm256_cvttps_epi32(u), 4);
}

// A span of eight pixels or more ends with the eight before its end, worked out
// before the rest is written (each pixel's result depends on its own pixel and
// texel alone) and stored last over the pixels already done; a shorter one is
// read and written through lane masks.
__attribute__((target("avx2"))) void BlendSolidRowsAvx2(uint8_t* const* rows, int count, int n, int r, int g, int b,
                                                        int a) {
  const __m256i iav = _mm256_set1_epi16(static_cast<int16_t>(255 - a));
  const auto part = [a](int c) { return static_cast<int16_t>(static_cast<uint16_t>(c * a + 127)); };
  const __m256i sa = _mm256_set_epi16(part(255), part(b), part(g), part(r), part(255), part(b), part(g), part(r),
                                      part(255), part(b), part(g), part(r), part(255), part(b), part(g), part(r));
  const __m256i mask = FirstLanes(n);
  for (int k = 0; k < count; ++k) {
    uint8_t* d = rows[k];
    if (n < 8) {
      StoreFirst(d, BlendSolid8(_mm256_maskload_epi32(reinterpret_cast<const int*>(d), mask), iav, sa), n);
      continue;
    }
    const __m256i last = BlendSolid8(Load8(d + (n - 8) * 4), iav, sa);
    for (int i = 0; i + 8 <= n; i += 8) Store8(d + i * 4, BlendSolid8(Load8(d + i * 4), iav, sa));
    Store8(d + (n - 8) * 4, last);
  }
}

__attribute__((target("avx2"))) void TintedTexelRowsAvx2(uint8_t* const* rows, const uint8_t* const* texelRows,
                                                         int count, int n, int r, int g, int b, int a) {
  const bool white = r == 255 && g == 255 && b == 255 && a == 255;
  const auto lane = [](int v) { return static_cast<int16_t>(v); };
  const __m256i tint = _mm256_set_epi16(lane(a), lane(b), lane(g), lane(r), lane(a), lane(b), lane(g), lane(r), lane(a),
                                        lane(b), lane(g), lane(r), lane(a), lane(b), lane(g), lane(r));
  const __m256i mask = FirstLanes(n);
  const __m256i all = _mm256_set1_epi32(-1);
  for (int k = 0; k < count; ++k) {
    uint8_t* d = rows[k];
    const uint8_t* texels = texelRows[k];
    __m256i out;
    if (n < 8) {  // the texels past the end read as hidden
      const __m256i t = _mm256_maskload_epi32(reinterpret_cast<const int*>(texels), mask);
      if (TintedTexels8(t, white, tint, d, true, mask, out)) StoreFirst(d, out, n);
      continue;
    }
    uint8_t* lastAt = d + (n - 8) * 4;
    __m256i last;
    const bool lastShows = TintedTexels8(Load8(texels + (n - 8) * 4), white, tint, lastAt, false, all, last);
    for (int i = 0; i + 8 <= n; i += 8) {
      uint8_t* p = d + i * 4;
      if (TintedTexels8(Load8(texels + i * 4), white, tint, p, false, all, out)) Store8(p, out);
    }
    if (lastShows) Store8(lastAt, last);
  }
}

// Texels of alpha 255 tinted by (r, g, b, a): each shows at coverage a (the
// rule's (255 * a + 127) / 255), so no texel needs its own alpha looked at.
__attribute__((target("avx2"))) inline __m256i OpaqueTexels8(__m256i t, bool white, __m256i tint, bool replace,
                                                            __m256i av, __m256i dv) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i tl = _mm256_unpacklo_epi8(t, zero), th = _mm256_unpackhi_epi8(t, zero);
  if (!white) {  // the alpha lane's tint is 255, which keeps it 255
    const __m256i round = _mm256_set1_epi16(127);
    tl = Div255x8(_mm256_add_epi16(_mm256_mullo_epi16(tl, tint), round));
    th = Div255x8(_mm256_add_epi16(_mm256_mullo_epi16(th, tint), round));
    if (replace) return _mm256_packus_epi16(tl, th);
  } else if (replace) {
    return t;
  }
  const __m256i lo = MixX8(tl, _mm256_unpacklo_epi8(dv, zero), av);
  const __m256i hi = MixX8(th, _mm256_unpackhi_epi8(dv, zero), av);
  return _mm256_packus_epi16(lo, hi);
}

__attribute__((target("avx2"))) void TintedOpaqueTexelRowsAvx2(uint8_t* const* rows, const uint8_t* const* texelRows,
                                                               int count, int n, int r, int g, int b, int a) {
  if (a <= 0) return;
  const bool white = r == 255 && g == 255 && b == 255, replace = a >= 255;
  const auto lane = [](int v) { return static_cast<int16_t>(v); };
  const __m256i tint = _mm256_set_epi16(255, lane(b), lane(g), lane(r), 255, lane(b), lane(g), lane(r), 255, lane(b),
                                        lane(g), lane(r), 255, lane(b), lane(g), lane(r));
  const __m256i av = _mm256_set1_epi16(lane(a));
  const __m256i zero = _mm256_setzero_si256();
  const __m256i mask = FirstLanes(n);
  for (int k = 0; k < count; ++k) {
    uint8_t* d = rows[k];
    const uint8_t* texels = texelRows[k];
    if (n < 8) {
      const __m256i t = _mm256_maskload_epi32(reinterpret_cast<const int*>(texels), mask);
      const __m256i dv = replace ? zero : _mm256_maskload_epi32(reinterpret_cast<const int*>(d), mask);
      StoreFirst(d, OpaqueTexels8(t, white, tint, replace, av, dv), n);
      continue;
    }
    uint8_t* lastAt = d + (n - 8) * 4;
    const __m256i last =
        OpaqueTexels8(Load8(texels + (n - 8) * 4), white, tint, replace, av, replace ? zero : Load8(lastAt));
    for (int i = 0; i + 8 <= n; i += 8) {
      uint8_t* p = d + i * 4;
      Store8(p, OpaqueTexels8(Load8(texels + i * 4), white, tint, replace, av, replace ? zero : Load8(p)));
    }
    Store8(lastAt, last);
  }
}

__attribute__((target("avx2"))) void FillRowsAvx2(uint8_t* const* rows, int count, int n, const uint8_t rgba[4]) {
  uint32_t v = 0;
  std::memcpy(&v, rgba, 4);
  const __m256i px = _mm256_set1_epi32(static_cast<int>(v));
  for (int k = 0; k < count; ++k) {
    uint8_t* d = rows[k];
    if (n < 8) {
      for (int i = 0; i < n; ++i) std::memcpy(d + i * 4, rgba, 4);
      continue;
    }
    for (int i = 0; i + 8 <= n; i += 8) Store8(d + i * 4, px);
    Store8(d + (n - 8) * 4, px);  // the last few, over pixels already set to the same
  }
}

// ColumnsOf eight columns at a time: the same float steps in each lane, and
// the steps between neighbours compared eight at a time.
__attribute__((target("avx2"))) ColumnSteps ColumnsOfAvx2(int32_t* cols, float u0, float du, float width, int columns,
                                                          int x, int n) {
  const __m256 vu0 = _mm256_set1_ps(u0), vdu = _mm256_set1_ps(du), vw = _mm256_set1_ps(width);
  const __m256 last = _mm256_set1_ps(static_cast<float>(columns));
  const __m256i lastColumn = _mm256_set1_epi32(columns - 1);
  const __m256i eight = _mm256_set1_epi32(8);
  __m256i xs = _mm256_setr_epi32(x, x + 1, x + 2, x + 3, x + 4, x + 5, x + 6, x + 7);
  int i = 0;
  for (; i + 8 <= n; i += 8, xs = _mm256_add_epi32(xs, eight)) {
    const __m256 v = _mm256_mul_ps(_mm256_add_ps(vu0, _mm256_mul_ps(vdu, _mm256_cvtepi32_ps(xs))), vw);
    // Below 0 (or not a number) the first column, at or past the end the last.
    const __m256 atLeastZero = _mm256_cmp_ps(v, _mm256_setzero_ps(), _CMP_GE_OQ);
    const __m256 pastEnd = _mm256_cmp_ps(v, last, _CMP_GE_OQ);
    __m256i c = _mm256_cvttps_epi32(v);
    c = _mm256_blendv_epi8(c, lastColumn, _mm256_castps_si256(pastEnd));
    c = _mm256_and_si256(c, _mm256_castps_si256(atLeastZero));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(cols + i), c);
  }
  const float lastF = static_cast<float>(columns);
  for (; i < n; ++i) {
    const float v = (u0 + du * static_cast<float>(x + i)) * width;
    cols[i] = !(v >= 0.0f) ? 0 : v >= lastF ? columns - 1 : static_cast<int32_t>(v);
  }
  // The steps from each column to the next: all 1, all 0 or 1, all 0 or -1.
  const __m256i one = _mm256_set1_epi32(1), zero = _mm256_setzero_si256(), minusOne = _mm256_set1_epi32(-1);
  __m256i notInTurn = zero, notUp = zero, notDown = zero;
  int k = 1;
  for (; k + 8 <= n; k += 8) {
    const __m256i step = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols + k)),
                                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols + k - 1)));
    const __m256i isOne = _mm256_cmpeq_epi32(step, one), isZero = _mm256_cmpeq_epi32(step, zero);
    const __m256i isMinusOne = _mm256_cmpeq_epi32(step, minusOne);
    notInTurn = _mm256_or_si256(notInTurn, _mm256_xor_si256(isOne, minusOne));
    notUp = _mm256_or_si256(notUp, _mm256_xor_si256(_mm256_or_si256(isOne, isZero), minusOne));
    notDown = _mm256_or_si256(notDown, _mm256_xor_si256(_mm256_or_si256(isMinusOne, isZero), minusOne));
  }
  bool inTurn = _mm256_testz_si256(notInTurn, notInTurn) != 0;
  bool up = _mm256_testz_si256(notUp, notUp) != 0;
  bool down = _mm256_testz_si256(notDown, notDown) != 0;
  for (; k < n; ++k) {
    const int32_t step = cols[k] - cols[k - 1];
    inTurn = inTurn && step == 1;
    up = up && (step == 0 || step == 1);
    down = down && (step == 0 || step == -1);
  }
  return inTurn ? ColumnSteps::InTurn : up || down ? ColumnSteps::Close : ColumnSteps::Apart;
}

__attribute__((target("avx2"))) void GatherColumnsAvx2(uint8_t* out, const uint8_t* texRow, float u0, float du,
                                                       float width, int x, int n) {
  const __m256 vu0 = _mm256_set1_ps(u0), vdu = _mm256_set1_ps(du), vw = _mm256_set1_ps(width);
  __m256i xs = _mm256_setr_epi32(x, x + 1, x + 2, x + 3, x + 4, x + 5, x + 6, x + 7);
  const __m256i eight = _mm256_set1_epi32(8);
  int i = 0;
  for (; i + 8 <= n; i += 8, xs = _mm256_add_epi32(xs, eight))
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i * 4), Gather8(texRow, vu0, vdu, vw, xs));
  if (i < n) {  // the last few: the columns past the end read the last one's texel
    alignas(32) uint8_t tail[32];
    const __m256i last = _mm256_min_epi32(xs, _mm256_set1_epi32(x + n - 1));
    _mm256_store_si256(reinterpret_cast<__m256i*>(tail), Gather8(texRow, vu0, vdu, vw, last));
    std::memcpy(out + i * 4, tail, static_cast<size_t>(n - i) * 4);
  }
}

// Close columns: any eight of them lie within eight texels from the least, so
// those eight texels are read at once and put in place (where the row holds them all).
__attribute__((target("avx2"))) void GatherIndexedAvx2(uint8_t* out, const uint8_t* texRow, int columns,
                                                       const int32_t* cols, int n, int close) {
  const int* row = reinterpret_cast<const int*>(texRow);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols + i));
    const int from = std::min(cols[i], cols[i + 7]);
    if (close && from + 8 <= columns) {
      const __m256i texels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + from));
      Store8(out + i * 4, _mm256_permutevar8x32_epi32(texels, _mm256_sub_epi32(at, _mm256_set1_epi32(from))));
    } else {
      Store8(out + i * 4, _mm256_i32gather_epi32(row, at, 4));
    }
  }
  if (i < n) {  // the last few through lane masks
    const __m256i mask = FirstLanes(n - i);
    const __m256i at = _mm256_maskload_epi32(cols + i, mask);
    const __m256i texels = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), row, at, mask, 4);
    StoreFirst(out + i * 4, texels, n - i);
  }
}

}  // namespace
#endif

// The steps without AVX2: 128-bit vectors (SSE2) where the compiler has them, one pixel at a time after.
namespace {

[[gnu::noinline]] void GatherColumnsNarrow(uint8_t* out, const uint8_t* texRow, float u0, float du, float width, int x,
                                           int n) {
  int i = 0;
#if defined(__SSE2__)
  // The same float steps as one column at a time: du * x, then + u0, then * width, truncated.
  const __m128 vu0 = _mm_set1_ps(u0), vdu = _mm_set1_ps(du), vw = _mm_set1_ps(width);
  __m128i xs = _mm_setr_epi32(x, x + 1, x + 2, x + 3);
  const __m128i four = _mm_set1_epi32(4);
  alignas(16) int32_t cols[4];
  for (; i + 4 <= n; i += 4, xs = _mm_add_epi32(xs, four)) {
    const __m128 u = _mm_mul_ps(_mm_add_ps(vu0, _mm_mul_ps(vdu, _mm_cvtepi32_ps(xs))), vw);
    _mm_store_si128(reinterpret_cast<__m128i*>(cols), _mm_cvttps_epi32(u));
    for (int k = 0; k < 4; ++k) std::memcpy(out + (i + k) * 4, texRow + static_cast<size_t>(cols[k]) * 4, 4);
  }
#endif
  for (; i < n; ++i) {
    const int col = static_cast<int>((u0 + du * static_cast<float>(x + i)) * width);
    std::memcpy(out + i * 4, texRow + static_cast<size_t>(col) * 4, 4);
  }
}

[[gnu::noinline]] void GatherIndexedNarrow(uint8_t* out, const uint8_t* texRow, const int32_t* cols, int n) {
  for (int i = 0; i < n; ++i) std::memcpy(out + i * 4, texRow + static_cast<size_t>(cols[i]) * 4, 4);
}

[[gnu::noinline]] void BlendSolidNarrow(uint8_t* d, int n, int r, int g, int b, int a) {
  int i = 0;
#if defined(__SSE2__)
  const int ia = 255 - a;
  const __m128i zero = _mm_setzero_si128();
  const __m128i iav = _mm_set1_epi16(static_cast<int16_t>(ia));
  // The source's part with the rounding: S.c * a + 127, the alpha lane with S.a = 255.
  const auto part = [a](int c) { return static_cast<int16_t>(static_cast<uint16_t>(c * a + 127)); };
  const __m128i sa = _mm_set_epi16(part(255), part(b), part(g), part(r), part(255), part(b), part(g), part(r));
  for (; i + 4 <= n; i += 4) {
    uint8_t* p = d + i * 4;
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i lo = Div255(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), iav), sa));
    const __m128i hi = Div255(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), iav), sa));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) Blend(d + i * 4, r, g, b, a);
}

[[gnu::noinline]] void TintedTexelsNarrow(uint8_t* d, const uint8_t* texels, int n, int r, int g, int b, int a) {
  int i = 0;
#if defined(__SSE2__)
  const bool white = r == 255 && g == 255 && b == 255 && a == 255;
  const __m128i zero = _mm_setzero_si128();
  const __m128i tint = _mm_set_epi16(static_cast<int16_t>(a), static_cast<int16_t>(b), static_cast<int16_t>(g),
                                     static_cast<int16_t>(r), static_cast<int16_t>(a), static_cast<int16_t>(b),
                                     static_cast<int16_t>(g), static_cast<int16_t>(r));
  const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  for (; i + 4 <= n; i += 4) {
    __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i * 4));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(t, alphaBytes), zero)) == 0xFFFF) continue;  // none shows
    __m128i tl = _mm_unpacklo_epi8(t, zero), th = _mm_unpackhi_epi8(t, zero);
    if (!white) {
      tl = Scale(tl, tint);
      th = Scale(th, tint);
      t = _mm_packus_epi16(tl, th);
    }
    const __m128i alpha = _mm_and_si128(t, alphaBytes);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;  // none shows
    uint8_t* p = d + i * 4;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBytes)) == 0xFFFF) {  // all replace
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), t);
      continue;
    }
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i lo = Mix(_mm_or_si128(tl, alphaLanes), _mm_unpacklo_epi8(dv, zero), SpreadAlpha(tl));
    const __m128i hi = Mix(_mm_or_si128(th, alphaLanes), _mm_unpackhi_epi8(dv, zero), SpreadAlpha(th));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) TintedTexel(d + i * 4, texels + i * 4, r, g, b, a);
}

}  // namespace

void GatherColumns(uint8_t* out, const uint8_t* texRow, float u0, float du, float width, int x, int n) {
#if defined(MIRVEX_PIXELS_AVX2)
  if (HasAvx2()) return GatherColumnsAvx2(out, texRow, u0, du, width, x, n);
#endif
  GatherColumnsNarrow(out, texRow, u0, du, width, x, n);
}

namespace {
ColumnSteps ColumnsOfNarrow(int32_t* cols, float u0, float du, float width, int columns, int x, int n);
}  // namespace

ColumnSteps ColumnsOf(int32_t* cols, float u0, float du, float width, int columns, int x, int n) {
#if defined(MIRVEX_PIXELS_AVX2)
  if (HasAvx2()) return ColumnsOfAvx2(cols, u0, du, width, columns, x, n);
#endif
  return ColumnsOfNarrow(cols, u0, du, width, columns, x, n);
}

namespace {

ColumnSteps ColumnsOfNarrow(int32_t* cols, float u0, float du, float width, int columns, int x, int n) {
  const float last = static_cast<float>(columns);
  for (int i = 0; i < n; ++i) {
    const float v = (u0 + du * static_cast<float>(x + i)) * width;
    // Below 0 (or not a number) the first column, at or past the end the last.
    cols[i] = !(v >= 0.0f) ? 0 : v >= last ? columns - 1 : static_cast<int32_t>(v);
  }
  bool inTurn = true, up = true, down = true;
  for (int i = 1; i < n; ++i) {
    const int32_t step = cols[i] - cols[i - 1];
    inTurn = inTurn && step == 1;
    up = up && (step == 0 || step == 1);
    down = down && (step == 0 || step == -1);
  }
  return inTurn ? ColumnSteps::InTurn : up || down ? ColumnSteps::Close : ColumnSteps::Apart;
}

}  // namespace

void GatherIndexed(uint8_t* out, const uint8_t* texRow, int columns, const int32_t* cols, int n, ColumnSteps steps) {
#if defined(MIRVEX_PIXELS_AVX2)
  if (HasAvx2()) return GatherIndexedAvx2(out, texRow, columns, cols, n, steps == ColumnSteps::Apart ? 0 : 1);
#endif
  (void)columns, (void)steps;
  GatherIndexedNarrow(out, texRow, cols, n);
}

void Fill(uint8_t* d, int n, const uint8_t rgba[4]) {
#if defined(MIRVEX_PIXELS_AVX2)
  if (HasAvx2()) return FillRowsAvx2(&d, 1, n, rgba);
#endif
  int i = 0;
#if defined(__SSE2__)
  uint32_t v = 0;
  std::memcpy(&v, rgba, 4);
  const __m128i px = _mm_set1_epi32(static_cast<int>(v));
  for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), px);
#endif
  for (; i < n; ++i) std::memcpy(d + i * 4, rgba, 4);
}

void BlendSolid(uint8_t* d, int n, int r, int g, int b, int a) {
#if defined(MIRVEX_PIXELS_AVX2)
  if (HasAvx2()) return BlendSolidRowsAvx2(&d, 1, n, r, g, b, a);
#endif
  BlendSolidNarrow(d, n, r, g, b, a);
}

void TintedTexels(uint8_t* d, const uint8_t* texels, int n, int r, int g, int b, int a) {
#if defined(MIRVEX_PIXELS_AVX2)
  if (HasAvx2()) return TintedTexelRowsAvx2(&d, &texels, 1, n, r, g, b, a);
#endif
  TintedTexelsNarrow(d, texels, n, r, g, b, a);
}

void TintedOpaqueTexels(uint8_t* d, const uint8_t* texels, int n, int r, int g, int b, int a) {
#if defined(MIRVEX_PIXELS_AVX2)
  if (HasAvx2()) return TintedOpaqueTexelRowsAvx2(&d, &texels, 1, n, r, g, b, a);
#endif
  TintedTexelsNarrow(d, texels, n, r, g, b, a);
}

void FillRows(uint8_t* const* rows, int count, int n, const uint8_t rgba[4]) {
#if defined(MIRVEX_PIXELS_AVX2)
  if (HasAvx2()) return FillRowsAvx2(rows, count, n, rgba);
#endif
  for (int k = 0; k < count; ++k) Fill(rows[k], n, rgba);
}

void BlendSolidRows(uint8_t* const* rows, int count, int n, int r, int g, int b, int a) {
#if defined(MIRVEX_PIXELS_AVX2)
  if (HasAvx2()) return BlendSolidRowsAvx2(rows, count, n, r, g, b, a);
#endif
  for (int k = 0; k < count; ++k) BlendSolidNarrow(rows[k], n, r, g, b, a);
}

void TintedTexelRows(uint8_t* const* rows, const uint8_t* const* texels, int count, int n, int r, int g, int b, int a) {
#if defined(MIRVEX_PIXELS_AVX2)
  if (HasAvx2()) return TintedTexelRowsAvx2(rows, texels, count, n, r, g, b, a);
#endif
  for (int k = 0; k < count; ++k) TintedTexelsNarrow(rows[k], texels[k], n, r, g, b, a);
}

void TintedOpaqueTexelRows(uint8_t* const* rows, const uint8_t* const* texels, int count, int n, int r, int g, int b,
                           int a) {
#if defined(MIRVEX_PIXELS_AVX2)
  if (HasAvx2()) return TintedOpaqueTexelRowsAvx2(rows, texels, count, n, r, g, b, a);
#endif
  for (int k = 0; k < count; ++k) TintedTexelsNarrow(rows[k], texels[k], n, r, g, b, a);
}

}  // namespace engine::pixels
