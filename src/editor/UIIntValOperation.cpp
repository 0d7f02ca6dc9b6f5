/*
 * Shows a two-operand sum as a view, with the operands in two drop slots and the operator behind a
 * button. OnAwake gives the view its model and wires both slots and the button. After that the two
 * kinds of data travel differently: an operator change goes to the model at once, while the
 * operands stay in the slots until Save collects them. Code that reads the model's operands
 * therefore needs a Save first.
 */
#include "editor/UIIntValOperation.h"

#include "editor/DragItemButton.h"
#include "editor/DropNumber.h"
#include "editor/UISelectOperatorWindow.h"
#include "puzzle/code/CodeSerialize.h"
#include "ui/UIManager.h"

namespace Client {

namespace Code = Game::Code;

namespace {
// The slot on the named child, initialised, with its default value set to 0.
DropNumber* TakeSlot(engine::Transform& own, const char* name, UIExpression* owner) {
  engine::Transform* child = own.Find(name);
  DropNumber* slot = child ? child->sceneObject().GetComponent<DropNumber>() : nullptr;
  if (!slot) return nullptr;
  slot->Initialize();
  slot->onChildrenChanged.Add(Delegate<>(owner, &UIExpression::OnWidthChanged));
  // A fresh zero is made on each call, so the left and right slots do not share one IntVal.
  if (UIIntVal* value = slot->number()) value->set_val(std::make_shared<Code::IntVal>(0));
  return slot;
}
}  // namespace

Code::OperatorType UIIntValOperation::operatorType() const {
  auto op = std::dynamic_pointer_cast<Code::IntValOperation>(m_Expression);
  return op ? op->operatorType() : Code::OperatorType::ADD;
}

void UIIntValOperation::set_operatorType(Code::OperatorType type) {
  if (auto op = std::dynamic_pointer_cast<Code::IntValOperation>(m_Expression)) op->set_operatorType(type);
  if (engine::Text* text = m_OperatorText.get()) text->set_text(UISelectOperatorWindow::GetIconText(this, type));
}

engine::RectTransform* UIIntValOperation::GetOperatorButtonRect() {
  engine::Text* text = m_OperatorText.get();
  return text ? dynamic_cast<engine::RectTransform*>(&text->transform()) : nullptr;
}

std::vector<DropNumber*> UIIntValOperation::GetDropComponets() {
  if (locked()) return {};
  std::vector<DropNumber*> slots;
  // A slot that was not found is left out, so callers get no null entries but may get fewer than
  // two.
  if (DropNumber* left = leftDropNumber()) slots.push_back(left);
  if (DropNumber* right = rightDropNumber()) slots.push_back(right);
  return slots;
}

void UIIntValOperation::OnAwake() {
  UIIntVal::set_val(std::make_shared<Code::IntValOperation>());
  m_LeftDropNumber = engine::Ref<DropNumber>(TakeSlot(*cachedTransform(), "left", this));
  m_RightDropNumber = engine::Ref<DropNumber>(TakeSlot(*cachedTransform(), "right", this));
  if (engine::Transform* child = cachedTransform()->Find("operator")) {
    if (auto* button = child->sceneObject().GetComponent<DragItemButton>()) {
      m_OperatorText = engine::Ref<engine::Text>(button->sceneObject().GetComponentInChildren<engine::Text>(true));
      button->onClick.Add(Delegate<>(this, &UIIntValOperation::OnOperatorClick));
    }
  }
  // The base step comes last, so whatever it triggers finds the slots and the operator text
  // already assigned.
  UIIntVal::OnAwake();
}

void UIIntValOperation::OnOperatorClick() {
  // std::any matches the exact pointer type. Without the cast it would hold a UIIntValOperation*,
  // the picker's any_cast to its interface pointer would fail, and the picker would stay closed.
  UIManager::ShowWindow(kSelectOperatorWindow, std::any(static_cast<IParamOperator*>(this)));
}

void UIIntValOperation::OnLocked(bool isLock) {
  for (DropNumber* slot : {leftDropNumber(), rightDropNumber()})
    if (slot)
      if (UIIntVal* value = slot->number()) value->set_locked(isLock);
}

void UIIntValOperation::Save() {
  UIIntVal::Save();
  auto op = std::dynamic_pointer_cast<Code::IntValOperation>(m_Expression);
  if (!op) return;
  if (DropNumber* left = leftDropNumber())
    if (UIIntVal* value = left->number()) {
      // The operand saves itself before its value is taken, so nesting works from the inside out:
      // in (1 + 2) + 3 the inner sum stores 1 and 2 before the outer one takes it as its left
      // side. A slot without a number leaves the model's operand untouched.
      value->Save();
      op->set_variableLeft(value->val());
    }
  if (DropNumber* right = rightDropNumber())
    if (UIIntVal* value = right->number()) {
      value->Save();
      op->set_variableRight(value->val());
    }
}

void UIIntValOperation::OnCaleWidth() {
  engine::RectTransform* rt = rectTransform();
  if (!rt) return;
  // Starting from the initial width keeps repeated calls from adding up: 200 with slots adding 30
  // and 10 gives 240 each time.
  float w = m_InitSize.x;
  for (DropNumber* slot : {leftDropNumber(), rightDropNumber()})
    if (slot) w += slot->addSize().x;
  rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, w);
}

void UIIntValOperation::DeserializeParam(const JsonNode& json) {
  if (DropNumber* left = leftDropNumber())
    left->set_number(DeserializeVariate(json, Code::CodeSerialize::LEFT_KEY, left->number()));
  if (DropNumber* right = rightDropNumber())
    right->set_number(DeserializeVariate(json, Code::CodeSerialize::RIGHT_KEY, right->number()));
  set_operatorType(Code::Expression::DeserializeOperator(json));
  // OnLocked reaches the numbers that are in the slots at that moment, so the base step, which
  // reads the lock, follows the filling of the slots.
  UIExpression::DeserializeParam(json);
}

}  // namespace Client
