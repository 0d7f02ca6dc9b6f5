#pragma once
// The two variable statements: declare a variable with an initial value, and
// change a variable by an operator. Both finish inside OnExecute.

#include "puzzle/code/CodeState.h"
#include "puzzle/code/IntVal.h"

namespace Client::Game::Code {

class SentenceInitVar final : public CodeState, public ICodeSerialize, public INumber {
 public:
  SentenceInitVar() { set_kind(StatementKind::InitVar); }
  explicit SentenceInitVar(std::shared_ptr<IntValVariable> variable) : m_Variable(std::move(variable)) {
    set_kind(StatementKind::InitVar);
  }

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

// Error (6), out of the step's way.
[[gnu::cold, gnu::noinline]] ErrorCode FailVariableStatement(CodeState& statement);
[[gnu::cold, gnu::noinline]] ErrorCode FailDivisionByZero(CodeState& statement, const IntValVariable& variable);

// Defined here: a block steps these statements by direct calls, inlined.
inline ErrorCode SentenceInitVar::OnExecute() {
  if (!m_Variable || !m_Number) [[unlikely]]
    return FailVariableStatement(*this);
  m_Variable->set_val(m_Number->value());
  Finish();
  return ErrorCode::Finish;
}

inline void SentenceInitVar::Restore() {
  CodeState::Restore();
  if (m_Variable) m_Variable->Restore();
}

class SentenceChgVar final : public CodeState, public ICodeSerialize, public INumber {
 public:
  SentenceChgVar() { set_kind(StatementKind::ChgVar); }
  explicit SentenceChgVar(std::shared_ptr<IntValVariable> variable) : m_Variable(std::move(variable)) {
    set_kind(StatementKind::ChgVar);
  }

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
  // The flat step of a loop's round runs a change of its own (CodeBlockFlat.cpp).
  friend class CodeBlock;
  std::shared_ptr<IntValVariable> m_Variable;
  std::shared_ptr<IntVal> m_Number = IntVal::zero();
  OperatorType m_OperatorType = OperatorType::ADD;
};

inline ErrorCode SentenceChgVar::OnExecute() {
  if (!m_Variable || !m_Number) [[unlikely]]
    return FailVariableStatement(*this);
  const int operand = m_Number->value();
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

}  // namespace Client::Game::Code
