#pragma once
// Mesh parts made from primitives: a box, a cylinder, a sphere and a cone, each
// the unit shape (a cube of side 1, a cylinder and a cone of diameter 1 and
// height 1 along +y with the cone's tip up, a sphere of diameter 1) scaled by
// `size`, turned by `euler` (degrees, as Quat::Euler) and moved to `center`.
// Normals point outwards (the renderer draws both sides of a face).

#include <string>

#include "engine/base/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class MeshShape { Box, Cylinder, Sphere, Cone };

struct ShapeSpec {
  MeshShape shape = MeshShape::Box;
  Vec3 center;
  Vec3 size{1, 1, 1};
  Vec3 euler;
  Color color = Color::white();
  std::string name;
  std::string node;  // the node a skinned part follows
  int detail = 12;   // sides of round shapes (at least 3; spheres have detail / 2 rings)
};

MeshPart MakeShape(const ShapeSpec& spec);

}  // namespace engine
