#include "puzzle/code/SentenceVar.h"

#include "config/LogManager.h"
#include "puzzle/code/CodeSerialize.h"

namespace Client::Game::Code {

namespace {

// The failures of the two statements, out of the step's way: logging one needs
// a frame that every successful step would otherwise set up.
[[gnu::cold, gnu::noinline]] ErrorCode Fail(CodeState& statement) {
  statement.Error(ErrorCode::Error);
  return ErrorCode::Error;
}

[[gnu::cold, gnu::noinline]] ErrorCode FailDivisionByZero(CodeState& statement, const IntValVariable& variable) {
  LogManager::LogError("SentenceChgVar: division of " + variable.valName() + " by zero");
  return Fail(statement);
}

}  // namespace

ErrorCode SentenceInitVar::OnExecute() {
  if (!m_Variable || !m_Number) return Fail(*this);
  m_Variable->set_val(m_Number->val());
  Finish();
  return ErrorCode::Finish;
}

void SentenceInitVar::Restore() {
  CodeState::Restore();
  if (m_Variable) m_Variable->Restore();
}

void SentenceInitVar::CompileVariates(const VariableTable& variables) {
  if (!m_Variable) return;
  if (const auto* bound = FindBinding(variables, *m_Variable)) m_Variable = *bound;
}

void SentenceInitVar::OnSerializeParam(JsonNode& writer) const {
  SerializeVariate(writer, m_Variable);
  SerializeNumber(writer, m_Number);
}

void SentenceInitVar::DeserializeParam(const JsonNode& json) {
  if (auto number = DeserializeNumber(json)) m_Number = number;
  m_Variable = std::dynamic_pointer_cast<IntValVariable>(DeserializeNumber(json, CodeSerialize::VARIATE_KEY));
}

ErrorCode SentenceChgVar::OnExecute() {
  if (!m_Variable || !m_Number) return Fail(*this);
  const int operand = m_Number->val();
  const int current = m_Variable->val();
  switch (m_OperatorType) {
    [[likely]] case OperatorType::ADD: m_Variable->set_val(IntMath::Add(current, operand)); break;
    case OperatorType::SUB: m_Variable->set_val(IntMath::Sub(current, operand)); break;
    case OperatorType::MUL: m_Variable->set_val(IntMath::Mul(current, operand)); break;
    case OperatorType::DIV: {
      const auto quotient = IntMath::Div(current, operand);
      if (!quotient) return FailDivisionByZero(*this, *m_Variable);
      m_Variable->set_val(*quotient);
      break;
    }
    default: break;  // any other operator value changes nothing
  }
  Finish();
  return ErrorCode::Finish;
}

void SentenceChgVar::CompileVariates(const VariableTable& variables) {
  if (!m_Variable) return;
  if (const auto* bound = FindBinding(variables, *m_Variable)) m_Variable = *bound;
}

void SentenceChgVar::OnSerializeParam(JsonNode& writer) const {
  SerializeVariate(writer, m_Variable);
  SerializeNumber(writer, m_Number);
  SerializeOperator(writer, m_OperatorType);
}

void SentenceChgVar::DeserializeParam(const JsonNode& json) {
  if (auto number = DeserializeNumber(json)) m_Number = number;
  m_Variable = std::dynamic_pointer_cast<IntValVariable>(DeserializeNumber(json, CodeSerialize::VARIATE_KEY));
  m_OperatorType = DeserializeOperator(json);
}

}  // namespace Client::Game::Code
