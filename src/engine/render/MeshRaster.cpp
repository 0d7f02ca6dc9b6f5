/*
 * Fills screen-space triangles into an RGBA buffer, with a depth key and a copy of the colour kept
 * for each opaque mesh pixel. The constructor fixes the pixel window, DrawDue feeds meshes in list
 * order to Draw, and Triangle tests, shades and writes the pixels. KeepNearer then uses the kept
 * keys and colours to restore mesh pixels after a quad has been painted over them. Both buffers
 * belong to the thread and are shared by its rasters, so one pass must be finished before the next
 * draws a mesh.
 */
#include "engine/render/MeshRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Clamping first keeps the cast in range; the added 0.5 rounds to nearest, so 0.5 gives 128.
inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Twice the signed area of (a, b, p): positive when p lies left of a -> b.
inline float Edge(Vec2 a, Vec2 b, float x, float y) { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); }

// A pixel centre exactly on an edge belongs to the triangle on its left and top
// edges only, so that triangles sharing an edge draw its pixels once.
inline bool OwnsEdge(Vec2 a, Vec2 b) { return b.y < a.y || (b.y == a.y && b.x < a.x); }

inline const uint8_t* Texel(const DrawImage& img, float u, float v) {
  const float fu = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(img.width);
  const float fv = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(img.height);
  const int tx = std::clamp(static_cast<int>(fu), 0, img.width - 1);
  const int ty = std::clamp(static_cast<int>(fv), 0, img.height - 1);
  return img.rgba + (static_cast<size_t>(ty) * img.width + tx) * 4;
}

// Adding 127 before dividing by 255 rounds to nearest. With r = 200, a = 128 and 100 below: (25600
// + 12700 + 127) / 255 = 150.
inline void Blend(uint8_t* d, int r, int g, int b, int a) {
  const int ia = 255 - a;
  d[0] = static_cast<uint8_t>((r * a + d[0] * ia + 127) / 255);
  d[1] = static_cast<uint8_t>((g * a + d[1] * ia + 127) / 255);
  d[2] = static_cast<uint8_t>((b * a + d[2] * ia + 127) / 255);
  d[3] = static_cast<uint8_t>(a + (d[3] * ia + 127) / 255);
}

// The depth and colour buffers are kept between passes and frames, so that drawing does not allocate.
std::vector<float>& DepthBuffer() {
  static thread_local std::vector<float> depth;
  return depth;
}
// Keeps old contents from earlier passes; a pixel may be read only where this pass's depth is no
// longer infinity.
std::vector<uint8_t>& ColourBuffer() {
  static thread_local std::vector<uint8_t> colour;
  return colour;
}

// An empty rectangle adds nothing, wherever it lies; otherwise its corner would stretch the
// result.
Rect Union(Rect a, Rect b) {
  if (a.width <= 0 || a.height <= 0) return b;
  if (b.width <= 0 || b.height <= 0) return a;
  return Rect::MinMax(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()), std::max(a.xMax(), b.xMax()),
                      std::max(a.yMax(), b.yMax()));
}

}  // namespace

// Empty or NaN bounds leave the window at zero size, and Draw then does nothing.
MeshRaster::MeshRaster(const DrawPass& pass, std::vector<uint8_t>& rgba, int width, int height, Rect bounds)
    : pass_(pass), rgba_(rgba), width_(width), height_(height) {
  if (!(bounds.width > 0) || !(bounds.height > 0)) return;
  // Limits are applied as floats before the casts, since casting a float beyond the int range is
  // undefined. Bounds from 2.3 to 5.2 cover pixels 2 up to, not including, 6.
  x0_ = std::max(0, static_cast<int>(std::floor(std::max(bounds.xMin(), 0.0f))));
  y0_ = std::max(0, static_cast<int>(std::floor(std::max(bounds.yMin(), 0.0f))));
  x1_ = std::min(width, static_cast<int>(std::ceil(std::min(bounds.xMax(), static_cast<float>(width)))));
  y1_ = std::min(height, static_cast<int>(std::ceil(std::min(bounds.yMax(), static_cast<float>(height)))));
  if (x1_ < x0_) x1_ = x0_;
  if (y1_ < y0_) y1_ = y0_;
}

