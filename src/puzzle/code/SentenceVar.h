#pragma once
// The two variable statements: declare a variable with an initial value, and
// change a variable by an operator. Both finish inside OnExecute.

#include "puzzle/code/CodeState.h"
#include "puzzle/code/IntVal.h"

namespace Client::Game::Code {

class SentenceInitVar : public CodeState, public ICodeSerialize, public INumber {
 public:
  SentenceInitVar() = default;
  explicit SentenceInitVar(std::shared_ptr<IntValVariable> variable) : m_Variable(std::move(variable)) {}

  const std::shared_ptr<IntValVariable>& variable() const { return m_Variable; }
  void set_variable(std::shared_ptr<IntValVariable> v) { m_Variable = std::move(v); }
  std::shared_ptr<IntVal> number() const override { return m_Number; }
  void set_number(std::shared_ptr<IntVal> n) override { m_Number = std::move(n); }

  std::string GetSerializeName() const override { return "Client.Game.Code.SentenceInitVar"; }
  // Sets the variable to the number's current value: Finish; Error (6) without both.
  ErrorCode OnExecute() override;
  // Also makes the variable undefined again.
  void Restore() override;
  // Takes the table's variable in place of its own when the names match.
  void CompileVariates(const VariableTable& variables) override;
  void OnSerializeParam(JsonNode& writer) const override;
  void DeserializeParam(const JsonNode& json) override;

 private:
  std::shared_ptr<IntValVariable> m_Variable;
  std::shared_ptr<IntVal> m_Number = IntVal::zero();
};

class SentenceChgVar : public CodeState, public ICodeSerialize, public INumber {
 public:
  SentenceChgVar() = default;
  explicit SentenceChgVar(std::shared_ptr<IntValVariable> variable) : m_Variable(std::move(variable)) {}

  const std::shared_ptr<IntValVariable>& variable() const { return m_Variable; }
  void set_variable(std::shared_ptr<IntValVariable> v) { m_Variable = std::move(v); }
  std::shared_ptr<IntVal> number() const override { return m_Number; }
  void set_number(std::shared_ptr<IntVal> n) override { m_Number = std::move(n); }
  OperatorType operatorType() const { return m_OperatorType; }
  void set_operatorType(OperatorType type) { m_OperatorType = type; }

  std::string GetSerializeName() const override { return "Client.Game.Code.SentenceChgVar"; }
  // variable = variable <op> number, wrapping in 32 bits: Finish. An operator
  // outside the enumeration changes nothing. Error (6) without both, and for a
  // division by zero (the variable is left unchanged).
  ErrorCode OnExecute() override;
  void CompileVariates(const VariableTable& variables) override;
  void OnSerializeParam(JsonNode& writer) const override;
  void DeserializeParam(const JsonNode& json) override;

 private:
  std::shared_ptr<IntValVariable> m_Variable;
  std::shared_ptr<IntVal> m_Number = IntVal::zero();
  OperatorType m_OperatorType = OperatorType::ADD;
};

}  // namespace Client::Game::Code
