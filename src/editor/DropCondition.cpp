/*
 * Fills, empties and sizes a slot for a single condition view. A drop goes through OnDrop to
 * set_condition, which stores the view and hands it to the receiver rectangle. Recompute, run by
 * the base class after children change, goes by the receiver's child count rather than the stored
 * ref, so a condition that was carried away is forgotten there.
 */
#include "editor/DropCondition.h"

#include "editor/DragCondition.h"
#include "editor/DropSlotSupport.h"
#include "editor/UICondition.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Client {

void DropCondition::Initialize() {
  DropObject::Initialize();
  m_BackGround = engine::Ref<engine::Image>(sceneObject().GetComponent<engine::Image>());
}

UICondition* DropCondition::condition() const { return m_Condition.get(); }

void DropCondition::set_condition(UICondition* condition) {
  m_Condition = engine::Ref<UICondition>(condition);
  ActiveBackground(condition == nullptr);
  if (condition) SlotSupport::Receive(condition->transform(), m_ObjectParent.get());
}

CmdType DropCondition::cmdType() const {
  UIExpression* owner = parentExpression();
  return owner ? owner->cmdType() : CmdType::None;
}

void DropCondition::set_selected(bool selected) { SlotSupport::Select(m_OutLine, m_BackGround.get(), selected); }

void DropCondition::ActiveBackground(bool active) {
  if (engine::Image* bg = m_BackGround.get()) bg->set_enabled(active);
}

void DropCondition::DestoryCondition(UICondition* condition) {
  if (condition) engine::Destroy(&condition->sceneObject());
}

void DropCondition::OnDrop(engine::PointerEventData& e) {
  auto* handler = GetDragObject<DragCondition>(e);
  if (!handler) {
    SlotSupport::PassOn(*this, e);
    return;
  }
  if (handler->noticeScrollRect()) return;
  DropCondition* chosen = handler->dropSlot();
  // The slot highlighted during the drag wins over the one that got the event. The forwarded call
  // finds chosen equal to this, so it goes no further than one hop.
  if (chosen && chosen != this) {
    chosen->OnDrop(e);
    return;
  }
  UICondition* view = handler->valueView();
  if (!view || !handler->carrying()) return;
  // Ends the carry before the slot changes, so another delivery of the same drop returns at the
  // check above.
  handler->EndCarry();
  // The slot can still refer to the carried view if it has not been recomputed since the pick-up;
  // without this test, dropping a condition back where it came from would destroy it.
  if (condition() != view) DestoryCondition(condition());
  set_condition(view);
  if (handler->isCreate) OnCmdAdd(view->id());
  if (engine::RectTransform* rt = rectTransform()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
  if (auto* group = view->sceneObject().GetComponent<engine::CanvasGroup>()) group->set_blocksRaycasts(true);
}

void DropCondition::Recompute() {
  engine::RectTransform* receiver = m_ObjectParent.get();
  const bool filled = receiver && receiver->childCount() > 0;
  UICondition* view = condition();
  engine::RectTransform* rt = view ? view->rectTransform() : nullptr;
  if (filled && rt) {
    SlotSupport::FitTo(*this, receiver, rt->rect().size(), m_InitSize, m_AddSize, m_LayoutElement.get());
    SetPosition(*rt);
  } else if (!filled) {
    SlotSupport::FitTo(*this, receiver, m_InitSize, m_InitSize, m_AddSize, m_LayoutElement.get());
    // An empty slot adds no width to its block.
    m_AddSize.x = 0;
    set_condition(nullptr);
  }
  // Raised in both cases, and also when nothing was fitted, so that the owner measures again.
  InvokeChildrenChanged();
}

void DropCondition::SetPosition(engine::RectTransform& rect) {
  const engine::Vec2 p = rect.pivot();
  const engine::Vec2 s = rect.rect().size();
  rect.set_anchoredPosition({p.x * s.x, (1 - p.y) * s.y});
}

}  // namespace Client
