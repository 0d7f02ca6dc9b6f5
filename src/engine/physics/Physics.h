#pragma once
// Ray picking against the colliders of the scene.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Ray.h"

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Transform* transform() const;
};

class Physics {
 public:
  static constexpr int32_t kDefaultRaycastLayers = ~(1 << 2);  // all but "Ignore Raycast"
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest collider (not a trigger) on a layer of `layerMask` that the ray hits within maxDistance.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int32_t layerMask = kDefaultRaycastLayers);
  // Every such hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int32_t layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
