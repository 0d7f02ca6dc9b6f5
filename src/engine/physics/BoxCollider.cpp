/*
 * Keeps a process-wide list of colliders and tests rays against turned boxes. The list holds plain
 * pointers it does not own: constructors add, destructors remove, and all() filters a fresh copy
 * at each call. Intersect carries the ray into the box's frame and narrows one interval of ray
 * distances axis by axis.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
std::vector<Collider*>& Registry() {
  static std::vector<Collider*> all;
  return all;
}
}  // namespace

Collider::Collider() { Registry().push_back(this); }
Collider::~Collider() { std::erase(Registry(), this); }

std::vector<Collider*> Collider::all() {
  std::vector<Collider*> out;
  for (Collider* c : Registry())
    if (c->alive() && c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

bool BoxCollider::Intersect(const Ray& ray, float maxDistance, float& distance, Vec3& point, Vec3& normal) const {
  const Transform& t = transform();
  const Quat rot = t.rotation();
  const Quat inv = rot.Inverse();
  const Vec3 scale = t.lossyScale();
  const Vec3 half = Vec3::Scale(size_, scale) * 0.5f;
  const Vec3 c = t.TransformPoint(center_);
  // The ray in the box's frame (unscaled axes; the half sizes carry the scale).
  const Vec3 o = inv * (ray.origin - c);
  const Vec3 d = inv * ray.direction;
  // A mirrored (negative) scale gives negative halves, which would flip the normal and break the
  // parallel test below.
  const float ha[3] = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
  const float oa[3] = {o.x, o.y, o.z};
  const float da[3] = {d.x, d.y, d.z};
  float tNear = -std::numeric_limits<float>::infinity();
  float tFar = std::numeric_limits<float>::infinity();
  int axis = 0;
  float sign = 1;
  constexpr float kEps = 1e-7f;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing would blow up, so the origin must already lie
    // between them, with a little slack.
    if (std::fabs(da[i]) < kEps) {
      if (oa[i] < -ha[i] - 1e-5f || oa[i] > ha[i] + 1e-5f) return false;
      continue;
    }
    // For a half size of 0.5, origin z -5 and direction +1, t1 is 4.5 and t2 5.5: entry at 4.5
    // through the -z face, so the sign stays -1.
    float t1 = (-ha[i] - oa[i]) / da[i];
    float t2 = (ha[i] - oa[i]) / da[i];
    float s = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > tNear) {
      tNear = t1;
      axis = i;
      sign = s;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return false;
  }
  if (tNear < 0 || tNear > maxDistance) return false;  // starting inside does not hit
  distance = tNear;
  point = ray.GetPoint(tNear);
  Vec3 n;
  (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
  normal = rot * n;
  return true;
}

}  // namespace engine
