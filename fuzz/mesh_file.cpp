// Mesh files: JSON text into a mesh of parts, or a refusal; what is read keeps
// to the stated limits and its indices to its positions.

#include <cstdlib>
#include <string>

#include "engine/render/Mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto mesh = engine::ReadMesh(std::string(reinterpret_cast<const char*>(data), size), &error);
  if (!mesh) return 0;
  if (mesh->parts.size() > engine::MeshLimits::kMaxParts || mesh->VertexCount() > engine::MeshLimits::kMaxVertices)
    std::abort();
  for (const auto& part : mesh->parts) {
    if (part.normals.size() != part.positions.size()) std::abort();
    for (uint32_t k : part.triangles)
      if (k >= part.positions.size()) std::abort();
  }
  // What is read writes back to a file that reads again.
  if (!engine::ReadMesh(engine::WriteMesh(*mesh))) std::abort();
  return 0;
}
