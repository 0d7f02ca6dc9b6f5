/*
 * Fills, empties and sizes a slot for one number view, falling back to a default view found among
 * its children. Initialize must run first, as it finds that default and makes it the current
 * number. A drop hides the default or destroys another number, then set_number installs the new
 * view. When the dropped number leaves again, Recompute sees only the default among the receiver's
 * children and brings it back.
 */
#include "editor/DropNumber.h"

#include "editor/DragNumber.h"
#include "editor/DropSlotSupport.h"
#include "editor/UIIntVal.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Client {

void DropNumber::Initialize() {
  DropObject::Initialize();
  m_BackGround = engine::Ref<engine::Image>(sceneObject().GetComponent<engine::Image>());
  // The search includes inactive objects, so a default that starts out hidden is found too.
  m_DefaultNumber = engine::Ref<UIIntVal>(sceneObject().GetComponentInChildren<UIIntVal>(true));
  if (UIIntVal* def = defaultNumber()) {
    def->Initialize();
    def->set_paramNumber(this);
    m_Number = m_DefaultNumber;
  }
}

UIIntVal* DropNumber::number() const { return m_Number.get(); }

UIIntVal* DropNumber::defaultNumber() const { return m_DefaultNumber.get(); }

void DropNumber::set_number(UIIntVal* number) {
  m_Number = engine::Ref<UIIntVal>(number);
  // Passing null turns the background off if the slot has a default; without one, null equals the
  // missing default and turns it on.
  ActiveBackground(number == defaultNumber());
  if (!number) return;
  number->set_paramNumber(this);
  SlotSupport::Receive(number->transform(), m_ObjectParent.get());
}

CmdType DropNumber::cmdType() const {
  UIExpression* owner = parentExpression();
  return owner ? owner->cmdType() : CmdType::None;
}

int DropNumber::id() const {
  UIExpression* owner = parentExpression();
  return owner ? owner->id() : 0;
}

void DropNumber::set_selected(bool selected) { SlotSupport::Select(m_OutLine, m_BackGround.get(), selected); }

void DropNumber::ActiveBackground(bool active) {
  if (engine::Image* bg = m_BackGround.get()) bg->set_enabled(active);
}

void DropNumber::DestoryCondition(UIIntVal* number) {
  if (!number) return;
  // The default is kept because Recompute needs it again once the slot is emptied.
  if (number == defaultNumber()) number->sceneObject().SetActive(false);
  else engine::Destroy(&number->sceneObject());
  set_number(nullptr);
}

void DropNumber::OnDrop(engine::PointerEventData& e) {
  auto* handler = GetDragObject<DragNumber>(e);
  if (!handler) {
    SlotSupport::PassOn(*this, e);
    return;
  }
  if (handler->noticeScrollRect()) return;
  DropNumber* chosen = handler->dropSlot();
  if (chosen && chosen != this) {
    chosen->OnDrop(e);
    return;
  }
  UIIntVal* view = handler->valueView();
  if (!view || !handler->carrying()) return;
  handler->EndCarry();
  set_selected(false);
  // Dropping a number back into a slot that still refers to it must not destroy it.
  if (number() != view) DestoryCondition(number());
  set_number(view);
  if (handler->isCreate) OnCmdAdd(view->id());
  if (engine::RectTransform* rt = rectTransform()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
  if (auto* group = view->sceneObject().GetComponent<engine::CanvasGroup>()) group->set_blocksRaycasts(true);
}

void DropNumber::Recompute() {
  engine::RectTransform* receiver = m_ObjectParent.get();
  const int children = receiver ? receiver->childCount() : 0;
  UIIntVal* def = defaultNumber();
  // The hidden default still counts as a child: with a default, one child means empty and two mean
  // filled; without one, zero means empty.
  const bool empty = children == (def ? 1 : 0);
  if (empty) {
    SlotSupport::FitTo(*this, receiver, m_InitSize, m_InitSize, m_AddSize, m_LayoutElement.get());
    m_AddSize.x = 0;
    set_number(def);
    // Undoes the hiding done by DestoryCondition when another number came in.
    if (def) def->sceneObject().SetActive(true);
  } else if (UIIntVal* value = number()) {
    if (engine::RectTransform* rt = value->rectTransform()) {
      SlotSupport::FitTo(*this, receiver, rt->rect().size(), m_InitSize, m_AddSize, m_LayoutElement.get());
      SetPosition(*rt);
    }
  }
  InvokeChildrenChanged();
}

// Puts the top left corner on the anchor point whatever the pivot: pivot (0.5, 0.5) and size 100
// by 40 give (50, -20).
void DropNumber::SetPosition(engine::RectTransform& rect) {
  const engine::Vec2 p = rect.pivot();
  const engine::Vec2 s = rect.rect().size();
  rect.set_anchoredPosition({p.x * s.x, (p.y - 1) * s.y});
}

}  // namespace Client
