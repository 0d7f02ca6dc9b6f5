#pragma once
// A scroll bar: a handle sliding in its parent rectangle (the track). value runs
// 0..1 along the direction, size (0..1) is the handle's share of the track. A
// drag moves the handle with the pointer (keeping where it was grabbed); a press
// on the track beside the handle moves one handle size towards the press. A
// ScrollRect linked to the bar keeps the handle's size at the view's share of
// the content and its value at the scroll position, and follows the bar's value.

#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  using ScrollEvent = UIEvent<float>;

  RectTransform* handleRect() const { return handleRect_.get(); }
  void set_handleRect(RectTransform* r) {
    handleRect_ = Ref<RectTransform>(r);
    UpdateVisuals();
  }
  Direction direction() const { return m_Direction; }
  void set_direction(Direction d) {
    m_Direction = d;
    UpdateVisuals();
  }
  // Clamped to 0..1; a change notifies.
  float value() const { return m_Value; }
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return m_Size; }
  void set_size(float s);
  ScrollEvent& onValueChanged() { return m_OnValueChanged; }

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.set_useDragThreshold(false); }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEnabled() override;

  Direction m_Direction = Direction::LeftToRight;
  float m_Value = 0;
  float m_Size = 0.2f;
  ScrollEvent m_OnValueChanged;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  RectTransform* track() const;
  // The pointer's place along the track, 0..1 of its length (false without a track).
  bool PointerAlongTrack(const PointerEventData& e, float& along, float& trackLength) const;
  int axis() const { return (m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft) ? 0 : 1; }
  bool reverse() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }

  Ref<RectTransform> handleRect_;
  float grabOffset_ = 0;  // pointer minus handle centre at the grab, in track pixels
  bool dragging_ = false;
};

}  // namespace engine
