/*
 * Picks by testing the ray against each active collider in turn, without a spatial index. Raycast
 * takes the front of RaycastAll's sorted list, so it costs as much as asking for every hit.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask) {
  std::vector<RaycastHit> hits;
  for (Collider* c : Collider::all()) {
    if (c->isTrigger()) continue;
    const int layer = c->sceneObject().layer();
    // Layer 2 gives bit 4, which the default mask lacks, so it is skipped.
    if ((layerMask & (1 << layer)) == 0) continue;
    RaycastHit h;
    if (c->Intersect(ray, maxDistance, h.distance, h.point, h.normal)) {
      h.collider = c;
      hits.push_back(h);
    }
  }
  // Stable, so colliders at equal distance stay in creation order.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask) {
  auto hits = RaycastAll(ray, maxDistance, layerMask);
  // On a miss the caller's hit is left untouched.
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

}  // namespace engine