// next_ only moves forward, so the meshes must be sorted by afterQuads and the calls must come
// with rising counts. AddPart gives that order by appending with the current quad count.
void MeshRaster::DrawDue(size_t quads) {
  const auto& meshes = pass_.meshes;
  while (next_ < meshes.size() && meshes[next_].afterQuads <= quads) Draw(meshes[next_++]);
}

void MeshRaster::KeepNearer(float depth, Rect bounds) {
  // Nothing can be nearer than minus infinity, so a quad at that depth stays on top.
  if (!drawn_ || !(depth > -std::numeric_limits<float>::infinity())) return;
  if (std::isnan(depth)) return;
  if (perspective_ && !(depth > 0)) return;  // at or behind the eye: in front of every mesh
  // Brings the quad's depth to the measure of the depth buffer: distance 2 becomes -0.5 and
  // distance 4 becomes -0.25, so the smaller key is still the nearer.
  const float key = perspective_ ? -1.0f / depth : depth;
  if (!(bounds.width > 0) || !(bounds.height > 0)) return;
  if (!std::isfinite(bounds.x) || !std::isfinite(bounds.y) || !std::isfinite(bounds.xMax()) ||
      !std::isfinite(bounds.yMax()))
    return;  // a quad with corners not finite is not drawn either
  const int bx0 = std::max(x0_, static_cast<int>(std::floor(std::max(bounds.xMin(), static_cast<float>(x0_)))));
  const int by0 = std::max(y0_, static_cast<int>(std::floor(std::max(bounds.yMin(), static_cast<float>(y0_)))));
  const int bx1 = std::min(x1_, static_cast<int>(std::ceil(std::min(bounds.xMax(), static_cast<float>(x1_)))));
  const int by1 = std::min(y1_, static_cast<int>(std::ceil(std::min(bounds.yMax(), static_cast<float>(y1_)))));
  const int stride = x1_ - x0_;
  const std::vector<float>& dz = *depth_;
  const std::vector<uint8_t>& col = *colour_;
  for (int y = by0; y < by1; ++y) {
    // Screen y counts up from the bottom while row 0 of the buffer is the top: at height 100, y =
    // 0 is row 99. The depth and colour buffers are not flipped.
    uint8_t* row = rgba_.data() + static_cast<size_t>(height_ - 1 - y) * width_ * 4;
    const size_t base = static_cast<size_t>(y - y0_) * stride;
    for (int x = bx0; x < bx1; ++x) {
      const size_t i = base + static_cast<size_t>(x - x0_);
      // Pixels without an opaque mesh hold infinity and fail here, so their old colours are not
      // copied. At equal depth the quad stays.
      if (!(dz[i] < key)) continue;
      std::copy(col.begin() + static_cast<long>(i * 4), col.begin() + static_cast<long>(i * 4 + 4), row + x * 4);
    }
  }
}

// Meshes are paired by index. A changed one adds both its old and its new bounds, since the old
// place must be redrawn too; one inserted at the front shifts the pairs after it.
Rect MeshRaster::ChangedArea(const std::vector<DrawMesh>& before, const std::vector<DrawMesh>& now) {
  Rect dirty;
  const size_t common = std::min(before.size(), now.size());
  for (size_t k = 0; k < common; ++k)
    if (!(before[k] == now[k])) dirty = Union(dirty, Union(Bounds(before[k]), Bounds(now[k])));
  for (size_t k = common; k < before.size(); ++k) dirty = Union(dirty, Bounds(before[k]));
  for (size_t k = common; k < now.size(); ++k) dirty = Union(dirty, Bounds(now[k]));
  return dirty;
}

