/*
 * Drives the blocks that declare a variable, change one and call a function. For the two variable
 * blocks the variable and the slot's number stay in the view while the player edits and reach the
 * model only at Save, through the SetModel hooks each subclass supplies; the operator is written
 * to the model at once. Their subclasses create the model before the shared awake code runs. A
 * call block gets its model later, in Bind, because that needs the panel whose function it calls.
 */
#include "editor/UISentenceVars.h"

#include "base/LogManager.h"
#include "editor/DragItemButton.h"
#include "editor/DropNumber.h"
#include "editor/UIEditFuncPanel.h"
#include "editor/UIIntVal.h"
#include "editor/UISelectOperatorWindow.h"
#include "base/UJson.h"
#include "puzzle/code/CodeSerialize.h"
#include "ui/UIManager.h"

namespace Client {

namespace Code = Game::Code;

// ---- declare and change

void UISentenceVariable::set_variable(std::shared_ptr<Code::IntValVariable> variable) {
  m_Variable = std::move(variable);
  // A null still replaces the stored variable, but the name text stays as it was and Save then
  // leaves the model's variable alone.
  if (!m_Variable) return;
  if (engine::Text* text = variableText()) text->set_text(m_Variable->valName());
}

engine::Text* UISentenceVariable::variableText() {
  if (!m_VariableTextLooked) {
    // Set before the search, so a template without the child is searched once and gives null from
    // then on.
    m_VariableTextLooked = true;
    if (engine::Transform* child = cachedTransform()->Find(kVariableTextName))
      m_VariableText = engine::Ref<engine::Text>(child->sceneObject().GetComponentInChildren<engine::Text>(true));
  }
  return m_VariableText.get();
}

std::vector<DropNumber*> UISentenceVariable::GetDropComponets() {
  if (locked() || !dropNumber()) return {};
  return {dropNumber()};
}

void UISentenceVariable::OnAwake() {
  m_DropNumber = engine::Ref<DropNumber>(sceneObject().GetComponentInChildren<DropNumber>(true));
  if (DropNumber* slot = dropNumber()) {
    slot->Initialize();
    slot->onChildrenChanged.Add(Delegate<>(static_cast<UIExpression*>(this), &UIExpression::OnWidthChanged));
    // Each block gets its own number object, so editing one block's start value of 1 does not
    // change another's.
    if (UIIntVal* value = slot->number()) value->set_val(std::make_shared<Code::IntVal>(1));
  }
  UICodeState::OnAwake();
}

void UISentenceVariable::DeserializeParam(const JsonNode& json) {
  if (DropNumber* slot = dropNumber()) slot->set_number(DeserializeNumber(json, slot->number()));
  if (!Framework::UJson::JsonDataContainsKey(&json, Code::CodeSerialize::VARIATE_KEY)) {
    LogManager::LogWarning("variable statement " + std::to_string(id()) + " has no \"variate\"; it keeps its variable");
  } else {
    // The cast gives null when the entry is a plain number instead of a variable.
    set_variable(std::dynamic_pointer_cast<Code::IntValVariable>(Code::Expression::DeserializeNumber(json, Code::CodeSerialize::VARIATE_KEY)));
  }
  DeserializeOwnParams(json);
  UICodeState::DeserializeParam(json);
}

void UISentenceVariable::OnLocked(bool isLock) {
  UICodeState::OnLocked(isLock);
  if (DropNumber* slot = dropNumber())
    if (UIIntVal* value = slot->number()) value->set_locked(isLock);
}

void UISentenceVariable::Save() {
  UICodeState::Save();
  if (m_Variable) SetModelVariable(m_Variable);
  DropNumber* slot = dropNumber();
  if (UIIntVal* value = slot ? slot->number() : nullptr) {
    // The value saves itself first because an arithmetic value fills its model only then: for 2 +
    // 3 the operands go into the operation, and the operation then becomes this statement's
    // number.
    value->Save();
    SetModelNumber(value->val());
  }
}

void UISentenceVariable::OnCaleWidth() { FitTemplateWidth(dropNumber() ? dropNumber()->addSize().x : 0); }

void UISentenceInitVar::OnAwake() {
  set_codeState(std::make_shared<Code::SentenceInitVar>());
  UISentenceVariable::OnAwake();
}

void UISentenceInitVar::SetModelVariable(std::shared_ptr<Code::IntValVariable> variable) { codeState()->set_variable(std::move(variable)); }

void UISentenceInitVar::SetModelNumber(std::shared_ptr<Code::IntVal> number) { codeState()->set_number(std::move(number)); }

void UISentenceChgVar::OnAwake() {
  // The model has to exist before the last line of this method, since set_operatorType writes
  // through codeState() without a null check.
  set_codeState(std::make_shared<Code::SentenceChgVar>());
  UISentenceVariable::OnAwake();
  if (engine::Transform* child = cachedTransform()->Find(kOperatorName))
    if (auto* button = child->sceneObject().GetComponent<DragItemButton>()) {
      // Looked up only when the child carries a button; otherwise the text stays null and
      // set_operatorType changes just the model.
      m_OperatorText = engine::Ref<engine::Text>(child->sceneObject().GetComponentInChildren<engine::Text>(true));
      button->onClick.Add(Delegate<>(this, &UISentenceChgVar::OnOperatorClick));
    }
  set_operatorType(Code::OperatorType::ADD);
}

void UISentenceChgVar::OnOperatorClick() {
  // The cast matters: the picker reads its parameter with any_cast to exactly IParamOperator*, so
  // a plain "this" would not match and the picker would stay closed.
  UIManager::ShowWindow(kSelectOperatorWindow, std::any(static_cast<IParamOperator*>(this)));
}

engine::RectTransform* UISentenceChgVar::GetOperatorButtonRect() {
  engine::Text* text = operatorText();
  return text ? dynamic_cast<engine::RectTransform*>(&text->transform()) : nullptr;
}

Code::OperatorType UISentenceChgVar::operatorType() const { return codeState()->operatorType(); }

void UISentenceChgVar::set_operatorType(Code::OperatorType type) {
  codeState()->set_operatorType(type);
  // Passing this block as the asker selects the change wording, so ADD shows OPERATOR_ADD_EQ and
  // not the plus sign's OPERATOR_ADD.
  if (engine::Text* text = operatorText()) text->set_text(UISelectOperatorWindow::GetIconText(this, type));
}

void UISentenceChgVar::DeserializeOwnParams(const JsonNode& json) { set_operatorType(Code::Expression::DeserializeOperator(json)); }

void UISentenceChgVar::SetModelVariable(std::shared_ptr<Code::IntValVariable> variable) { codeState()->set_variable(std::move(variable)); }

void UISentenceChgVar::SetModelNumber(std::shared_ptr<Code::IntVal> number) { codeState()->set_number(std::move(number)); }

// ---- call

std::shared_ptr<Code::IntValVariable> UISentenceFunc::param1() const {
  auto model = codeState();
  return model ? model->param1() : nullptr;
}

void UISentenceFunc::set_param1(std::shared_ptr<Code::IntValVariable> p) {
  // Without a model the parameter is dropped, so it has to be set after Bind has succeeded.
  if (auto model = codeState()) model->set_param1(std::move(p));
}

std::shared_ptr<Code::IntValVariable> UISentenceFunc::param2() const {
  auto model = codeState();
  return model ? model->param2() : nullptr;
}

void UISentenceFunc::set_param2(std::shared_ptr<Code::IntValVariable> p) {
  if (auto model = codeState()) model->set_param2(std::move(p));
}

void UISentenceFunc::OnAwake() { UICodeState::OnAwake(); }

void UISentenceFunc::OnStart() {
  UICodeState::OnStart();
  Bind();
}

void UISentenceFunc::Save() {
  Bind();
  UICodeState::Save();
}

void UISentenceFunc::Bind() {
  // OnStart and Save both come here; the first successful call wins, and later ones keep the model
  // with the parameters set on it.
  if (m_Expression) return;
  UIEditFuncPanel* panel = curEditFunc();
  // Without a panel nothing is stored, so the next call tries again.
  if (!panel) return;
  set_codeState(std::make_shared<Code::SentenceFunc>(panel->codeState()));
  if (engine::Transform* child = cachedTransform()->Find(kFuncNameName))
    if (auto* text = child->sceneObject().GetComponentInChildren<engine::Text>(true)) m_FuncNameText = engine::Ref<engine::Text>(text);
  if (engine::Text* text = funcNameText()) text->set_text(panel->funcName());
}

}  // namespace Client
