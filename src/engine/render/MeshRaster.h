#pragma once
// Draws a pass's world meshes into an RGBA buffer: triangles with a depth
// buffer of the pass's own (nearer wins; only opaque pixels write depth), the
// lit vertex colours interpolated (for a perspective camera, with depth and
// texture coordinates correct for the perspective), the texture sampled at the
// nearest texel, source-over blending.
//
// A renderer drawing a pass's quads in order calls DrawDue(n) before its quad
// n, and DrawDue(SIZE_MAX) after the last, so that each mesh lands at its place
// among them; after each quad, KeepNearer(depth, bounds) puts back the mesh
// pixels nearer than the quad (a world sprite behind a character does not hide
// it, whatever their order).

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

  // After a quad at `depth` (distance in front of the camera) was drawn within
  // `bounds`: the opaque mesh pixels there that are nearer show again.
  void KeepNearer(float depth, Rect bounds);

  // The pixels a mesh may touch.
  static Rect Bounds(const DrawMesh& mesh);
  // The pixels that differ between two frames' meshes of a pass (mesh by mesh).
  static Rect ChangedArea(const std::vector<DrawMesh>& before, const std::vector<DrawMesh>& now);

 private:
  void Draw(const DrawMesh& mesh);
  void Triangle(const DrawMeshVertex& a, const DrawMeshVertex& b, const DrawMeshVertex& c, const DrawMesh& mesh);

  const DrawPass& pass_;
  std::vector<uint8_t>& rgba_;
  int width_, height_;
  int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;  // the pixels drawn: [x0, x1) x [y0, y1)
  size_t next_ = 0;                        // the first mesh not drawn yet
  bool perspective_ = false;               // the depth keys are -1 / distance
  bool drawn_ = false;                     // some mesh pixel was written
  std::vector<float>* depth_ = nullptr;    // one a pixel of the bounds, set up by the first mesh
  std::vector<uint8_t>* colour_ = nullptr;  // the opaque mesh pixels written, RGBA
};

}  // namespace engine