Rect MeshRaster::Bounds(const DrawMesh& m) {
  if (m.vertices.empty()) return {};
  float x0 = m.vertices[0].p.x, x1 = x0, y0 = m.vertices[0].p.y, y1 = y0;
  for (const DrawMeshVertex& v : m.vertices) {
    x0 = std::min(x0, v.p.x), x1 = std::max(x1, v.p.x);
    y0 = std::min(y0, v.p.y), y1 = std::max(y1, v.p.y);
  }
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return {};
  // Leaves a margin of a pixel around the rounded box: x from 2.3 to 5.2 becomes 1 to 7.
  return Rect::MinMax(std::floor(x0) - 1, std::floor(y0) - 1, std::ceil(x1) + 1, std::ceil(y1) + 1);
}

void MeshRaster::Draw(const DrawMesh& m) {
  if (x1_ <= x0_ || y1_ <= y0_ || m.indices.empty()) return;
  if (rgba_.size() < static_cast<size_t>(width_) * height_ * 4) return;
  // Set up by the first mesh, so a pass without meshes does not pay for clearing the depth.
  // Infinity lets the first fragment win; the colours need no clearing.
  if (!depth_) {
    const size_t pixels = static_cast<size_t>(x1_ - x0_) * (y1_ - y0_);
    depth_ = &DepthBuffer();
    depth_->assign(pixels, std::numeric_limits<float>::infinity());
    colour_ = &ColourBuffer();
    if (colour_->size() < pixels * 4) colour_->resize(pixels * 4);
    // Taken from the first mesh only: KeepNearer relies on all meshes of a pass sharing one kind
    // of projection.
    perspective_ = m.perspective;
  }
  const size_t n = m.vertices.size();
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    if (a >= n || b >= n || c >= n) continue;
    Triangle(m.vertices[a], m.vertices[b], m.vertices[c], m);
  }
}

