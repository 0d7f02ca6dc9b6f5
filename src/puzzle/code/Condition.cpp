/*
 * Evaluates the composite conditions and the direction test, and moves both to and from program
 * JSON. Execute() computes a fresh answer, while CanFinish() tells whether a wait may end; the
 * direction test answers it from a flag left by its last Execute(), so Execute() has to run first.
 * And and or pass both calls down to their sides and skip the right one when the left decides.
 */
#include "puzzle/code/Condition.h"

#include "base/LogManager.h"
#include "puzzle/code/CmdRecord.h"
#include "puzzle/code/CodeSerialize.h"

namespace Client::Game::Code {

// Keeps the log header out of Condition.h, where the ConditionEqual template calls this.
void WarnMeaninglessParameters() { LogManager::LogWarning("About parameters may be meaningless!"); }

namespace {
// A condition record under the key: none when absent or of another class.
ConditionPtr ReadCondition(const JsonNode& json, const char* key) {
  auto record = Expression::DeserializeSub(json, key);
  return Expression::DeserializeObject<Condition>(record.get());
}

// A side of an and, or or not: what was read, else the side it was made with.
// The always-true placeholder is written as a record but reads back as none;
// without this an and of two placeholders would read back false.
void ReadSide(const JsonNode& json, const char* key, ConditionPtr& side) {
  if (ConditionPtr read = ReadCondition(json, key)) side = std::move(read);
}
}  // namespace

// ---- and

ConditionAnd::ConditionAnd()
    : m_LeftCondition(std::make_shared<Condition>()), m_RightCondition(std::make_shared<Condition>()) {}

// A null side makes the whole test false. When the left side is false the right one does not run,
// so a counter there does not advance and a direction test keeps its old finish flag.
bool ConditionAnd::Execute() {
  return m_LeftCondition && m_LeftCondition->Execute() && m_RightCondition && m_RightCondition->Execute();
}

bool ConditionAnd::CanFinish() {
  return m_LeftCondition && m_LeftCondition->CanFinish() && m_RightCondition && m_RightCondition->CanFinish();
}

void ConditionAnd::OnSerializeParam(JsonNode& writer) const {
  SerializeRecord(writer, CodeSerialize::LEFT_KEY, m_LeftCondition.get());
  SerializeRecord(writer, CodeSerialize::RIGHT_KEY, m_RightCondition.get());
}

void ConditionAnd::DeserializeParam(const JsonNode& json) {
  ReadSide(json, CodeSerialize::LEFT_KEY, m_LeftCondition);
  ReadSide(json, CodeSerialize::RIGHT_KEY, m_RightCondition);
}

// ---- or

ConditionOr::ConditionOr()
    : m_LeftCondition(std::make_shared<Condition>()), m_RightCondition(std::make_shared<Condition>()) {}

// A null left side counts as false and leaves the answer to the right one; two null sides give
// false.
bool ConditionOr::Execute() {
  if (m_LeftCondition && m_LeftCondition->Execute()) return true;
  return m_RightCondition && m_RightCondition->Execute();
}

bool ConditionOr::CanFinish() {
  if (m_LeftCondition && m_LeftCondition->CanFinish()) return true;
  return m_RightCondition && m_RightCondition->CanFinish();
}

void ConditionOr::OnSerializeParam(JsonNode& writer) const {
  SerializeRecord(writer, CodeSerialize::LEFT_KEY, m_LeftCondition.get());
  SerializeRecord(writer, CodeSerialize::RIGHT_KEY, m_RightCondition.get());
}

void ConditionOr::DeserializeParam(const JsonNode& json) {
  ReadSide(json, CodeSerialize::LEFT_KEY, m_LeftCondition);
  ReadSide(json, CodeSerialize::RIGHT_KEY, m_RightCondition);
}

// ---- not

ConditionNot::ConditionNot() : m_Condition(std::make_shared<Condition>()) {}

// A null inner condition counts as false, so the result is true.
bool ConditionNot::Execute() { return !(m_Condition && m_Condition->Execute()); }

void ConditionNot::OnSerializeParam(JsonNode& writer) const {
  SerializeRecord(writer, CodeSerialize::CONDITION_KEY, m_Condition.get());
}

void ConditionNot::DeserializeParam(const JsonNode& json) {
  ReadSide(json, CodeSerialize::CONDITION_KEY, m_Condition);
}

// ---- counter

void ConditionCounter::Restore() {
  Condition::Restore();
  // With maximum 3, the next three tests are true again and the fourth is false.
  m_Index = 0;
}

// ---- object in direction

bool ConditionEqualDirect::Execute() {
  IEqualDirect* executor = m_BehaviorExecutor.get();
  if (!executor) {
    LogManager::LogError("ConditionEqualDirect has no player to ask; the test is false");
    // Drops the flag of an earlier test; otherwise CanFinish() could still answer true for a
    // player that is gone.
    m_CanFinished = false;
    return false;
  }
  // The flag goes by reference, so the executor can set it along with its answer for CanFinish()
  // to report later.
  return executor->EqualDirect(m_LeftTarget, m_Direct, m_CanFinished);
}

void ConditionEqualDirect::OnSerializeParam(JsonNode& writer) const {
  int playerId = m_PlayerId;
  // A bound actor's own id wins over the id read earlier. IEqualDirect offers no id, hence the
  // cast across to IExecutorActor.
  if (auto* actor = dynamic_cast<IExecutorActor*>(m_BehaviorExecutor.get())) playerId = actor->GetDefineId();
  SerializePlayer(writer, playerId);
  SerializeNumber(writer, m_LeftTarget);
  SerializeInt(writer, CodeSerialize::DIRECT_KEY, m_Direct);
}

void ConditionEqualDirect::DeserializeParam(const JsonNode& json) {
  m_PlayerId = DeserializePlayerId(json);
  m_BehaviorExecutor = dynamic_cast<IEqualDirect*>(DeserializePlayer(json));
  auto number = DeserializeNumber(json);
  m_LeftTarget = number ? number->val() : 0;
  // DeserializeInt answers 1 for an absent key, which would overwrite a direction already set.
  if (json.is_object() && json.contains(CodeSerialize::DIRECT_KEY))
    m_Direct = DeserializeInt(json, CodeSerialize::DIRECT_KEY);
}

}  // namespace Client::Game::Code

