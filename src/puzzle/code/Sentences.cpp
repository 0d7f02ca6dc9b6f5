/*
 * Implements the tests, branches and storage of the control sentences. OnExecute makes the test
 * and keeps the result in m_CanExecute; OnUpdateExecute then steps the body or takes the false
 * path on the strength of that result. The false path ends in OnBlockEnd, where a loop decides
 * between another round and finishing. Restore clears both the test and the block, so that a later
 * run starts afresh.
 */
#include "puzzle/code/Sentences.h"

#include "puzzle/code/CmdRecord.h"
#include "puzzle/code/CodeSerialize.h"

namespace Client::Game::Code {

namespace {
ConditionPtr ReadCondition(const JsonNode& json) {
  auto record = Expression::DeserializeSub(json, CodeSerialize::CONDITION_KEY);
  return Expression::DeserializeObject<Condition>(record.get());
}
}  // namespace

// ---- condition sentence

ErrorCode SentenceCondition::NoCondition() {
  Error(ErrorCode::Error);
  return ErrorCode::Error;
}

ErrorCode SentenceCondition::OnExecute() {
  if (!m_Condition) return NoCondition();
  // The result is stored because the steps that follow must not test again: for a counter, testing
  // also counts.
  m_CanExecute = m_Condition->Execute();
  return ErrorCode::Executing;
}

ErrorCode SentenceCondition::OnUpdateExecute() {
  if (m_CanExecute) return CodeBlock::OnUpdateExecute();
  return OnConditionFalse();
}

// Passing through OnBlockEnd lets a loop treat a failed test and the end of its body in one place.
ErrorCode SentenceCondition::OnConditionFalse() { return OnBlockEnd(); }

void SentenceCondition::Restore() {
  // A full restore also restarts a loop's counter, unlike NextRound, which leaves the counter's
  // index alone.
  if (m_Condition) m_Condition->Restore();
  m_CanExecute = false;
  CodeBlock::Restore();
}

// ---- if

void SentenceIf::OnSerializeParam(JsonNode& writer) const {
  CodeBlock::OnSerializeParam(writer);
  SerializeRecord(writer, CodeSerialize::CONDITION_KEY, m_Condition.get());
}

void SentenceIf::DeserializeParam(const JsonNode& json) {
  CodeBlock::DeserializeParam(json);
  m_Condition = ReadCondition(json);
}

// ---- if-else

SentenceIfelse::SentenceIfelse() : m_ElseBlock(std::make_shared<CodeBlock>()) {}

void SentenceIfelse::AddElseCode(CodeStatePtr codeState) { m_ElseBlock->AddCode(std::move(codeState)); }

// The else block's count includes 1 for the block itself, which is taken off. With two plain
// statements in the then part and three in the else part: 1 + 2 + (4 - 1) = 6.
int SentenceIfelse::count() const { return 1 + SubCodeCount() + (m_ElseBlock->count() - 1); }

void SentenceIfelse::Compile() {
  SentenceIf::Compile();
  m_ElseBlock->Compile();
}

void SentenceIfelse::CompileVariates(const VariableTable& variables) {
  SentenceIf::CompileVariates(variables);
  m_ElseBlock->CompileVariates(variables);
}

ErrorCode SentenceIfelse::OnExecute() {
  if (!m_Condition) {
    Error(ErrorCode::Error);
    return ErrorCode::Error;
  }
  m_CanExecute = m_Condition->Execute();
  if (m_CanExecute) return ErrorCode::Executing;
  // The else block is started here, so OnUpdateExecute finds it already under way and only has to
  // step it.
  return m_ElseBlock->Execute();
}

ErrorCode SentenceIfelse::OnUpdateExecute() {
  if (m_CanExecute) return CodeBlock::OnUpdateExecute();
  // The else block is a separate object with its own state, so its finish has to be passed on to
  // this sentence.
  if (m_ElseBlock->isFinished()) return OnBlockEnd();
  return OnConditionFalse();
}

ErrorCode SentenceIfelse::OnConditionFalse() {
  // The fields are set directly to carry over the else block's own error code. They are read
  // before the step below, so a break raised in that step is copied on the next call.
  if (m_ElseBlock->isBreak()) {
    m_State = ExeState::Break;
    m_ErrorCode = m_ElseBlock->errorCode();
  } else if (m_ElseBlock->isError()) {
    m_State = ExeState::Error;
    m_ErrorCode = m_ElseBlock->errorCode();
  }
  return m_ElseBlock->OnUpdateExecute();
}

void SentenceIfelse::ClearCode() {
  SentenceIf::ClearCode();
  m_ElseBlock->ClearCode();
}

void SentenceIfelse::Restore() {
  SentenceIf::Restore();
  m_ElseBlock->Restore();
}

void SentenceIfelse::OnSerializeParam(JsonNode& writer) const {
  SentenceIf::OnSerializeParam(writer);
  m_ElseBlock->SerializeSubCodes(writer[CodeSerialize::SUBCODE_ELSE_KEY]);
}

void SentenceIfelse::DeserializeParam(const JsonNode& json) {
  SentenceIf::DeserializeParam(json);
  m_ElseBlock->DeserializeSubCodes(json, CodeSerialize::SUBCODE_ELSE_KEY);
}

// ---- repeat n times

SentenceWhile::SentenceWhile() : m_Counter(std::make_shared<ConditionCounter>()) {
  // Both pointers share one counter. Their equality is what OnExecute and counter() check to avoid
  // a cast.
  m_Condition = m_Counter;
  set_kind(StatementKind::Repeat);
}

ConditionCounter* SentenceWhile::OtherCounter() const { return dynamic_cast<ConditionCounter*>(m_Condition.get()); }

std::shared_ptr<IntVal> SentenceWhile::number() const {
  ConditionCounter* c = counter();
  return c ? c->maxCount() : nullptr;
}

void SentenceWhile::set_number(std::shared_ptr<IntVal> number) {
  // With a condition in the slot that is not a counter, the number is dropped and number() gives
  // null.
  if (ConditionCounter* c = counter()) c->set_maxCount(std::move(number));
}

ErrorCode SentenceWhile::ExecuteOtherCondition() {
  const ConditionCounter* c = counter();
  const IntVal* count = c ? c->maxCount().get() : nullptr;
  // The undefined marker is an ordinary int, so it must be caught before the condition could take
  // it for a repeat count.
  if (count && count->value() == IntVal::UNDIFINE_VALUE) return UndefinedCount();
  if (!m_Condition) {
    Error(ErrorCode::Error);
    return ErrorCode::Error;
  }
  m_CanExecute = m_Condition->Execute();
  return ErrorCode::Executing;
}

ErrorCode SentenceWhile::UndefinedCount() {
  Error(ErrorCode::UndefineVar);
  return ErrorCode::UndefineVar;
}

void SentenceWhile::OnSerializeParam(JsonNode& writer) const {
  CodeBlock::OnSerializeParam(writer);
  SerializeNumber(writer, number());
}

void SentenceWhile::DeserializeParam(const JsonNode& json) {
  // Without a stored count the counter keeps the maximum it has.
  if (auto count = DeserializeVariate(json)) set_number(std::move(count));
  CodeBlock::DeserializeParam(json);
}

// ---- repeat until

void SentenceWhileC::OnSerializeParam(JsonNode& writer) const {
  CodeBlock::OnSerializeParam(writer);
  SerializeRecord(writer, CodeSerialize::CONDITION_KEY, m_Condition.get());
}

void SentenceWhileC::DeserializeParam(const JsonNode& json) {
  m_Condition = ReadCondition(json);
  CodeBlock::DeserializeParam(json);
}

}  // namespace Client::Game::Code
