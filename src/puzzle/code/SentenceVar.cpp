/*
 * Binds, saves and loads the two variable statements and holds their failure paths; normal
 * execution is inline in the header. Binding replaces a statement's own variable with the table's
 * object of that name, so a declaration and later changes act on one value.
 */
#include "puzzle/code/SentenceVar.h"

#include "base/LogManager.h"
#include "puzzle/code/CodeSerialize.h"

namespace Client::Game::Code {

ErrorCode FailVariableStatement(CodeState& statement) {
  statement.Error(ErrorCode::Error);
  return ErrorCode::Error;
}

ErrorCode FailDivisionByZero(CodeState& statement, const IntValVariable& variable) {
  LogManager::LogError("SentenceChgVar: division of " + variable.valName() + " by zero");
  return FailVariableStatement(statement);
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
  // A record without a number keeps the current one, which in a new statement is the shared zero.
  if (auto number = DeserializeNumber(json)) m_Number = number;
  m_Variable = std::dynamic_pointer_cast<IntValVariable>(DeserializeNumber(json, CodeSerialize::VARIATE_KEY));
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
  // A value record of another class casts to null; loading goes on, and the statement gives Error
  // when executed.
  m_Variable = std::dynamic_pointer_cast<IntValVariable>(DeserializeNumber(json, CodeSerialize::VARIATE_KEY));
  m_OperatorType = DeserializeOperator(json);
}

}  // namespace Client::Game::Code
