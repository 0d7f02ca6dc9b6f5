/*
 * Supplies the shared constants, record keys and evaluation of program integers. An operation
 * stores no result: each read works out both operands again, so a changed variable shows at the
 * next read. Binding swaps operand pointers for the table's variables, so it must precede the run.
 */
#include "puzzle/code/IntVal.h"

#include "base/MJson.h"
#include "puzzle/code/CodeSerialize.h"

namespace Client::Game::Code {

// One object serves all callers, so a set_val through it would change the number of each statement
// still holding it.
const std::shared_ptr<IntVal>& IntVal::one() {
  static const std::shared_ptr<IntVal> value = std::make_shared<IntVal>(1);
  return value;
}
const std::shared_ptr<IntVal>& IntVal::zero() {
  static const std::shared_ptr<IntVal> value = std::make_shared<IntVal>(0);
  return value;
}
const std::shared_ptr<IntVal>& IntVal::minusOne() {
  static const std::shared_ptr<IntVal> value = std::make_shared<IntVal>(-1);
  return value;
}

void IntVal::OnSerializeParam(JsonNode& writer) const { SerializeInt(writer, CodeSerialize::VAL_KEY, m_Val); }

void IntVal::DeserializeParam(const JsonNode& json) { Framework::MJson::Parse(&json, CodeSerialize::VAL_KEY, m_Val); }

void IntValVariable::OnSerializeParam(JsonNode& writer) const { writer[CodeSerialize::VAL_NAME_KEY] = m_ValName; }

void IntValVariable::DeserializeParam(const JsonNode& json) {
  Framework::MJson::Parse(&json, CodeSerialize::VAL_NAME_KEY, m_ValName);
}

void IntValVariable::Restore() {
  // The name stays, so the variable can still be matched by name after a restore.
  m_Val = UNDIFINE_VALUE;
  Expression::Restore();
}

int IntValOperation::val() const {
  if (!m_VariableLeft || !m_VariableRight) return UNDIFINE_VALUE;
  // 7 DIV 2 gives 3, while 7 DIV 0 has no result and becomes INT_MIN.
  return IntMath::Apply(m_OperatorType, m_VariableLeft->value(), m_VariableRight->value()).value_or(UNDIFINE_VALUE);
}

void IntValOperation::OnSerializeParam(JsonNode& writer) const {
  SerializeRecord(writer, CodeSerialize::LEFT_KEY, m_VariableLeft.get());
  SerializeRecord(writer, CodeSerialize::RIGHT_KEY, m_VariableRight.get());
  SerializeOperator(writer, m_OperatorType);
}

void IntValOperation::DeserializeParam(const JsonNode& json) {
  m_VariableLeft = DeserializeNumber(json, CodeSerialize::LEFT_KEY);
  m_VariableRight = DeserializeNumber(json, CodeSerialize::RIGHT_KEY);
  m_OperatorType = DeserializeOperator(json);
}

void IntValOperation::CompileVariates(const VariableTable& variables) {
  // An operand whose name is not in the table stays; equal names on both sides end up sharing one
  // object.
  auto rebind = [&](std::shared_ptr<IntVal>& operand) {
    auto* variable = dynamic_cast<IntValVariable*>(operand.get());
    if (!variable) return;
    if (const auto* bound = FindBinding(variables, *variable)) operand = *bound;
  };
  rebind(m_VariableLeft);
  rebind(m_VariableRight);
}

}  // namespace Client::Game::Code
