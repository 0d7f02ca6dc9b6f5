#include "puzzle/code/Behavior.h"

#include "base/LogManager.h"
#include "puzzle/code/CmdRecord.h"
#include "puzzle/code/CodeSerialize.h"

namespace Client::Game::Code {

// ---- base

int Behavior::playerId() const {
  if (IExecutorActor* actor = m_BehaviorExecutor.get()) return actor->GetDefineId();
  return m_PlayerId;
}

void Behavior::OnSerializeParam(JsonNode& writer) const { SerializePlayer(writer, playerId()); }

void Behavior::DeserializeParam(const JsonNode& json) {
  // The id is kept beside the actor reference, so playerId() can still write it back when the
  // reference holds no actor.
  m_PlayerId = DeserializePlayerId(json);
  m_BehaviorExecutor = DeserializePlayer(json);
}

void Behavior::OnPrepare() {
  // A missing actor is passed over here; the action itself reports it through NoActor when it
  // runs.
  if (IExecutorActor* actor = m_BehaviorExecutor.get()) actor->OnPrepare(this);
  CodeState::OnPrepare();
}

// The action text completes "no actor that can ...", so callers pass a verb phrase. Error()
// changes the statement's state, while the returned code tells the caller the same thing.
ErrorCode Behavior::NoActor(const char* action) {
  LogManager::LogError(std::string(ShortName()) + ": no actor that can " + action + " (player " +
                       std::to_string(playerId()) + ")");
  Error(ErrorCode::Error);
  return ErrorCode::Error;
}

// ---- numbered

void NumberBehavior::OnSerializeParam(JsonNode& writer) const {
  Behavior::OnSerializeParam(writer);
  SerializeNumber(writer, m_Number);
}

void NumberBehavior::DeserializeParam(const JsonNode& json) {
  Behavior::DeserializeParam(json);
  // When no number comes back, the constructor's default stays: zero for a move, minus one for a
  // turn.
  if (auto number = DeserializeVariate(json)) m_Number = std::move(number);
}

std::optional<int> NumberBehavior::CheckedNumber(ErrorCode& failure) {
  if (!m_Number) {
    Error(ErrorCode::Error);
    failure = ErrorCode::Error;
    return std::nullopt;
  }
  // Evaluated once, so the value tested against the undefined marker is the very value returned.
  const int value = m_Number->val();
  if (value == IntVal::UNDIFINE_VALUE) {
    Error(ErrorCode::UndefineVar);
    failure = ErrorCode::UndefineVar;
    return std::nullopt;
  }
  return value;
}

ErrorCode BehaviorMove::OnExecute() {
  ErrorCode failure = ErrorCode::None;
  const auto steps = CheckedNumber(failure);
  // This tests for presence, not for zero: a number of 0 goes on to the actor as OnExecuteMove(0),
  // while an empty result returns the code CheckedNumber put in failure.
  if (!steps) return failure;
  auto* actor = executorAs<IExecutorMove>();
  return actor ? actor->OnExecuteMove(*steps) : NoActor("move");
}

ErrorCode BehaviorTurn::OnExecute() {
  ErrorCode failure = ErrorCode::None;
  const auto turn = CheckedNumber(failure);
  if (!turn) return failure;
  auto* actor = executorAs<IExecutorTurn>();
  return actor ? actor->OnExecuteTurn(*turn) : NoActor("turn");
}

ErrorCode BehaviorFace::OnExecute() {
  ErrorCode failure = ErrorCode::None;
  const auto direction = CheckedNumber(failure);
  if (!direction) return failure;
  auto* actor = executorAs<IExecutorFace>();
  return actor ? actor->OnExecuteFace(*direction) : NoActor("face a direction");
}

ErrorCode BehaviorWait::OnExecute() {
  ErrorCode failure = ErrorCode::None;
  const auto amount = CheckedNumber(failure);
  if (!amount) return failure;
  auto* actor = executorAs<IExecutorWait>();
  return actor ? actor->OnExecuteWait(*amount) : NoActor("wait");
}

// ---- wait until

ErrorCode BehaviorWaitUntil::OnExecute() {
  if (!m_Condition) {
    Error(ErrorCode::Error);
    return ErrorCode::Error;
  }
  // Even a condition that is true at once gives Executing, because the actor is first asked in
  // OnUpdateExecute.
  m_CanExecute = m_Condition->Execute();
  return ErrorCode::Executing;
}

ErrorCode BehaviorWaitUntil::OnUpdateExecute() {
  if (!m_Condition) {
    Error(ErrorCode::Error);
    return ErrorCode::Error;
  }
  auto* actor = executorAs<IExecutorWaitUntil>();
  if (!actor) return NoActor("wait until");
  m_CanExecute = m_Condition->Execute();
  const ErrorCode code = actor->OnExecuteWaitUntil(m_CanExecute, m_Condition->CanFinish());
  // Stored before the state changes, since Finish() and Error() get no code here. Codes numbered
  // above Finish count as failures; any lower code leaves the state alone, so the actor is asked
  // again on the next step.
  m_ErrorCode = code;
  if (code == ErrorCode::Finish) Finish();
  else if (ToInt(code) > ToInt(ErrorCode::Finish)) Error();
  return code;
}

void BehaviorWaitUntil::Restore() {
  if (m_Condition) m_Condition->Restore();
  m_CanExecute = false;
  CodeState::Restore();
}

void BehaviorWaitUntil::OnSerializeParam(JsonNode& writer) const {
  Behavior::OnSerializeParam(writer);
  SerializeRecord(writer, CodeSerialize::CONDITION_KEY, m_Condition.get());
}

void BehaviorWaitUntil::DeserializeParam(const JsonNode& json) {
  Behavior::DeserializeParam(json);
  auto record = DeserializeSub(json, CodeSerialize::CONDITION_KEY);
  m_Condition = DeserializeObject<Condition>(record.get());
}

// ---- push, press, attack

ErrorCode BehaviorPush::OnExecute() {
  // The cast gives null both without an actor and for an actor lacking the interface, so one test
  // covers both.
  auto* actor = executorAs<IExecutorPush>();
  return actor ? actor->OnExecutePush() : NoActor("push");
}

ErrorCode BehaviorPress::OnExecute() {
  auto* actor = executorAs<IExecutorPress>();
  return actor ? actor->OnExecutePress() : NoActor("press");
}

ErrorCode BehaviorAttack::OnExecute() {
  auto* actor = executorAs<IExecutorAttack>();
  return actor ? actor->OnExecuteAttack() : NoActor("attack");
}

}  // namespace Client::Game::Code
