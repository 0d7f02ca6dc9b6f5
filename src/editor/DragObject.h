#pragma once
// The drag handler of a block view. A press held still for onLongWaitTime
// seconds is a long press: it picks the block up (the subclasses carry it and
// drop it). A press that moves first belongs to the enclosing scroll view for
// the whole gesture and never picks anything up. Buttons inside the block
// (DragItemButton) pass their pointer events here, so a long press anywhere on
// the block picks it up while a short tap still clicks the button.
//
// Order in one gesture: OnPointerDown (arms the timer) -> OnLongPress (timer)
// -> OnBeginDrag / OnDrag per move -> OnPointerUp -> (the list or slot under
// the pointer gets the drop) -> OnEndDrag.

#include <vector>

#include "core/messaging/Event.h"
#include "engine/base/Math.h"
#include "engine/scene/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/WObject.h"

namespace Client {

class DragItemButton;
class UIExpression;

class DragObject : public WObject,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
 public:
  using LongPressedEvent = Event<engine::PointerEventData&>;

  // Clears isCreate.
  void OnCreate() override;
  // Collects the buttons inside the block and finds the enclosing scroll view.
  void OnStart() override;
  // A view placed for the first time finds the scroll view around its new place.
  void OnParentChanged() override;

  void OnPointerDown(engine::PointerEventData& e) override;
  virtual void OnLongPress(engine::PointerEventData& e);
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  // The release of this gesture is no click of any button inside the block.
  void DisableButtonClick();
  // Hands the gesture to the scroll view and forgets the long press (locked blocks).
  void DisableLongPressed();
  // "guide_dragcmd" with DelCmd (2) and the carried view's command id.
  void OnCmdDel();

  UIExpression* curExpression() const;
  void set_curExpression(UIExpression* view);
  bool noticeScrollRect() const { return m_NoticeScrollRect; }
  bool isLongPressed() const { return m_IsLongPressed; }
  engine::Vec3 dragOffset() const { return m_DragOffset; }
  void set_dragOffset(engine::Vec3 offset) { m_DragOffset = offset; }
  engine::ScrollRect* scrollRect() const { return m_ScrollRect.get(); }
  LongPressedEvent& onLongPressed() { return m_OnLongPressed; }

  // The event's screen position in the rectangle's local coordinates (z = 0).
  static engine::Vec3 ConvertEventPositonToLocalPosition(const engine::PointerEventData& e, engine::RectTransform& rect);
  // Whether the pointer's current hit has a T on it or above it.
  template <class T>
  static bool Raycasted(const engine::PointerEventData& e) {
    engine::SceneObject* hit = e.pointerCurrentRaycast().gameObject.get();
    return hit && hit->GetComponentInParent<T>() != nullptr;
  }
  // The slot of kind TSlot that would take a carried value: the only one, or
  // the nearest to the pointer, of the block under the pointer (or of the
  // nearest block above it that offers such slots). Ties go to the first.
  template <class TSlot, class THost>
  static TSlot* GetDropComponet(const engine::PointerEventData& e);

  // Seconds a press is held before it becomes a long press (0 for palette items).
  float onLongWaitTime = 0.15f;
  // Set by the palette: the handler makes a new block at pick-up.
  bool isCreate = false;

 protected:
  // The carried view goes onto the free layer at the pointer, stops catching
  // hits and grows a little; the pick-up sound plays.
  void PickUp(engine::PointerEventData& e, bool hideLineNumber);
  // Places the carried view at the pointer on the free layer.
  void MoveToPointer(const engine::PointerEventData& e);
  void SetCarriedRaycasts(bool blocks);
  void ScaleTo(engine::Vec3 scale);
  static void PlaySound(int id);
  // The world point on the plane of a rectangle under the screen position.
  static bool WorldPointOn(const engine::RectTransform& rect, engine::Vec2 screen, engine::Vec3& world);

  bool m_IsStartLongPress = false;
  float m_DownTime = 0;
  bool m_IsLongPressed = false;
  engine::Ref<UIExpression> m_CurExpression;
  engine::Ref<engine::ScrollRect> m_ScrollRect;
  bool m_NoticeScrollRect = false;
  bool m_Draged = false;
  engine::Vec3 m_DragOffset{0, 30, 0};
  LongPressedEvent m_OnLongPressed;
  std::vector<engine::Ref<DragItemButton>> m_Buttons;

 private:
  engine::Routine Grow(engine::PointerEventData press);
  void FindScrollRect();
};

}  // namespace Client

#include "editor/DragObjectSlots.inl"
