/*
 * Builds simple solids as mesh parts. MakeShape has one of the unit functions fill a Builder with
 * a shape one unit across and centred on the origin, then scales, turns and moves it to its place.
 * Corners are listed so that Cross(b - a, c - a) points out of the solid, the same rule by which
 * normals are averaged from faces. Vertices are shared only where their normals agree, which keeps
 * hard edges hard.
 */
#include "engine/render/MeshShapes.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

struct Builder {
  MeshPart part;
  // Positions and normals grow together, so one index serves both; MakeShape relies on it.
  uint32_t Add(Vec3 p, Vec3 n) {
    part.positions.push_back(p);
    part.normals.push_back(n);
    return static_cast<uint32_t>(part.positions.size() - 1);
  }
  void Tri(uint32_t a, uint32_t b, uint32_t c) { part.triangles.insert(part.triangles.end(), {a, b, c}); }
  // A flat face from four corners in order around it.
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    // The four vertices belong to this face alone. A box thus has 24 rather than 8, each with the
    // flat normal of its face.
    const uint32_t i = Add(a, n), j = Add(b, n), k = Add(c, n), l = Add(d, n);
    Tri(i, j, k);
    Tri(i, k, l);
  }
};

void UnitBox(Builder& b) {
  const float h = 0.5f;
  b.Quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});  // front (-z)
  b.Quad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});      // back (+z)
  b.Quad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});  // left
  b.Quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});      // right
  b.Quad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});      // top
  b.Quad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});  // bottom
}

// A disc at height y facing up (+1) or down (-1).
void Disc(Builder& b, float y, float up, int sides) {
  const Vec3 n{0, up, 0};
  const uint32_t centre = b.Add({0, y, 0}, n);
  std::vector<uint32_t> rim;
  for (int i = 0; i < sides; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    rim.push_back(b.Add({0.5f * std::cos(a), y, 0.5f * std::sin(a)}, n));
  }
  for (int i = 0; i < sides; ++i) {
    // The remainder closes the rim: with 8 sides the last triangle joins rim points 7 and 0.
    const uint32_t p = rim[i], q = rim[(i + 1) % sides];
    // The order is reversed for a disc facing down, so that its winding agrees with its normal.
    if (up > 0) b.Tri(centre, q, p);
    else b.Tri(centre, p, q);
  }
}

void UnitCylinder(Builder& b, int sides) {
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
    // Neighbouring sides compute the same normal along their common edge, so the wall looks round
    // although the vertices are not shared. The caps need rims of their own, as their normals
    // point along y.
    const Vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
    const uint32_t p = b.Add({0.5f * n0.x, -0.5f, 0.5f * n0.z}, n0), q = b.Add({0.5f * n1.x, -0.5f, 0.5f * n1.z}, n1);
    const uint32_t r = b.Add({0.5f * n1.x, 0.5f, 0.5f * n1.z}, n1), s = b.Add({0.5f * n0.x, 0.5f, 0.5f * n0.z}, n0);
    b.Tri(p, s, r);
    b.Tri(p, r, q);
  }
  Disc(b, 0.5f, 1, sides);
  Disc(b, -0.5f, -1, sides);
}

void UnitCone(Builder& b, int sides) {
  // The slope's normal leans up by the cone's half angle (radius 0.5 over height 1).
  const float ny = 0.5f / std::sqrt(1.25f), nr = 1.0f / std::sqrt(1.25f);
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
    // The tip has no single normal, so each side gets its own tip vertex, with the normal of the
    // side's middle angle.
    const float am = 0.5f * (a0 + a1);
    const uint32_t p = b.Add({0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)}, {nr * std::cos(a0), ny, nr * std::sin(a0)});
    const uint32_t q = b.Add({0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1)}, {nr * std::cos(a1), ny, nr * std::sin(a1)});
    const uint32_t tip = b.Add({0, 0.5f, 0}, {nr * std::cos(am), ny, nr * std::sin(am)});
    b.Tri(p, tip, q);
  }
  Disc(b, -0.5f, -1, sides);
}

void UnitSphere(Builder& b, int sides) {
  // Half as many rings as sides, but at least 2: 3 sides would give 1, which leaves no row between
  // the poles.
  const int rings = std::max(2, sides / 2);
  std::vector<uint32_t> grid;
  for (int r = 0; r <= rings; ++r) {
    const float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the top
    // The column at s = sides repeats the first one, so the faces need no wrap-around. With 16
    // sides and 8 rings the grid holds 9 * 17 = 153 vertices.
    for (int s = 0; s <= sides; ++s) {
      const float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides);
      const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
      grid.push_back(b.Add(n * 0.5f, n));
    }
  }
  const int row = sides + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < sides; ++s) {
      const uint32_t a = grid[r * row + s], c = grid[(r + 1) * row + s];
      const uint32_t bb = grid[r * row + s + 1], d = grid[(r + 1) * row + s + 1];
      // At each pole a whole row falls on one point, so one of the two triangles would have no
      // area and is skipped. 16 sides give 2 * 16 * 7 = 224 triangles.
      if (r > 0) b.Tri(a, bb, d);
      if (r < rings - 1) b.Tri(a, d, c);
    }
}

}  // namespace

MeshPart MakeShape(const ShapeSpec& spec) {
  Builder b;
  // At least 3 sides enclose a volume and keep the divisions by `sides` valid; 64 caps a sphere at
  // 33 * 65 = 2145 vertices.
  const int sides = std::clamp(spec.detail, 3, 64);
  switch (spec.shape) {
    case MeshShape::Box: UnitBox(b); break;
    case MeshShape::Cylinder: UnitCylinder(b, sides); break;
    case MeshShape::Sphere: UnitSphere(b, sides); break;
    case MeshShape::Cone: UnitCone(b, sides); break;
  }
  const Quat rot = Quat::Euler(spec.euler);
  auto invOf = [](float s) { return std::fabs(s) > 1e-12f ? 1.0f / s : 0.0f; };
  // Normals take the inverse size so that they stay at right angles to stretched faces. A size of
  // zero drops that component instead of dividing by it.
  const Vec3 inv{invOf(spec.size.x), invOf(spec.size.y), invOf(spec.size.z)};
  MeshPart& p = b.part;
  for (size_t i = 0; i < p.positions.size(); ++i) {
    // The size applies along the shape's own axes, so it must come before the turn; the centre is
    // added last and is not turned.
    p.positions[i] = spec.center + rot * Vec3::Scale(p.positions[i], spec.size);
    p.normals[i] = (rot * Vec3::Scale(p.normals[i], inv)).normalized();
  }
  p.name = spec.name;
  p.node = spec.node;
  p.color = spec.color;
  // The move is needed: a member of a local is not moved by a plain return, and the arrays would
  // be copied.
  return std::move(b.part);
}

}  // namespace engine
