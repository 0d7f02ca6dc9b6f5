#pragma once
// What the drag handlers of numbers and conditions share. Such a view lives
// in a single slot of another block: while it is carried, the slot that would
// take it is found under the pointer and highlighted; on release it goes into
// that slot, replacing what was there, or it is destroyed when no slot was
// found. Unlike statements it shows no delete zone and hides no line number.

#include <stdexcept>

#include "editor/DragObject.h"
#include "engine/scene/Engine.h"

namespace Client {

template <class TView, class TSlot, class THost>
class DragValue : public DragObject {
 public:
  void OnPointerDown(engine::PointerEventData& e) override {
    DragObject::OnPointerDown(e);
    m_NoticeScrollRect = false;
    m_Draged = false;
    m_Carrying = false;
  }

  void OnLongPress(engine::PointerEventData& e) override {
    DragObject::OnLongPress(e);
    if (!curExpression()) set_curExpression(sceneObject().template GetComponent<TView>());
    TView* view = valueView();
    if (!view) return;
    m_Carrying = true;
    if (!isCreate)
      if (engine::RectTransform* rt = view->rectTransform()) m_DragOffset = -ConvertEventPositonToLocalPosition(e, *rt);
    PickUp(e, false);
  }

  void OnDrag(engine::PointerEventData& e) override {
    m_Draged = true;
    if (!m_IsLongPressed) {
      DragObject::OnDrag(e);
      return;
    }
    m_NoticeScrollRect = false;
    if (!valueView()) return;
    MoveToPointer(e);
    if (TSlot* old = dropSlot()) old->set_selected(false);
    m_DropSlot = engine::Ref<TSlot>(GetDropComponet<TSlot, THost>(e));
    if (TSlot* slot = dropSlot()) slot->set_selected(true);
  }

  void OnPointerUp(engine::PointerEventData& e) override {
    TView* view = valueView();
    if (sceneObject().activeInHierarchy() && view && !m_NoticeScrollRect && m_IsLongPressed) {
      if (!dropSlot()) {
        m_Carrying = false;
        engine::Destroy(&view->sceneObject());
        PlaySound(kDeleteSound);
        OnCmdDel();
      } else {
        if (!m_Draged || !Raycasted<TSlot>(e)) dropSlot()->OnDrop(e);
        ScaleTo({1, 1, 1});
        PlaySound(kDropSound);
      }
    }
    DragObject::OnPointerUp(e);
  }

  // The carried view; a view of another kind is an error.
  TView* valueView() const {
    UIExpression* view = curExpression();
    if (!view) return nullptr;
    auto* typed = dynamic_cast<TView*>(view);
    if (!typed) throw std::runtime_error("a value handler carries a view of another kind");
    return typed;
  }
  // The slot chosen by the last drag step.
  TSlot* dropSlot() const { return m_DropSlot.get(); }
  bool carrying() const { return m_Carrying; }
  void EndCarry() { m_Carrying = false; }

 protected:
  static constexpr int kDropSound = 21003;
  static constexpr int kDeleteSound = 21004;

  engine::Ref<TSlot> m_DropSlot;
  bool m_Carrying = false;
};

}  // namespace Client
