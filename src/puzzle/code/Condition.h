#pragma once
// The tests of if, if-else, repeat-until and wait-until: logical and, or, not,
// the counter of repeat n times, and whether an object stands next to the
// player in a given direction. Conditions never fail.

#include "puzzle/code/Expression.h"
#include "puzzle/code/IntVal.h"

namespace Client::Game::Code {

// The plain condition: always true (the placeholder of an empty slot).
class Condition : public Expression {
 public:
  virtual bool Execute() { return true; }
  // Whether a wait on this condition may end.
  virtual bool CanFinish() { return true; }
  std::string GetSerializeName() const override { return "Client.Game.Code.Condition"; }
};

using ConditionPtr = std::shared_ptr<Condition>;

// Left and right, the right one tested only when the left holds.
class ConditionAnd : public Condition, public ICodeSerialize {
 public:
  ConditionAnd();
  ConditionAnd(ConditionPtr left, ConditionPtr right)
      : m_LeftCondition(std::move(left)), m_RightCondition(std::move(right)) {}

  const ConditionPtr& leftCondition() const { return m_LeftCondition; }
  void set_leftCondition(ConditionPtr c) { m_LeftCondition = std::move(c); }
  const ConditionPtr& rightCondition() const { return m_RightCondition; }
  void set_rightCondition(ConditionPtr c) { m_RightCondition = std::move(c); }

  bool Execute() override;
  bool CanFinish() override;
  std::string GetSerializeName() const override { return "Client.Game.Code.ConditionAnd"; }
  void OnSerializeParam(JsonNode& writer) const override;
  void DeserializeParam(const JsonNode& json) override;

 protected:
  ConditionPtr m_LeftCondition;
  ConditionPtr m_RightCondition;
};

// True at once when the left holds, else the right one's answer.
class ConditionOr : public Condition, public ICodeSerialize {
 public:
  ConditionOr();
  ConditionOr(ConditionPtr left, ConditionPtr right)
      : m_LeftCondition(std::move(left)), m_RightCondition(std::move(right)) {}

  const ConditionPtr& leftCondition() const { return m_LeftCondition; }
  void set_leftCondition(ConditionPtr c) { m_LeftCondition = std::move(c); }
  const ConditionPtr& rightCondition() const { return m_RightCondition; }
  void set_rightCondition(ConditionPtr c) { m_RightCondition = std::move(c); }

  bool Execute() override;
  bool CanFinish() override;
  std::string GetSerializeName() const override { return "Client.Game.Code.ConditionOr"; }
  void OnSerializeParam(JsonNode& writer) const override;
  void DeserializeParam(const JsonNode& json) override;

 protected:
  ConditionPtr m_LeftCondition;
  ConditionPtr m_RightCondition;
};

class ConditionNot : public Condition, public ICodeSerialize {
 public:
  ConditionNot();
  explicit ConditionNot(ConditionPtr condition) : m_Condition(std::move(condition)) {}

  const ConditionPtr& condition() const { return m_Condition; }
  void set_condition(ConditionPtr c) { m_Condition = std::move(c); }

  bool Execute() override;
  std::string GetSerializeName() const override { return "Client.Game.Code.ConditionNot"; }
  void OnSerializeParam(JsonNode& writer) const override;
  void DeserializeParam(const JsonNode& json) override;

 protected:
  ConditionPtr m_Condition;
};

// The loop counter of repeat n times: with maximum n the first n tests are true.
class ConditionCounter : public Condition {
 public:
  ConditionCounter() : m_MaxCount(IntVal::zero()) {}
  explicit ConditionCounter(int maxCount) : m_MaxCount(std::make_shared<IntVal>(maxCount)) {}

  const std::shared_ptr<IntVal>& maxCount() const { return m_MaxCount; }
  void set_maxCount(std::shared_ptr<IntVal> v) { m_MaxCount = std::move(v); }
  int index() const { return m_Index; }

  // index < maximum, then the index grows by one.
  bool Execute() override { return Count(Maximum()); }
  // Execute() with the maximum already read.
  bool Count(int maximum) {
    const bool result = m_Index < maximum;
    if (m_Index < INT_MAX) ++m_Index;
    return result;
  }
  // index < maximum, without counting.
  bool CanExecute() const { return m_Index < Maximum(); }
  // The maximum's current value; 0 without one.
  int Maximum() const { return m_MaxCount ? m_MaxCount->value() : 0; }
  void Restore() override;
  std::string GetSerializeName() const override { return "Client.Game.Code.ConditionCounter"; }

 private:
  std::shared_ptr<IntVal> m_MaxCount;
  int m_Index = 0;
};

// Writes the warning of an equality test with a default operand.
void WarnMeaninglessParameters();

template <class T>
class ConditionEqual : public Condition, public IEqualParam<T> {
 public:
  ConditionEqual() = default;
  explicit ConditionEqual(T left) : m_LeftTarget(left) {}
  ConditionEqual(T left, T right) : m_LeftTarget(left), m_RightTarget(right) {}

  T leftTarget() const override { return m_LeftTarget; }
  void set_leftTarget(T target) override { m_LeftTarget = target; }
  T rightTarget() const { return m_RightTarget; }
  void set_rightTarget(T target) { m_RightTarget = target; }

  bool Execute() override {
    if (m_LeftTarget == T{} || m_RightTarget == T{}) WarnMeaninglessParameters();
    return m_LeftTarget == m_RightTarget;
  }

 protected:
  T m_LeftTarget{};
  T m_RightTarget{};
};

// Whether an object of actor-table id leftTarget stands on the cell next to the
// player in the relative direction `direct` (1 front, 2 right, 3 behind, 4 left).
class ConditionEqualDirect : public ConditionEqual<int>, public ICodeSerialize, public IDirect {
 public:
  ConditionEqualDirect() = default;

  IEqualDirect* behaviorExecutor() const { return m_BehaviorExecutor.get(); }
  void set_behaviorExecutor(IEqualDirect* executor) { m_BehaviorExecutor = executor; }
  int direct() const override { return m_Direct; }
  void set_direct(int direct) override { m_Direct = direct; }

  // Asks the player; false (logged) without one.
  bool Execute() override;
  // As left by the last Execute.
  bool CanFinish() override { return m_CanFinished; }
  std::string GetSerializeName() const override { return "Client.Game.Code.ConditionEqualDirect"; }
  void OnSerializeParam(JsonNode& writer) const override;
  void DeserializeParam(const JsonNode& json) override;

 private:
  ExecutorRef<IEqualDirect> m_BehaviorExecutor;
  int m_Direct = 1;
  bool m_CanFinished = false;
  // The actor id read from the program, kept for writing it back when no player is bound.
  int m_PlayerId = 0;
};

}  // namespace Client::Game::Code
