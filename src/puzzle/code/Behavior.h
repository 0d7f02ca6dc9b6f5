#pragma once
// The action statements. A behaviour hands its action to the acting actor
// through that action's executor interface; the actor answers at once with a
// code, animates, and ends the statement later (Finish(), Break() or
// Error(code)). Until then the behaviour stays Executing.
//
// A behaviour without an actor, or whose actor does not implement its action,
// fails with Error (6) and a logged error instead of acting.

#include <optional>

#include "puzzle/code/CodeState.h"
#include "puzzle/code/Condition.h"
#include "puzzle/code/IntVal.h"

namespace Client::Game::Code {

class Behavior : public CodeState, public IBehaviorExecutor, public ICodeSerialize {
 public:
  Behavior() = default;
  explicit Behavior(IExecutorActor* actor) : m_BehaviorExecutor(actor) {}

  IExecutorActor* behaviorExecutor() const override { return m_BehaviorExecutor.get(); }
  void set_behaviorExecutor(IExecutorActor* actor) override { m_BehaviorExecutor = actor; }
  // The actor seen through one action interface; null when it does not implement it.
  template <class I>
  I* executorAs() const {
    return dynamic_cast<I*>(m_BehaviorExecutor.get());
  }
  // The actor-table id written as "player": the actor's, or the one read from
  // the program while no actor is bound.
  int playerId() const;

  std::string GetSerializeName() const override { return "Client.Game.Code.Behavior"; }
  void OnSerializeParam(JsonNode& writer) const override;
  void DeserializeParam(const JsonNode& json) override;
  // Tells the actor (it takes this statement as its current one), then records the start time.
  void OnPrepare() override;
  ErrorCode OnExecute() override { return ErrorCode::Executing; }

 protected:
  // Fails the statement with Error (6) for a missing or unsuitable actor.
  ErrorCode NoActor(const char* action);

  ExecutorRef<IExecutorActor> m_BehaviorExecutor;
  int m_PlayerId = 0;
};

// A behaviour with a count or direction; an undefined value fails with UndefineVar (11).
class NumberBehavior : public Behavior, public INumber {
 public:
  using Behavior::Behavior;
  std::shared_ptr<IntVal> number() const override { return m_Number; }
  void set_number(std::shared_ptr<IntVal> number) override { m_Number = std::move(number); }
  void OnSerializeParam(JsonNode& writer) const override;
  void DeserializeParam(const JsonNode& json) override;

 protected:
  // The number's value, or none after failing the statement.
  std::optional<int> CheckedNumber(ErrorCode& failure);
  std::shared_ptr<IntVal> m_Number = IntVal::zero();
};

class BehaviorMove : public NumberBehavior {
 public:
  BehaviorMove() = default;
  explicit BehaviorMove(IExecutorActor* actor) : NumberBehavior(actor) {}
  std::string GetSerializeName() const override { return "Client.Game.Code.BehaviorMove"; }
  ErrorCode OnExecute() override;
};

// Quarter turns: +1 to the right (clockwise), -1 to the left (the default).
class BehaviorTurn : public NumberBehavior {
 public:
  BehaviorTurn() { m_Number = IntVal::minusOne(); }
  explicit BehaviorTurn(IExecutorActor* actor) : NumberBehavior(actor) { m_Number = IntVal::minusOne(); }
  std::string GetSerializeName() const override { return "Client.Game.Code.BehaviorTurn"; }
  ErrorCode OnExecute() override;
};

// An absolute direction: 1 up, 2 right, 3 down, 4 left.
class BehaviorFace : public BehaviorTurn {
 public:
  BehaviorFace() = default;
  explicit BehaviorFace(IExecutorActor* actor) : BehaviorTurn(actor) {}
  std::string GetSerializeName() const override { return "Client.Game.Code.BehaviorFace"; }
  ErrorCode OnExecute() override;
};

class BehaviorWait : public NumberBehavior {
 public:
  BehaviorWait() = default;
  explicit BehaviorWait(IExecutorActor* actor) : NumberBehavior(actor) {}
  std::string GetSerializeName() const override { return "Client.Game.Code.BehaviorWait"; }
  ErrorCode OnExecute() override;
};

// Waits until the actor, asked on every step with the condition's answers, says Finish.
class BehaviorWaitUntil : public Behavior, public ICondition {
 public:
  BehaviorWaitUntil() = default;
  explicit BehaviorWaitUntil(IExecutorActor* actor) : Behavior(actor) {}

  ConditionPtr condition() const override { return m_Condition; }
  void set_condition(ConditionPtr c) override { m_Condition = std::move(c); }

  std::string GetSerializeName() const override { return "Client.Game.Code.BehaviorWaitUntil"; }
  // Error (6) without a condition; otherwise tests it and keeps waiting.
  ErrorCode OnExecute() override;
  ErrorCode OnUpdateExecute() override;
  void Restore() override;
  void OnSerializeParam(JsonNode& writer) const override;
  void DeserializeParam(const JsonNode& json) override;

 private:
  ConditionPtr m_Condition;
  bool m_CanExecute = false;
};

class BehaviorPush : public Behavior {
 public:
  using Behavior::Behavior;
  std::string GetSerializeName() const override { return "Client.Game.Code.BehaviorPush"; }
  ErrorCode OnExecute() override;
};

class BehaviorPress : public Behavior {
 public:
  using Behavior::Behavior;
  std::string GetSerializeName() const override { return "Client.Game.Code.BehaviorPress"; }
  ErrorCode OnExecute() override;
};

class BehaviorAttack : public Behavior {
 public:
  using Behavior::Behavior;
  std::string GetSerializeName() const override { return "Client.Game.Code.BehaviorAttack"; }
  ErrorCode OnExecute() override;
};

}  // namespace Client::Game::Code
