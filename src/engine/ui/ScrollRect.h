#pragma once
// A scroll view: dragging moves the content inside the viewport, with inertia
// after release, and elastic or clamped edges. The drag and scroll handlers
// are public and virtual so that nested scroll views can pass drags on.

#include "engine/base/Math.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Scrollbar;

class ScrollRect : public SceneBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler,
                   public ILayoutElement {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  using ScrollRectEvent = UIEvent<Vec2>;

  RectTransform* content() const { return content_.get(); }
  void set_content(RectTransform* c) { content_ = Ref<RectTransform>(c); }
  RectTransform* viewport() const { return viewport_.get(); }
  void set_viewport(RectTransform* v) { viewport_ = Ref<RectTransform>(v); }
  bool horizontal() const { return m_Horizontal; }
  void set_horizontal(bool v) { m_Horizontal = v; }
  bool vertical() const { return m_Vertical; }
  void set_vertical(bool v) { m_Vertical = v; }
  MovementType movementType() const { return m_MovementType; }
  void set_movementType(MovementType m) { m_MovementType = m; }
  float elasticity() const { return m_Elasticity; }
  void set_elasticity(float v) { m_Elasticity = v; }
  bool inertia() const { return m_Inertia; }
  void set_inertia(bool v) { m_Inertia = v; }
  float decelerationRate() const { return m_DecelerationRate; }
  void set_decelerationRate(float v) { m_DecelerationRate = v; }
  float scrollSensitivity() const { return m_ScrollSensitivity; }
  void set_scrollSensitivity(float v) { m_ScrollSensitivity = v; }
  Vec2 velocity() const { return m_Velocity; }
  void set_velocity(Vec2 v) { m_Velocity = v; }
  ScrollRectEvent& onValueChanged() { return m_OnValueChanged; }
  // Linked bars: their value follows the scroll position and their handle the
  // view's share of the content; moving a bar scrolls the view.
  Scrollbar* horizontalScrollbar() const;
  void set_horizontalScrollbar(Scrollbar* bar) { Link(bar, 0); }
  Scrollbar* verticalScrollbar() const;
  void set_verticalScrollbar(Scrollbar* bar) { Link(bar, 1); }

  // 0 = left / bottom, 1 = right / top.
  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void set_normalizedPosition(Vec2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
  }
  float horizontalNormalizedPosition() const;
  void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  float verticalNormalizedPosition() const;
  void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
  bool dragging() const { return m_Dragging; }
  void StopMovement() { m_Velocity = {}; }
  // Moves the content without counting it as motion: a drag in progress goes on
  // from the moved place and the speed is not changed (views that correct their
  // content's extent use it to keep what is in sight still).
  void ShiftContent(Vec2 delta);
  RectTransform& viewRect() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void OnLateFrame() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  int layoutPriority() const override { return -1; }

  bool m_Horizontal = true;
  bool m_Vertical = true;
  MovementType m_MovementType = MovementType::Elastic;
  float m_Elasticity = 0.1f;
  bool m_Inertia = true;
  float m_DecelerationRate = 0.135f;
  float m_ScrollSensitivity = 1;
  ScrollRectEvent m_OnValueChanged;

 protected:
  void SetContentAnchoredPosition(Vec2 position);
  void UpdateBounds() const;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool operator==(const Bounds&) const = default;
  };
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetNormalizedPosition(float value, int axis);
  static float RubberDelta(float overStretching, float viewSize);
  void Link(Scrollbar* bar, int axis);
  void UpdateScrollbars();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  Ref<Scrollbar> bars_[2];
  int barListeners_[2] = {0, 0};
  Vec2 m_Velocity{};
  bool m_Dragging = false;
  bool m_Scrolling = false;
  Vec2 m_PointerStartLocalCursor{};
  Vec2 m_ContentStartPosition{};
  mutable Bounds m_ViewBounds, m_ContentBounds;
  Bounds m_PrevViewBounds, m_PrevContentBounds;
  Vec2 m_PrevPosition{};
  bool m_HasPrev = false;
};

}  // namespace engine
