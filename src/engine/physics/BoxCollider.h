#pragma once
// Colliders for picking: boxes that rays can hit. A box is its centre and size
// in the object's local space, turned and scaled with its transform. A size of
// 0 on one axis makes a flat box (a card the map editor picks).

#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Ray.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine {

class Collider : public SceneBehaviour {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool t) { isTrigger_ = t; }

  // Distance along the ray to the entry point, when the ray hits from outside.
  virtual bool Intersect(const Ray& ray, float maxDistance, float& distance, Vec3& point, Vec3& normal) const = 0;

  // Every enabled collider active in the hierarchy, in creation order.
  static std::vector<Collider*> all();

 private:
  bool isTrigger_ = false;
};

class BoxCollider : public Collider {
 public:
  Vec3 center() const { return center_; }
  void set_center(Vec3 c) { center_ = c; }
  Vec3 size() const { return size_; }
  void set_size(Vec3 s) { size_ = s; }

  bool Intersect(const Ray& ray, float maxDistance, float& distance, Vec3& point, Vec3& normal) const override;

 private:
  Vec3 center_{0, 0, 0};
  Vec3 size_{1, 1, 1};
};

}  // namespace engine
