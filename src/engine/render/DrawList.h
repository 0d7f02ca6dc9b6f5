#pragma once
// What one frame draws, in order: passes (one per camera, plus the overlay
// canvases), each a list of quads in the target's pixels ((0, 0) at the lower
// left). Backends (the flat software renderer, a real window) only draw it.
//
// Every picture carries an id (unique for the process's life) and a version
// that moves on whenever its pixels change, so a backend may keep it cached.
// A quad carries its graphic's material, and the effect of the UI shaders the
// software renderer knows, resolved from the material's shader and properties.
// Clips (masks) nest: each holds its rectangle (already cut by the enclosing
// ones) and, for a shaped mask, the shape of its graphic. After its quads a
// pass may draw triangle batches (the immediate-mode GUI): vertex-coloured,
// optionally textured, each batch cut to its own clip rectangle.
// World meshes come as lit triangles in the target's pixels with their depth;
// each is drawn, depth-tested against the pass's other meshes, at its place
// among the quads (after the first `afterQuads` of them); a world sprite drawn
// later covers a mesh only where it is the nearer.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Material;
class RenderTexture;

// RGBA8 pixels, row 0 at the bottom (as Texture2D keeps them). Not owned.
struct DrawImage {
  int width = 0;
  int height = 0;
  const uint8_t* rgba = nullptr;
  uint64_t id = 0;       // 0: a picture without identity (never cached)
  uint64_t version = 0;  // of its pixels
  bool operator==(const DrawImage&) const = default;
};

// The UI shaders drawn in software ("Custom/UI/QvImageEffect", "Custom/UI/Rounded",
// "Custom/UI/GuideCircle"); any other material draws as the default UI shader.
enum class QuadShader : uint8_t { Default = 0, ImageEffect = 1, Rounded = 2, CircleCutout = 3 };

struct QuadEffect {
  QuadShader shader = QuadShader::Default;
  // ImageEffect: (tone intensity -1..1, saturation 0..1, contrast, -), with `color` the tone colour.
  // Rounded: (width, height, 1 for square left corners, corner radius) in the graphic's local units.
  // CircleCutout: (centre x, centre y, radius, -) in local units, the centre from the lower-left corner.
  Vec4 params;
  Color color{1, 1, 1, 1};
  bool operator==(const QuadEffect&) const = default;
};

struct DrawQuad {
  Vec2 p[4];    // lower left, upper left, upper right, lower right (a parallelogram)
  Vec2 uv[4];   // texture coordinates of the corners, (0, 0) at the image's lower left
  Color color;  // tint (multiplied)
  DrawImage image;  // no pixels: a plain colour
  int clip = -1;    // index into DrawPass::clips, -1 for none
  // A radial fill: only the part of the quad within the swept angle shows. The
  // angle is measured in the quad's own unit square around `fillCenter`.
  bool radial = false;
  Vec2 fillCenter{0.5f, 0.5f};
  float fillStart = 0;  // radians, 0 along the quad's bottom edge direction
  float fillSweep = 0;  // radians shown (negative: clockwise)
  // The graphic's material (null: the default) and what of it the software renderer draws.
  const Material* material = nullptr;
  QuadEffect effect;
  // The corners in the graphic's local rectangle, from its lower-left corner.
  Vec2 local[4];
  // A world sprite's distance in front of the camera: where a mesh drawn before
  // it is nearer, the mesh stays in front. Others (canvases) cover every mesh.
  float depth = -std::numeric_limits<float>::infinity();
  bool operator==(const DrawQuad&) const = default;
};

// The shape of a mask's graphic beyond its rectangle.
struct ClipShape {
  bool shaped = false;  // false: the rectangle alone
  int parent = -1;      // the enclosing clip (its shape applies too)
  Vec2 p[4];            // the graphic's quad in pixels, corners as in DrawQuad
  Vec2 uv[4];
  DrawImage image;      // with pixels: what its alpha covers
  QuadEffect effect;    // Rounded: the rounded rectangle
  bool operator==(const ClipShape&) const = default;
};

// One corner of a batch triangle: position in pixels, texture coordinate ((0, 0)
// at the image's lower left) and colour, both interpolated across the triangle.
struct DrawVertex {
  Vec2 p;
  Vec2 uv;
  Color color;
  bool operator==(const DrawVertex&) const = default;
};

struct DrawTriangles {
  std::vector<DrawVertex> vertices;
  std::vector<uint32_t> indices;  // three a triangle, into vertices
  DrawImage image;                // no pixels: the vertex colours alone
  Rect clip;                      // pixels outside it stay untouched
  bool operator==(const DrawTriangles&) const = default;
};

// One corner of a mesh triangle: x, y in pixels, z the distance in front of the
// camera; uv and the (lit) colour are interpolated across the triangle.
struct DrawMeshVertex {
  Vec3 p;
  Vec2 uv;
  Color color;
  bool operator==(const DrawMeshVertex&) const = default;
};

struct DrawMesh {
  std::vector<DrawMeshVertex> vertices;
  std::vector<uint32_t> indices;  // three a triangle, into vertices
  DrawImage image;                // no pixels: the vertex colours alone
  bool perspective = false;       // depth and attributes interpolated for a perspective camera
  size_t afterQuads = 0;          // drawn once this many of the pass's quads are
  bool operator==(const DrawMesh&) const = default;
};

struct DrawPass {
  RenderTexture* target = nullptr;  // null: the screen
  int width = 0, height = 0;        // of the target
  Rect viewport;                    // pixels of the target this pass may touch
  bool clear = false;
  Color clearColor;
  std::vector<DrawQuad> quads;
  std::vector<Rect> clips;            // pixel rectangles
  std::vector<ClipShape> clipShapes;  // one per clip (may be shorter: the rest are plain rectangles)
  std::vector<DrawTriangles> triangles;  // drawn after the quads, in order
  std::vector<DrawMesh> meshes;          // by afterQuads
};

struct DrawList {
  int screenWidth = 0, screenHeight = 0;
  std::vector<DrawPass> passes;
  size_t QuadCount() const {
    size_t n = 0;
    for (const auto& p : passes) n += p.quads.size();
    return n;
  }
};

}  // namespace engine
