/*
 * Scrolls a content rectangle inside a viewport by working out how far its edges may stray and
 * writing its anchored position. Pointer events act at once: a drag is measured from where it
 * began, and a wheel step is added to the current position. OnLateFrame then runs springing and
 * gliding, samples drag speed, and reports changes to listeners and linked bars. The handlers
 * share cached view and content bounds in viewport space, so UpdateBounds has to run before
 * CalculateOffset or the results refer to an old layout.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/base/SmoothDamp.h"
#include "engine/scene/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectUtil.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// Falls back to this object's own rectangle when no viewport is set; the cast needs that transform
// to be a RectTransform.
RectTransform& ScrollRect::viewRect() const {
  if (RectTransform* v = viewport_.get()) return *v;
  return static_cast<RectTransform&>(transform());
}

void ScrollRect::UpdateBounds() const {
  const Rect vr = viewRect().rect();
  m_ViewBounds = {vr.min(), vr.max()};
  RectTransform* c = content_.get();
  if (!c) {
    m_ContentBounds = {};
    return;
  }
  // World corners are brought into the view's local space, so scale or rotation between the two is
  // accounted for and both bounds can be compared directly.
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  Vec2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 mx{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
  for (auto& w : corners) {
    const Vec3 l = viewRect().InverseTransformPoint(w);
    mn = {std::min(mn.x, l.x), std::min(mn.y, l.y)};
    mx = {std::max(mx.x, l.x), std::max(mx.y, l.y)};
  }
  Bounds b{mn, mx};
  // Content smaller than the view is treated as the view's size, placed by its pivot.
  Vec2 size = b.size(), center = b.center();
  const Vec2 viewSize = m_ViewBounds.size();
  const Vec2 pivot = c->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    // Growing about the pivot keeps the pivot's edge in place. With 40 units of excess and a pivot
    // of 1, the centre drops by 20 and the size grows by 40, so the top edge stays where it was.
    const float excess = At(viewSize, axis) - At(size, axis);
    if (excess > 0) {
      At(center, axis) -= excess * (At(pivot, axis) - 0.5f);
      At(size, axis) = At(viewSize, axis);
    }
  }
  m_ContentBounds = {center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction that brings the content back to the view's edges after a further move by
// delta. For a view of 0 to 100 and content that would span 10 to 210, minOffset is -10, so the
// content must go back by 10. Gaps under 0.001 are ignored as rounding noise, and a disabled axis
// yields zero.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset{};
  if (m_MovementType == MovementType::Unrestricted) return offset;
  Vec2 mn = m_ContentBounds.min, mx = m_ContentBounds.max;
  if (m_Horizontal) {
    mn.x += delta.x;
    mx.x += delta.x;
    const float maxOffset = m_ViewBounds.max.x - mx.x, minOffset = m_ViewBounds.min.x - mn.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (m_Vertical) {
    mn.y += delta.y;
    mx.y += delta.y;
    const float maxOffset = m_ViewBounds.max.y - mx.y, minOffset = m_ViewBounds.min.y - mn.y;
    // The top edge is tested first here, while the horizontal case tests the left edge first, so
    // those edges win if both sides show a gap.
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

// Turns an overshoot into a damped one that keeps its sign and approaches viewSize without
// reaching it. With a view of 100, an overshoot of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float ScrollRect::RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - (1 / ((std::fabs(over) * 0.55f / viewSize) + 1))) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  RectTransform* c = content_.get();
  if (!c) return;
  const Vec2 cur = c->anchoredPosition();
  // A disabled axis keeps its current coordinate, so callers may pass a full two-axis position.
  if (!m_Horizontal) position.x = cur.x;
  if (!m_Vertical) position.y = cur.y;
  if (!(position == cur)) {
    c->set_anchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::ShiftContent(Vec2 delta) {
  RectTransform* c = content_.get();
  if (!c) return;
  c->set_anchoredPosition(c->anchoredPosition() + delta);
  // The drag origin and last frame's position move along with the content; otherwise the next drag
  // event would undo the shift and the speed sample would count it as motion.
  m_ContentStartPosition += delta;
  m_PrevPosition += delta;
  UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button() != PointerEventData::InputButton::Left) return;
  // A press stops a glide at once, even if no drag follows.
  m_Velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button() != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
  UpdateBounds();
  m_PointerStartLocalCursor = {};
  // The start point is taken in the view's space, which doesn't move with the content, so later
  // pointer differences aren't disturbed by the scrolling itself.
  RectUtil::ScreenPointToLocalPointInRectangle(viewRect(), e.position(), nullptr, m_PointerStartLocalCursor);
  m_ContentStartPosition = content_->anchoredPosition();
  m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!m_Dragging || e.button() != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
  Vec2 local;
  if (!RectUtil::ScreenPointToLocalPointInRectangle(viewRect(), e.position(), nullptr, local)) return;
  UpdateBounds();
  const Vec2 pointerDelta = local - m_PointerStartLocalCursor;
  // Computed from the start of the drag rather than the last event, so rounding doesn't build up
  // and a pointer returning from beyond an edge retraces its path.
  Vec2 position = m_ContentStartPosition + pointerDelta;
  const Vec2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  // The offset has already put the content at the edge. Subtracting the damped part of that
  // opposite-signed offset lets it stick out a little in the direction of the pull.
  if (m_MovementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, m_ViewBounds.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, m_ViewBounds.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button() != PointerEventData::InputButton::Left) return;
  // The velocity is left as it is, so OnLateFrame can carry on with the speed sampled during the
  // drag.
  m_Dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content_) return;
  UpdateBounds();
  Vec2 delta = e.scrollDelta();
  delta.y *= -1;
  if (m_Vertical && !m_Horizontal) {
    // With one axis enabled, the stronger wheel direction drives it, so a sideways wheel can still
    // scroll a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (m_Horizontal && !m_Vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  if (e.IsScrolling()) m_Scrolling = true;
  Vec2 position = content_->anchoredPosition() + delta * m_ScrollSensitivity;
  // Elastic content may pass the edge here and is pulled back by OnLateFrame.
  if (m_MovementType == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

Scrollbar* ScrollRect::horizontalScrollbar() const { return bars_[0].get(); }
Scrollbar* ScrollRect::verticalScrollbar() const { return bars_[1].get(); }

void ScrollRect::Link(Scrollbar* bar, int axis) {
  // The old bar's listener goes first, so a replaced bar no longer moves this view.
  if (Scrollbar* old = bars_[axis].get()) old->onValueChanged().RemoveListener(barListeners_[axis]);
  barListeners_[axis] = 0;
  bars_[axis] = Ref<Scrollbar>(bar);
  if (!bar) return;
  // The callback holds a Ref and checks it on each call, as the bar may outlive this view.
  barListeners_[axis] = bar->onValueChanged().AddListener([self = Ref<ScrollRect>(this), axis](float v) {
    if (ScrollRect* s = self.get()) s->SetNormalizedPosition(v, axis);
  });
  UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars() {
  if (!content_) return;
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = bars_[axis].get();
    if (!bar) continue;
    const float contentSize = At(m_ContentBounds.size(), axis);
    // The handle shows the visible share: a view of 100 over content of 400 gives 0.25.
    bar->set_size(contentSize > 0 ? Mathf::Clamp01(At(m_ViewBounds.size(), axis) / contentSize) : 1.0f);
    // Set without notifying, or the bar's listener would feed the value back into
    // SetNormalizedPosition and clear the velocity.
    bar->SetValueWithoutNotify(axis == 0 ? horizontalNormalizedPosition() : verticalNormalizedPosition());
  }
}

void ScrollRect::OnDestroyed() {
  for (int axis = 0; axis < 2; ++axis)
    if (Scrollbar* bar = bars_[axis].get()) bar->onValueChanged().RemoveListener(barListeners_[axis]);
}

void ScrollRect::OnDisabled() {
  m_Dragging = false;
  m_Scrolling = false;
  m_Velocity = {};
}

// Order matters: movement is applied first, then drag speed is sampled against last frame's
// position, and only then is that position overwritten.
void ScrollRect::OnLateFrame() {
  RectTransform* c = content_.get();
  if (!c) return;
  UpdateBounds();
  const float dt = Time::unscaledDeltaTime();
  Vec2 offset = CalculateOffset({});
  if (dt > 0) {
    if (!m_Dragging && (!(offset == Vec2{}) || !(m_Velocity == Vec2{}))) {
      Vec2 position = c->anchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        if (m_MovementType == MovementType::Elastic && At(offset, axis) != 0) {
          float speed = At(m_Velocity, axis);
          float smoothTime = m_Elasticity;
          // Wheel input this frame softens the spring, so it resists further scrolling less.
          if (m_Scrolling) smoothTime *= 3.0f;
          const float cur = At(c->anchoredPosition(), axis);
          At(position, axis) = Mathf::SmoothDamp(cur, cur + At(offset, axis), speed, smoothTime, dt);
          if (std::fabs(speed) < 1) speed = 0;
          At(m_Velocity, axis) = speed;
        } else if (m_Inertia) {
          // The rate is the share of speed left after one second, whatever the frame rate: at
          // 0.135, a speed of 1000 falls to 135. Speeds below 1 snap to zero so the glide ends.
          At(m_Velocity, axis) *= std::pow(m_DecelerationRate, dt);
          if (std::fabs(At(m_Velocity, axis)) < 1) At(m_Velocity, axis) = 0;
          At(position, axis) += At(m_Velocity, axis) * dt;
        } else {
          At(m_Velocity, axis) = 0;
        }
      }
      if (m_MovementType == MovementType::Clamped) {
        offset = CalculateOffset(position - c->anchoredPosition());
        position += offset;
      }
      SetContentAnchoredPosition(position);
    }
    if (m_Dragging && m_Inertia && m_HasPrev) {
      const Vec2 newVelocity = (c->anchoredPosition() - m_PrevPosition) / dt;
      // Blending smooths uneven pointer input; at a dt of 0.02 the velocity moves 20% of the way
      // to the new sample.
      m_Velocity = Vec2::Lerp(m_Velocity, newVelocity, dt * 10);
    }
  }
  // Comparing with the last record also catches resizes and moves made by other code. The first
  // pass just records, without raising an event.
  if (!m_HasPrev || !(m_ViewBounds == m_PrevViewBounds) || !(m_ContentBounds == m_PrevContentBounds) ||
      !(c->anchoredPosition() == m_PrevPosition)) {
    if (m_HasPrev) m_OnValueChanged.Invoke(normalizedPosition());
    // A listener may have destroyed the content at once.
    c = content_.get();
    m_PrevPosition = c ? c->anchoredPosition() : Vec2{};
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
    m_HasPrev = true;
    UpdateScrollbars();
  }
  m_Scrolling = false;
}

float ScrollRect::horizontalNormalizedPosition() const {
  UpdateBounds();
  const float cs = m_ContentBounds.size().x, vs = m_ViewBounds.size().x;
  // Without hidden content there is no range to divide by, so the result is one end or the other.
  if (cs <= vs || Mathf::Approximately(cs, vs)) return m_ViewBounds.min.x > m_ContentBounds.min.x ? 1.0f : 0.0f;
  return (m_ViewBounds.min.x - m_ContentBounds.min.x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() const {
  UpdateBounds();
  const float cs = m_ContentBounds.size().y, vs = m_ViewBounds.size().y;
  if (cs <= vs || Mathf::Approximately(cs, vs)) return m_ViewBounds.min.y > m_ContentBounds.min.y ? 1.0f : 0.0f;
  return (m_ViewBounds.min.y - m_ContentBounds.min.y) / (cs - vs);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content_.get();
  if (!c) return;
  UpdateBounds();
  const float hidden = At(m_ContentBounds.size(), axis) - At(m_ViewBounds.size(), axis);
  // With 200 units hidden, a value of 0.25 puts the content's lower edge 50 units before the
  // view's.
  const float contentMin = At(m_ViewBounds.min, axis) - value * hidden;
  Vec2 pos = c->anchoredPosition();
  const float newPos = At(pos, axis) + contentMin - At(m_ContentBounds.min, axis);
  if (std::fabs(At(pos, axis) - newPos) > 0.01f) {
    At(pos, axis) = newPos;
    c->set_anchoredPosition(pos);
    At(m_Velocity, axis) = 0;
    UpdateBounds();
  }
}

}  // namespace engine
