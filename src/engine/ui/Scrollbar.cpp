/*
 * Maps a value from 0 to 1 onto a handle's place along its parent track, and pointer input back
 * onto the value. The handle is placed through its anchors, so it follows the track's size without
 * further work. A press either grabs the handle or pages towards the pointer, and later drag
 * events keep the grabbed point under the pointer.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/ui/RectUtil.h"

namespace engine {

namespace {
float& AxisOf(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void Scrollbar::set_size(float s) {
  m_Size = Mathf::Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
  const float nv = Mathf::Clamp01(v);
  // Compared after clamping, so pushing past an end that is already reached raises no event.
  const bool changed = nv != m_Value;
  m_Value = nv;
  UpdateVisuals();
  if (changed && notify) m_OnValueChanged.Invoke(nv);
}

void Scrollbar::OnEnabled() {
  Selectable::OnEnabled();
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect_.get();
  if (!h) return;
  const int a = axis();
  // The handle's start covers just the track it leaves free. Value 0.5 with size 0.25 gives 0.375,
  // so the anchors run from 0.375 to 0.625; a reversed bar counts from the far end.
  const float start = (reverse() ? 1 - m_Value : m_Value) * (1 - m_Size);
  Vec2 mn = h->anchorMin(), mx = h->anchorMax();
  AxisOf(mn, a) = start;
  AxisOf(mx, a) = start + m_Size;
  if (!(mn == h->anchorMin())) h->set_anchorMin(mn);
  if (!(mx == h->anchorMax())) h->set_anchorMax(mx);
}

RectTransform* Scrollbar::track() const {
  RectTransform* h = handleRect_.get();
  return h ? dynamic_cast<RectTransform*>(h->parent()) : nullptr;
}

bool Scrollbar::PointerAlongTrack(const PointerEventData& e, float& along, float& trackLength) const {
  RectTransform* t = track();
  if (!t) return false;
  Vec2 local;
  if (!RectUtil::ScreenPointToLocalPointInRectangle(*t, e.position(), e.pressEventCamera(), local)) return false;
  const Rect r = t->rect();
  // Local coordinates are relative to the track's pivot, so the lower edge is subtracted to get a
  // distance from the start.
  along = At(local, axis()) - At(r.min(), axis());
  trackLength = At(r.size(), axis());
  return trackLength > 0;
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  dragging_ = false;
  if (!IsInteractable() || !IsActive() || e.button() != PointerEventData::InputButton::Left) return;
  float along = 0, length = 0;
  if (!PointerAlongTrack(e, along, length)) return;
  const float start = (reverse() ? 1 - m_Value : m_Value) * (1 - m_Size) * length;
  const float end = start + m_Size * length;
  if (along >= start && along <= end) {
    // Remembering the distance from the handle's centre keeps it from jumping when the drag
    // starts.
    grabOffset_ = along - (start + end) / 2;
    dragging_ = true;
    return;
  }
  // A press on the track: one handle size towards the press.
  const bool towardsStart = along < start;
  // Reversing flips the sign: a press before the handle lowers the value on a normal bar and
  // raises it on a reversed one.
  set_value(m_Value + ((towardsStart != reverse()) ? -m_Size : m_Size));
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  if (!dragging_) grabOffset_ = 0;  // grabbed on the track: the handle's centre follows the pointer
  dragging_ = true;
  OnDrag(e);
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!dragging_ || !IsInteractable() || !IsActive() || e.button() != PointerEventData::InputButton::Left) return;
  float along = 0, length = 0;
  if (!PointerAlongTrack(e, along, length)) return;
  const float handle = m_Size * length;
  // A handle that fills the track has no room to move, and the division below would be by zero.
  if (length - handle <= 0) return;
  // Inverse of the placement in UpdateVisuals: on a track of 200 with a handle of 50 and no grab
  // offset, a pointer at 100 gives (100 - 25) / 150 = 0.5.
  const float v = (along - grabOffset_ - handle / 2) / (length - handle);
  set_value(reverse() ? 1 - v : v);
}

}  // namespace engine
