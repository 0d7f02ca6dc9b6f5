/*
 * The parameter blocks share one path: OnAwake makes the model and finds the parameter view among
 * the children, DeserializeParam loads the view from JSON, and Save lets the view save itself
 * before its value goes into the model. Blocks with a slot also listen to its onChildrenChanged
 * and widen their template by what the content adds. Locking is passed on to the value or
 * condition that sits in the slot.
 */
#include "editor/UIBehaviors.h"

#include "config/CmdConfig.h"
#include "base/LogManager.h"
#include "editor/CodeDeserialize.h"
#include "editor/DropCondition.h"
#include "editor/DropNumber.h"
#include "editor/UICondition.h"
#include "editor/UIIntVal.h"
#include "engine/scene/Engine.h"
#include "base/UJson.h"
#include "puzzle/code/CmdSerializeData.h"
#include "puzzle/code/CodeSerialize.h"

namespace Client {

namespace Code = Game::Code;

// ---- number slot (move, wait)

std::vector<DropNumber*> UIBehaviorNumber::GetDropComponets() {
  if (locked() || !dropNumber()) return {};
  return {dropNumber()};
}

void UIBehaviorNumber::OnAwake() {
  // The subclass chooses the model, BehaviorMove or BehaviorWait. This happens here and not in a
  // constructor, where the virtual call could not reach the subclass.
  set_codeState(MakeModel());
  m_DropNumber = engine::Ref<DropNumber>(sceneObject().GetComponentInChildren<DropNumber>(true));
  if (DropNumber* slot = dropNumber()) {
    slot->Initialize();
    slot->onChildrenChanged.Add(Delegate<>(static_cast<UIExpression*>(this), &UIExpression::OnWidthChanged));
    if (UIIntVal* value = slot->number()) value->set_val(std::make_shared<Code::IntVal>(1));
  }
  UICodeBehavior::OnAwake();
}

void UIBehaviorNumber::DeserializeParam(const JsonNode& json) {
  // The loader gets the current view and may return another one, so its result is put back into
  // the slot.
  if (DropNumber* slot = dropNumber()) slot->set_number(DeserializeNumber(json, slot->number()));
  UICodeBehavior::DeserializeParam(json);
}

void UIBehaviorNumber::OnLocked(bool isLock) {
  UICodeBehavior::OnLocked(isLock);
  // Only the value in the slot at this moment is locked, so the parameters have to be loaded
  // before the lock is set.
  if (DropNumber* slot = dropNumber())
    if (UIIntVal* value = slot->number()) value->set_locked(isLock);
}

void UIBehaviorNumber::Save() {
  UICodeBehavior::Save();
  DropNumber* slot = dropNumber();
  UIIntVal* value = slot ? slot->number() : nullptr;
  if (!value) return;
  // The view saves first because val() is read right after it; the other way round the model could
  // receive the value from before the last edit.
  value->Save();
  std::dynamic_pointer_cast<Code::NumberBehavior>(m_Expression)->set_number(value->val());
}

void UIBehaviorNumber::OnCaleWidth() {
  // Content 40 wider than the empty slot widens the block by 40; a block without a slot passes 0.
  FitTemplateWidth(dropNumber() ? dropNumber()->addSize().x : 0);
  UICodeBehavior::OnCaleWidth();
}

// ---- direction icon (turn, face)

UIIntVal* UIBehaviorDirection::number() const { return m_Number.get(); }

void UIBehaviorDirection::set_number(UIIntVal* number) { m_Number = engine::Ref<UIIntVal>(number); }

void UIBehaviorDirection::OnAwake() {
  set_codeState(MakeModel());
  m_Number = engine::Ref<UIIntVal>(sceneObject().GetComponentInChildren<UIIntValIcon>(true));
  if (UIIntVal* icon = number()) {
    icon->Initialize();
    // The icon gets the block as its IParamNumber, which gives access to the block's number and
    // command type.
    icon->set_paramNumber(this);
    // The start value comes from the subclass: -1 for turn, 1 for face.
    icon->set_val(std::make_shared<Code::IntVal>(DefaultValue()));
  }
  UICodeBehavior::OnAwake();
}

void UIBehaviorDirection::DeserializeParam(const JsonNode& json) {
  UIIntVal* icon = number();
  UIIntVal* result = DeserializeNumber(json, icon);
  if (result && result != icon) {
    // A variable or an expression cannot turn an icon: the icon keeps its value.
    LogManager::LogError("direction block " + std::to_string(id()) + " takes only a constant; its value stays");
    // The extra view was put into no slot, so it would stay behind in the scene if it were not
    // destroyed here.
    engine::DestroyImmediate(&result->sceneObject());
  }
  UICodeBehavior::DeserializeParam(json);
}

void UIBehaviorDirection::Save() {
  UICodeBehavior::Save();
  UIIntVal* icon = number();
  if (!icon) return;
  icon->Save();
  codeState()->set_number(icon->val());
}

// ---- condition slot (wait until)

std::vector<DropCondition*> UIBehaviorWaitUntil::GetDropComponets() {
  // An empty list means that there is nothing to drop into, either because the block is locked or
  // because no slot was found.
  if (locked() || !dropCondition()) return {};
  return {dropCondition()};
}

void UIBehaviorWaitUntil::OnAwake() {
  UICodeBehavior::OnAwake();
  set_codeState(std::make_shared<Code::BehaviorWaitUntil>());
  m_DropCondition = engine::Ref<DropCondition>(sceneObject().GetComponentInChildren<DropCondition>(true));
  if (DropCondition* slot = dropCondition()) {
    slot->Initialize();
    slot->onChildrenChanged.Add(Delegate<>(static_cast<UIExpression*>(this), &UIExpression::OnWidthChanged));
  }
}

void UIBehaviorWaitUntil::DeserializeParam(const JsonNode& json) {
  // A null result leaves the slot as it is. A loaded condition goes into the slot, or is destroyed
  // if there is none to hold it.
  if (UICondition* condition = CodeDeserialize::LoadCondition(json, Code::CodeSerialize::CONDITION_KEY, curEditFunc())) {
    if (DropCondition* slot = dropCondition()) slot->set_condition(condition);
    else engine::DestroyImmediate(&condition->sceneObject());
  }
  UICodeBehavior::DeserializeParam(json);
}

void UIBehaviorWaitUntil::OnLocked(bool isLock) {
  UICodeBehavior::OnLocked(isLock);
  if (DropCondition* slot = dropCondition())
    if (UICondition* condition = slot->condition()) condition->set_locked(isLock);
}

void UIBehaviorWaitUntil::Save() {
  UICodeBehavior::Save();
  DropCondition* slot = dropCondition();
  UICondition* condition = slot ? slot->condition() : nullptr;
  if (!condition) {
    // An emptied slot: the run reports the missing condition instead of testing an old one.
    codeState()->set_condition(nullptr);
    return;
  }
  // As with numbers, the condition view saves before its model is taken over.
  condition->Save();
  codeState()->set_condition(condition->condition());
}

void UIBehaviorWaitUntil::OnCaleWidth() {
  FitTemplateWidth(dropCondition() ? dropCondition()->addSize().x : 0);
  UICodeBehavior::OnCaleWidth();
}

}  // namespace Client
