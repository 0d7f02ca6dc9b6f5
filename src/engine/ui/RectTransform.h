#pragma once
// A transform with a rectangle: anchors in the parent's rectangle, a pivot, a
// size and an anchored position. The local position follows from these and the
// parent's rectangle, and is kept up to date when the parent's rectangle changes.

#include "engine/base/Math.h"
#include "engine/scene/Transform.h"

namespace engine {

// Components that want to hear about size changes of their object's rectangle.
class IRectDimensionsListener {
 public:
  virtual ~IRectDimensionsListener() = default;
  virtual void OnRectTransformDimensionsChange() = 0;
};

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  RectTransform() = default;

  Vec2 anchorMin() const { return anchorMin_; }
  void set_anchorMin(Vec2 v);
  Vec2 anchorMax() const { return anchorMax_; }
  void set_anchorMax(Vec2 v);
  Vec2 pivot() const { return pivot_; }
  void set_pivot(Vec2 v);  // keeps the anchored position (the rect moves around the new pivot)
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  void set_anchoredPosition(Vec2 v);
  Vec3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, localPosition_.z}; }
  void set_anchoredPosition3D(Vec3 v);
  Vec2 sizeDelta() const { return sizeDelta_; }
  void set_sizeDelta(Vec2 v);
  // Lower-left corner relative to the lower-left anchor, upper-right to the upper-right anchor.
  Vec2 offsetMin() const;
  void set_offsetMin(Vec2 v);
  Vec2 offsetMax() const;
  void set_offsetMax(Vec2 v);
  // Sets anchors, pivot, position and size at once (one update).
  void SetAll(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);

  // The rectangle in local coordinates (the pivot at the origin).
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // Corners in local or world space: lower-left, upper-left, upper-right, lower-right.
  void GetLocalCorners(Vec3 out[4]) const;
  void GetWorldCorners(Vec3 out[4]) const;
  // Axis-aligned bounds of the world corners.
  Rect worldRect() const;

  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Transform overrides: the anchored position follows the local position.
  void set_localPosition(Vec3 p) override;
  void OnLocalChanged() override;
  void OnParentChanged() override;
  void OnAttached() override;

  // The parent's rectangle (zero-sized at the origin when the parent has none).
  Rect parentRect() const;
  // Recomputes the local position from the anchors (after the parent's rectangle changed).
  void UpdateFromParent();

 private:
  Vec2 AnchorReference() const;
  void Apply(Vec2 oldSize);
  void DeriveAnchored();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  Vec2 lastSize_{};
  bool applying_ = false;
};

}  // namespace engine
