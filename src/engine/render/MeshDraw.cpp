/*
 * Turns a renderer's mesh parts into lit, screen-space triangles in a draw pass. AddMeshDraws
 * finds the mesh and tint from the kind of renderer, builds one Projection from the camera, and
 * passes each part to AddPart with the transform PartTransform picks. Vertices go from part to
 * world to screen, keeping their distance in front of the camera as z, which then decides which
 * triangles stay.
 */
#include "engine/render/MeshDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// The camera's world-to-screen mapping, read once per renderer.
struct Projection {
  Vec3 eye;
  Quat toCamera;
  bool ortho = true;
  float halfHeight = 1;  // ortho: world units; perspective: tan(fov / 2)
  float aspect = 1;
  Rect pixels;
  float nearPlane = 0.3f, farPlane = 1000.0f;

  explicit Projection(const Camera& cam) {
    const Transform& t = cam.transform();
    eye = t.position();
    toCamera = t.rotation().Inverse();
    ortho = cam.orthographic();
    // ToScreen divides by this, so a size of 0 becomes a tiny one.
    halfHeight = ortho ? (cam.orthographicSize() != 0 ? cam.orthographicSize() : 1e-6f)
                       : std::tan(cam.fieldOfView() * 0.5f * kDegToRad);
    aspect = cam.aspect();
    pixels = cam.pixelRect();
    nearPlane = cam.nearClipPlane();
    farPlane = cam.farClipPlane();
  }

  // With an orthographic half height of 5 and aspect 2, a point 5 units right of the eye gets vx =
  // 0.5 + 5 / 20 = 0.75, three quarters across the pixel rectangle.
  Vec3 ToScreen(Vec3 world) const {
    const Vec3 v = toCamera * (world - eye);
    float vx, vy;
    if (ortho) {
      vx = 0.5f + v.x / (2.0f * halfHeight * aspect);
      vy = 0.5f + v.y / (2.0f * halfHeight);
    } else {
      // Keeps the division finite for a point level with the eye. The returned z is the true one,
      // so the plane test in AddPart is not affected.
      const float z = std::fabs(v.z) > 1e-6f ? v.z : 1e-6f;
      vx = 0.5f + v.x / (2.0f * z * halfHeight * aspect);
      vy = 0.5f + v.y / (2.0f * z * halfHeight);
    }
    return {pixels.x + vx * pixels.width, pixels.y + vy * pixels.height, v.z};
  }
};

// A missing, dead or empty texture gives a default image, not an error.
DrawImage ImageOf(const Texture2D* t) {
  if (!t || !t->alive() || t->width() <= 0 || t->height() <= 0 || t->pixels().empty()) return {};
  return {t->width(), t->height(), t->pixels().data(), t->imageId(), t->version()};
}

// The transform a part follows: its node below the renderer's object, else beside it, else the object's own.
const Transform& PartTransform(const Renderer& r, const MeshPart& part, bool skinned) {
  const Transform& own = r.transform();
  // A plain mesh renderer ignores node names, even when the file has them.
  if (!skinned || part.node.empty()) return own;
  if (const Transform* t = own.Find(part.node)) return *t;
  if (const Transform* parent = own.parent())
    if (const Transform* t = parent->Find(part.node)) return *t;
  return own;
}

void AddPart(DrawPass& pass, const Projection& proj, const MeshPart& part, const Transform& t, Color tint) {
  if (part.positions.empty() || part.triangles.size() < 3) return;
  const Vec3 origin = t.position();
  const Quat rot = t.rotation();
  const Vec3 scale = t.lossyScale();
  // Normals go through the inverse scale; a zero scale flattens the part (no light from behind then).
  auto invOf = [](float s) { return std::fabs(s) > 1e-12f ? 1.0f / s : 0.0f; };
  // Keeps normals upright on stretched faces: under scale (2, 1, 1) a normal along (1, 1, 0)
  // becomes (0.5, 1, 0), still at right angles to its surface.
  const Vec3 invScale{invOf(scale.x), invOf(scale.y), invOf(scale.z)};
  const Vec3 light = kMeshLightDirection.normalized();
  const Color base = part.color * tint;

  DrawMesh m;
  m.perspective = !proj.ortho;
  // Marks the mesh's place: it comes after the quads already in the pass.
  m.afterQuads = pass.quads.size();
  m.image = ImageOf(part.texture.get());
  m.vertices.reserve(part.positions.size());
  const bool hasUv = part.uvs.size() == part.positions.size();
  for (size_t i = 0; i < part.positions.size(); ++i) {
    const Vec3 world = origin + rot * Vec3::Scale(part.positions[i], scale);
    Vec3 n = i < part.normals.size() ? rot * Vec3::Scale(part.normals[i], invScale) : Vec3{0, 0, -1};
    n = n.normalized();
    // With an ambient share of 0.45, a face towards the light gets 1, one at 60 degrees 0.45 +
    // 0.55 * 0.5 = 0.725, and one turned away 0.45.
    const float lit = kMeshAmbient + (1.0f - kMeshAmbient) * std::max(0.0f, Vec3::Dot(n, light));
    DrawMeshVertex v;
    v.p = proj.ToScreen(world);
    v.uv = hasUv ? part.uvs[i] : Vec2{};
    // Light changes the colour only; alpha stays as tinted.
    v.color = {base.r * lit, base.g * lit, base.b * lit, base.a};
    m.vertices.push_back(v);
  }
  m.indices.reserve(part.triangles.size());
  const size_t n = m.vertices.size();
  auto inside = [&](uint32_t k) {
    const float z = m.vertices[k].p.z;
    return z >= proj.nearPlane && z <= proj.farPlane;
  };
  for (size_t i = 0; i + 2 < part.triangles.size(); i += 3) {
    const uint32_t a = part.triangles[i], b = part.triangles[i + 1], c = part.triangles[i + 2];
    // Must come before inside(), which indexes the vertices unchecked. Parts can also be filled by
    // code that skips ReadMesh's checks.
    if (a >= n || b >= n || c >= n) continue;
    if (!inside(a) || !inside(b) || !inside(c)) continue;
    m.indices.insert(m.indices.end(), {a, b, c});
  }
  // Vertices of dropped triangles stay in the list, so the kept indices need no renumbering.
  if (!m.indices.empty()) pass.meshes.push_back(std::move(m));
}

}  // namespace


// A renderer of neither kind leaves `mesh` null and adds nothing.
void AddMeshDraws(DrawPass& pass, const Camera& camera, const Renderer& renderer) {
  const Mesh* mesh = nullptr;
  Color tint = Color::white();
  bool skinned = false;
  if (auto* m = dynamic_cast<const MeshRenderer*>(&renderer)) {
    mesh = m->mesh();
    tint = m->color();
  } else if (auto* s = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) {
    mesh = s->mesh();
    tint = s->color();
    skinned = true;
  }
  if (!mesh || !mesh->Ready()) return;  // a mesh file is read when first drawn
  const Projection proj(camera);
  for (const MeshPart& part : mesh->parts) AddPart(pass, proj, part, PartTransform(renderer, part, skinned), tint);
}

}  // namespace engine
