#pragma once
// A mesh of the world: parts of triangles, each with its own colour (or a
// texture) and, in a skinned mesh, the node whose transform it follows.
//
// Files are JSON, "<resource path>.mesh.json":
//   { "mesh": 1,
//     "parts": [ { "name": "body",                 // optional
//                  "node": "arm/hand",             // optional: the node a skinned part follows
//                  "color": "#RRGGBB[AA]",         // optional, white by default
//                  "texture": "<resource path>",  // optional, sampled with "uvs"
//                  "positions": [x, y, z, ...],    // local units
//                  "normals": [x, y, z, ...],      // optional: one a position (else averaged from the faces)
//                  "uvs": [u, v, ...],             // optional: one a position
//                  "triangles": [a, b, c, ...] } ] } // indices into the part's positions
// Limits (a file past any of them is refused whole): 64 parts, 65536
// positions and 196608 triangle indices over all parts, coordinates finite and
// within 10000 units, indices within their part, names and paths of at most
// 256 bytes, files of at most 8 MB.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace engine {


struct MeshPart {
  std::string name;
  std::string node;  // skinned meshes: a path below the renderer's object (or beside it); empty: the renderer's own
  Color color = Color::white();
  std::string texturePath;  // empty: the colour alone
  Ref<Texture2D> texture;   // resolved by the resource loader
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;  // unit length, one a position
  std::vector<Vec2> uvs;      // empty, or one a position
  std::vector<uint32_t> triangles;
};

class Mesh : public Asset {
 public:
  std::vector<MeshPart> parts;
  size_t VertexCount() const;
  size_t TriangleCount() const;

  // A mesh file is read when the mesh is first drawn (or asked for by kind):
  // `read` fills the parts, or gives false when the file is refused (and logs why).
  void ReadLater(std::function<bool(Mesh&)> read) { pending_ = std::move(read); }
  bool Ready() const override;

 private:
  mutable std::function<bool(Mesh&)> pending_;
  mutable bool refused_ = false;
};

struct MeshLimits {
  static constexpr size_t kMaxParts = 64;
  static constexpr size_t kMaxVertices = 65536;
  static constexpr size_t kMaxIndices = 3 * 65536;
  static constexpr float kMaxCoordinate = 10000.0f;
  static constexpr size_t kMaxName = 256;
  static constexpr size_t kMaxFileBytes = 8u << 20;
};

// Reads a mesh file's text; null (and the reason in `error`) when it is refused.
// The parts' textures are left for the caller to resolve.
std::unique_ptr<Mesh> ReadMesh(const std::string& text, std::string* error = nullptr);

// The file text of a mesh (coordinates rounded to 1/10000 of a unit).
std::string WriteMesh(const Mesh& mesh);

}  // namespace engine
