/*
 * Converts between a pointer position, a value in the slider's range and the anchors of the fill
 * and handle. Input ends in UpdateDrag, which finds a fraction along the track and passes it
 * through set_normalizedValue to Set. Set clamps, stores, redraws and only then notifies, so
 * listeners see the slider already updated.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectUtil.h"

namespace engine {

float Slider::ClampValue(float v) const {
  // Sorting the bounds lets the minimum exceed the maximum: with 10 and 0, an input of 12 becomes
  // 10.
  float lo = std::min(m_MinValue, m_MaxValue), hi = std::max(m_MinValue, m_MaxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (m_WholeNumbers) v = std::round(v);
  return v;
}

float Slider::value() const { return ClampValue(m_Value); }

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero below. With reversed bounds 10 and 0, a value of 2.5 gives
  // -7.5 / -10 = 0.75.
  if (Mathf::Approximately(m_MinValue, m_MaxValue)) return 0;
  return Mathf::Clamp01((value() - m_MinValue) / (m_MaxValue - m_MinValue));
}

void Slider::set_normalizedValue(float n) { set_value(m_MinValue + (m_MaxValue - m_MinValue) * Mathf::Clamp01(n)); }

void Slider::Set(float v, bool notify) {
  float nv = ClampValue(v);
  bool changed = nv != m_Value;
  m_Value = nv;
  // Redrawn even when the value is unchanged, since new bounds can move the handle for the same
  // value.
  UpdateVisuals();
  if (changed && notify) m_OnValueChanged.Invoke(nv);
}

void Slider::OnEnabled() {
  Selectable::OnEnabled();
  Set(m_Value, false);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int a = axis();
  auto setAxis = [a](Vec2 v, float x) {
    if (a == 0) v.x = x;
    else v.y = x;
    return v;
  };
  if (RectTransform* f = fillRect_.get()) {
    // With n at 0.3 a reversed fill spans 0.7 to 1 and the handle sits at 0.7; the other axis
    // keeps its anchors.
    Vec2 mn = setAxis(f->anchorMin(), reverse() ? 1 - n : 0);
    Vec2 mx = setAxis(f->anchorMax(), reverse() ? 1 : n);
    f->set_anchorMin(mn);
    f->set_anchorMax(mx);
  }
  if (RectTransform* h = handleRect_.get()) {
    float p = reverse() ? 1 - n : n;
    h->set_anchorMin(setAxis(h->anchorMin(), p));
    h->set_anchorMax(setAxis(h->anchorMax(), p));
  }
}

void Slider::UpdateDrag(PointerEventData& e) {
  RectTransform* track = nullptr;
  // The handle's parent is the preferred track; the fill's parent serves when there is none.
  if (RectTransform* h = handleRect_.get()) track = dynamic_cast<RectTransform*>(h->parent());
  if (!track)
    if (RectTransform* f = fillRect_.get()) track = dynamic_cast<RectTransform*>(f->parent());
  if (!track) return;
  Vec2 local;
  if (!RectUtil::ScreenPointToLocalPointInRectangle(*track, e.position(), nullptr, local)) return;
  Rect r = track->rect();
  int a = axis();
  float size = a == 0 ? r.width : r.height;
  if (size <= 0) return;
  // Subtracting the rectangle's origin makes the pivot irrelevant: x = -100, width 200 and a local
  // 50 give 150 / 200 = 0.75.
  float n = ((a == 0 ? local.x - r.x : local.y - r.y)) / size;
  set_normalizedValue(reverse() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable() || !IsActive() || e.button() != PointerEventData::InputButton::Left) return;
  UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsInteractable() || !IsActive() || e.button() != PointerEventData::InputButton::Left) return;
  UpdateDrag(e);
}

}  // namespace engine
