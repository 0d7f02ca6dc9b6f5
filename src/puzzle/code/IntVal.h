#pragma once
// Integer values of a program: constants, named variables and arithmetic on
// two operands. Values are evaluated when a statement asks for them and never
// fail; a missing operand gives the undefined value.

#include <climits>
#include <string>

#include "puzzle/code/Expression.h"

namespace Client::Game::Code {

template <class T>
class Variate : public Expression {
 public:
  Variate() = default;
  explicit Variate(T value) : m_Val(value) {}
  virtual T val() const { return m_Val; }
  virtual void set_val(T value) { m_Val = value; }
  std::string ToString() const override {
    if constexpr (std::is_arithmetic_v<T>) return std::to_string(val());
    else return std::string(val());
  }

 protected:
  T m_Val{};
};

// A constant integer.
class IntVal : public Variate<int>, public ICodeSerialize {
 public:
  // The value of a variable before its declaration has run.
  static constexpr int UNDIFINE_VALUE = INT_MIN;

  // Shared default numbers of statements; never changed.
  static const std::shared_ptr<IntVal>& one();
  static const std::shared_ptr<IntVal>& zero();
  static const std::shared_ptr<IntVal>& minusOne();

  IntVal() = default;
  explicit IntVal(int value) : Variate<int>(value) {}

  // The current value, as val() gives it, without a virtual call for the
  // values that hold it (constants and variables): what statements read on
  // every step. A class whose val() computes its value says so by building
  // its base with the Computed tag.
  int value() const {
    if (m_Computed) [[unlikely]]
      return val();
    return m_Val;
  }
  // val() computes the value (an operation): value() asks it.
  bool computed() const { return m_Computed; }

  std::string GetSerializeName() const override { return "Client.Game.Code.IntVal"; }
  void OnSerializeParam(JsonNode& writer) const override;
  void DeserializeParam(const JsonNode& json) override;

 protected:
  struct Computed {};
  explicit IntVal(Computed) : m_Computed(true) {}

 private:
  // val() is overridden to compute the value: value() must ask it.
  bool m_Computed = false;
};

// A named variable. Its value is undefined until its declaration runs, and
// again after every restore; only its name is written to program files.
class IntValVariable final : public IntVal {
 public:
  IntValVariable() : IntVal(UNDIFINE_VALUE) {}
  explicit IntValVariable(int value) : IntVal(value) {}
  explicit IntValVariable(std::string name) : IntVal(UNDIFINE_VALUE), m_ValName(std::move(name)) {}

  // The name; the decimal text of the value when there is no name.
  std::string valName() const { return m_ValName.empty() ? std::to_string(m_Val) : m_ValName; }
  void set_valName(std::string name) { m_ValName = std::move(name); }
  bool isVariable() const { return !m_ValName.empty(); }
  // Its own name is not empty and equals the other's.
  bool CanAssign(const IntValVariable& other) const { return !m_ValName.empty() && m_ValName == other.m_ValName; }
  // The name that binding goes by: empty for a variable without one (it binds to nothing).
  const std::string& bindingName() const { return m_ValName; }
  // A variable's value is its own (final: statements holding a variable read it without a virtual call).
  int val() const final { return m_Val; }
  void set_val(int value) final { m_Val = value; }

  std::string GetSerializeName() const override { return "Client.Game.Code.IntValVariable"; }
  void OnSerializeParam(JsonNode& writer) const override;
  void DeserializeParam(const JsonNode& json) override;
  // Undefined value, code None.
  void Restore() override;
  std::string ToString() const override { return valName(); }

 private:
  std::string m_ValName;
};

// Arithmetic on two operands, read afresh at each evaluation. Results wrap
// around in 32 bits. A missing operand, an unknown operator and a division by
// zero give the undefined value.
class IntValOperation final : public IntVal {
 public:
  IntValOperation() : IntVal(Computed{}) {}
  IntValOperation(std::shared_ptr<IntVal> left, std::shared_ptr<IntVal> right)
      : IntVal(Computed{}), m_VariableLeft(std::move(left)), m_VariableRight(std::move(right)) {}

  const std::shared_ptr<IntVal>& variableLeft() const { return m_VariableLeft; }
  void set_variableLeft(std::shared_ptr<IntVal> v) { m_VariableLeft = std::move(v); }
  const std::shared_ptr<IntVal>& variableRight() const { return m_VariableRight; }
  void set_variableRight(std::shared_ptr<IntVal> v) { m_VariableRight = std::move(v); }
  OperatorType operatorType() const { return m_OperatorType; }
  void set_operatorType(OperatorType type) { m_OperatorType = type; }

  int val() const override;
  // Writing the value of an operation is ignored.
  void set_val(int) override {}

  std::string GetSerializeName() const override { return "Client.Game.Code.IntValOperation"; }
  void OnSerializeParam(JsonNode& writer) const override;
  void DeserializeParam(const JsonNode& json) override;
  // Rebinds direct operands that are plain variables of a name in the table.
  void CompileVariates(const VariableTable& variables) override;

 private:
  std::shared_ptr<IntVal> m_VariableLeft;
  std::shared_ptr<IntVal> m_VariableRight;
  OperatorType m_OperatorType = OperatorType::ADD;
};

// The table's variable for the name of `reference`; null when it has none
// (a variable without a name binds to nothing).
inline const std::shared_ptr<IntValVariable>* FindBinding(const VariableTable& variables, const IntValVariable& reference) {
  const std::string& name = reference.bindingName();
  if (name.empty()) return nullptr;
  const auto it = variables.find(name);
  return it == variables.end() ? nullptr : &it->second;
}

}  // namespace Client::Game::Code
