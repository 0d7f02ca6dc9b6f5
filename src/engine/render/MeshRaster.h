#pragma once
// Draws a pass's world meshes into an RGBA buffer: triangles with a depth
// buffer of the pass's own (nearer wins; only opaque pixels write depth), the
// lit vertex colours interpolated (for a perspective camera, with depth and
// texture coordinates correct for the perspective), the texture sampled at the
// nearest texel, source-over blending.
//
// A renderer drawing a pass's quads in order calls DrawDue(n) before its quad
// n, and DrawDue(SIZE_MAX) after the last, so that each mesh lands at its place
// among them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class MeshRaster {
 public:
  // `bounds`: the pixels the pass may touch (already cut to the buffer).
  MeshRaster(const DrawPass& pass, std::vector<uint8_t>& rgba, int width, int height, Rect bounds);

  // Draws the meshes whose place comes once `quads` quads have been drawn.
  void DrawDue(size_t quads);

  // The pixels a mesh may touch.
  static Rect Bounds(const DrawMesh& mesh);

 private:
  void Draw(const DrawMesh& mesh);
  void Triangle(const DrawMeshVertex& a, const DrawMeshVertex& b, const DrawMeshVertex& c, const DrawMesh& mesh);

  const DrawPass& pass_;
  std::vector<uint8_t>& rgba_;
  int width_, height_;
  int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;  // the pixels drawn: [x0, x1) x [y0, y1)
  size_t next_ = 0;                        // the first mesh not drawn yet
  std::vector<float>* depth_ = nullptr;    // one a pixel of the bounds, set up by the first mesh
};

}  // namespace engine