void MeshRaster::Triangle(const DrawMeshVertex& va, const DrawMeshVertex& vb0, const DrawMeshVertex& vc0,
                          const DrawMesh& m) {
  const DrawMeshVertex* A = &va;
  const DrawMeshVertex* B = &vb0;
  const DrawMeshVertex* C = &vc0;
  Vec2 a{A->p.x, A->p.y}, b{B->p.x, B->p.y}, c{C->p.x, C->p.y};
  float area = Edge(a, b, c.x, c.y);
  // Turns the triangle so that the area is positive and the edge values inside are not negative.
  // Both windings are therefore drawn, with no culling of back faces. The pointers are swapped
  // with the corners to keep colours and uvs at their points.
  if (area < 0) {
    std::swap(B, C);
    std::swap(b, c);
    area = -area;
  }
  // Written as a negated test so that NaN is rejected too.
  if (!(area > 1e-8f) || !std::isfinite(area)) return;  // degenerate, or not a number
  const bool persp = m.perspective;
  if (persp && !(A->p.z > 1e-6f && B->p.z > 1e-6f && C->p.z > 1e-6f)) return;  // behind the eye
  if (!std::isfinite(A->p.z) || !std::isfinite(B->p.z) || !std::isfinite(C->p.z)) return;

  // Cut to the window while still floats, which keeps the casts in range and the loops inside the
  // depth buffer.
  const float minX = std::max(std::min({a.x, b.x, c.x}), static_cast<float>(x0_));
  const float maxX = std::min(std::max({a.x, b.x, c.x}), static_cast<float>(x1_));
  const float minY = std::max(std::min({a.y, b.y, c.y}), static_cast<float>(y0_));
  const float maxY = std::min(std::max({a.y, b.y, c.y}), static_cast<float>(y1_));
  if (!(minX < maxX) || !(minY < maxY)) return;
  const int px0 = static_cast<int>(std::floor(minX)), px1 = static_cast<int>(std::ceil(maxX));
  const int py0 = static_cast<int>(std::floor(minY)), py1 = static_cast<int>(std::ceil(maxY));

  // Each edge is named after the corner opposite it, whose weight its edge value gives.
  const bool ownA = OwnsEdge(b, c), ownB = OwnsEdge(c, a), ownC = OwnsEdge(a, b);
  const DrawImage& img = m.image;
  const bool textured = img.rgba && img.width > 0 && img.height > 0;
  const float inv = 1.0f / area;
  // Depth keys (smaller is nearer) and attribute weights, both linear in screen space.
  const float ka = persp ? -1.0f / A->p.z : A->p.z;
  const float kb = persp ? -1.0f / B->p.z : B->p.z;
  const float kc = persp ? -1.0f / C->p.z : C->p.z;
  const float wa0 = persp ? 1.0f / A->p.z : 1.0f;
  const float wb0 = persp ? 1.0f / B->p.z : 1.0f;
  const float wc0 = persp ? 1.0f / C->p.z : 1.0f;
  // Edge functions step by these per pixel to the right.
  const float dA = -(c.y - b.y), dB = -(a.y - c.y), dC = -(b.y - a.y);
  std::vector<float>& depth = *depth_;
  const int stride = x1_ - x0_;

  for (int y = py0; y < py1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    uint8_t* row = rgba_.data() + static_cast<size_t>(height_ - 1 - y) * width_ * 4;
    float* drow = depth.data() + static_cast<size_t>(y - y0_) * stride;
    const float sx = static_cast<float>(px0) + 0.5f;
    // Computed afresh at the first pixel centre of each row, so rounding from the steps along x
    // does not build up from row to row.
    float ea = Edge(b, c, sx, py), eb = Edge(c, a, sx, py), ec = Edge(a, b, sx, py);
    // The steps stand in the loop header because the `continue`s below must advance the edge
    // values as well.
    for (int x = px0; x < px1; ++x, ea += dA, eb += dB, ec += dC) {
      if (ea < 0 || eb < 0 || ec < 0) continue;
      if ((ea == 0 && !ownA) || (eb == 0 && !ownB) || (ec == 0 && !ownC)) continue;
      const float la = ea * inv, lb = eb * inv, lc = ec * inv;
      const float key = la * ka + lb * kb + lc * kc;
      float& dz = drow[x - x0_];
      // Strictly less: at equal depth the pixel drawn first stays.
      if (!(key < dz)) continue;
      float wa = la, wb = lb, wc = lc;
      if (persp) {
        // Colours and uvs are linear on screen only after division by distance. Halfway on screen
        // between A at z = 1 and B at z = 3, q = 0.5 + 0.1667 and wa = 0.5 / 0.6667 = 0.75, so the
        // nearer corner counts for more.
        const float q = la * wa0 + lb * wb0 + lc * wc0;
        if (!(q > 0)) continue;
        wa = la * wa0 / q, wb = lb * wb0 / q, wc = lc * wc0 / q;
      }
      int r = ToByte(A->color.r * wa + B->color.r * wb + C->color.r * wc);
      int g = ToByte(A->color.g * wa + B->color.g * wb + C->color.g * wc);
      int bl = ToByte(A->color.b * wa + B->color.b * wb + C->color.b * wc);
      int al = ToByte(A->color.a * wa + B->color.a * wb + C->color.a * wc);
      if (textured) {
        const uint8_t* t = Texel(img, A->uv.x * wa + B->uv.x * wb + C->uv.x * wc, A->uv.y * wa + B->uv.y * wb + C->uv.y * wc);
        r = (t[0] * r + 127) / 255;
        g = (t[1] * g + 127) / 255;
        bl = (t[2] * bl + 127) / 255;
        al = (t[3] * al + 127) / 255;
      }
      // A fully transparent pixel leaves both colour and depth alone.
      if (al <= 0) continue;
      uint8_t* d = row + static_cast<size_t>(x) * 4;
      if (al >= 255) {
        d[0] = static_cast<uint8_t>(r);
        d[1] = static_cast<uint8_t>(g);
        d[2] = static_cast<uint8_t>(bl);
        d[3] = 255;
        dz = key;
        // Kept for KeepNearer, and written together with the depth key so that the two describe
        // the same fragment.
        uint8_t* keep = colour_->data() + (static_cast<size_t>(y - y0_) * stride + static_cast<size_t>(x - x0_)) * 4;
        std::copy(d, d + 4, keep);
        drawn_ = true;
      } else {
        // Tested against the depth but not recorded in it, so overlapping translucent triangles
        // depend on draw order, and KeepNearer does not restore them.
        Blend(d, r, g, bl, al);
      }
    }
  }
}

}  // namespace engine
