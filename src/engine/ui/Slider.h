/*
 * Holds the range, the value and references to the two rectangles that show it. Each setter stores
 * its field and then either redraws or runs the value through Set again, which keeps value and
 * visuals in step. Both rectangles are optional, but dragging needs at least one with a parent
 * rectangle to measure against.
 */
#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle and a
// handle, set by pressing or dragging along the slider's direction.

#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  // The side named first is where minValue lies.
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  using SliderEvent = UIEvent<float>;

  RectTransform* fillRect() const { return fillRect_.get(); }
  void set_fillRect(RectTransform* r) { fillRect_ = Ref<RectTransform>(r); UpdateVisuals(); }
  RectTransform* handleRect() const { return handleRect_.get(); }
  void set_handleRect(RectTransform* r) { handleRect_ = Ref<RectTransform>(r); UpdateVisuals(); }
  Direction direction() const { return m_Direction; }
  void set_direction(Direction d) { m_Direction = d; UpdateVisuals(); }
  float minValue() const { return m_MinValue; }
  // Refits the value silently: lowering the maximum to 3 with a value of 5 stores 3 without an
  // event.
  void set_minValue(float v) { m_MinValue = v; Set(m_Value, false); }
  float maxValue() const { return m_MaxValue; }
  void set_maxValue(float v) { m_MaxValue = v; Set(m_Value, false); }
  bool wholeNumbers() const { return m_WholeNumbers; }
  // Turning this on rounds the stored value at once; turning it off does not bring the fraction
  // back.
  void set_wholeNumbers(bool v) { m_WholeNumbers = v; Set(m_Value, false); }

  // Clamped to [minValue, maxValue] (and rounded with wholeNumbers); a change notifies.
  float value() const;
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  // Takes a fraction of the range, clamped to 0..1, and notifies like set_value.
  void set_normalizedValue(float v);

  SliderEvent& onValueChanged() { return m_OnValueChanged; }
  SliderEvent m_OnValueChanged;

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  // Without the threshold the handle follows the pointer from the first movement.
  void OnInitializePotentialDrag(PointerEventData& e) override { e.set_useDragThreshold(false); }
  void OnEnabled() override;

 private:
  void Set(float v, bool notify);
  float ClampValue(float v) const;
  void UpdateVisuals();
  void UpdateDrag(PointerEventData& e);
  // 0 stands for x and 1 for y, both in the anchors and when measuring the track.
  int axis() const { return (m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft) ? 0 : 1; }
  // True when the value grows against the axis, that is towards smaller x or y.
  bool reverse() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }

  // Either may be null, so users of these test before touching them.
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  Direction m_Direction = Direction::LeftToRight;
  float m_MinValue = 0;
  float m_MaxValue = 1;
  bool m_WholeNumbers = false;
  float m_Value = 0;
};

}  // namespace engine
