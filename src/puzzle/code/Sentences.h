#pragma once
// The control sentences: if, if-else and the three loops. A loop repeats by
// restoring its own block to Idle, so that it is prepared again (the start
// delay runs again and the test is made again; see CodeBlock::NextRound).

#include "puzzle/code/CodeBlock.h"
#include "puzzle/code/Condition.h"

namespace Client::Game::Code {

// A block whose statements run when its condition held at the start.
class SentenceCondition : public CodeBlock {
 public:
  const ConditionPtr& condition() const { return m_Condition; }
  void set_condition(ConditionPtr condition) { m_Condition = std::move(condition); }
  bool canExecute() const { return m_CanExecute; }

  std::string GetSerializeName() const override { return "Client.Game.Code.SentenceCondition"; }
  // Error (6) without a condition; otherwise tests it once.
  ErrorCode OnExecute() override;
  ErrorCode OnUpdateExecute() override;
  // Restores the condition and clears the test result, then the block.
  void Restore() override;
  virtual ErrorCode OnConditionFalse();

 protected:
  // Error (6) for a missing condition.
  [[gnu::cold, gnu::noinline]] ErrorCode NoCondition();

  ConditionPtr m_Condition;
  bool m_CanExecute = false;

 private:
  // The flat step reads the test result of a running loop.
  friend class CodeBlock;
};

class SentenceIf : public SentenceCondition, public ICondition {
 public:
  ConditionPtr condition() const override { return m_Condition; }
  void set_condition(ConditionPtr c) override { m_Condition = std::move(c); }

  std::string GetSerializeName() const override { return "Client.Game.Code.SentenceIf"; }
  void OnSerializeParam(JsonNode& writer) const override;
  void DeserializeParam(const JsonNode& json) override;
};

class SentenceIfelse : public SentenceIf {
 public:
  SentenceIfelse();

  const CodeBlockPtr& elseBlock() const { return m_ElseBlock; }
  void AddElseCode(CodeStatePtr codeState);

  std::string GetSerializeName() const override { return "Client.Game.Code.SentenceIfelse"; }
  // 1 + the then statements' counts + the else statements' counts.
  int count() const override;
  void Compile() override;
  void CompileVariates(const VariableTable& variables) override;
  ErrorCode OnExecute() override;
  ErrorCode OnUpdateExecute() override;
  ErrorCode OnConditionFalse() override;
  void ClearCode() override;
  void Restore() override;
  void OnSerializeParam(JsonNode& writer) const override;
  void DeserializeParam(const JsonNode& json) override;

 private:
  CodeBlockPtr m_ElseBlock;
};

// Repeat a number of times: the body runs exactly `number` times (never for 0
// or a negative number); the count is read afresh at each test.
class SentenceWhile final : public SentenceCondition, public INumber {
 public:
  SentenceWhile();

  // The counter's maximum.
  std::shared_ptr<IntVal> number() const override;
  void set_number(std::shared_ptr<IntVal> number) override;

  std::string GetSerializeName() const override { return "Client.Game.Code.SentenceWhile"; }
  // UndefineVar (11) for an undefined count, Error (6) without a counter.
  ErrorCode OnExecute() override;
  // As the condition sentence's.
  ErrorCode OnUpdateExecute() override { return m_CanExecute ? Step(*this) : OnConditionFalse(); }
  ErrorCode OnBlockEnd() override;
  void OnSerializeParam(JsonNode& writer) const override;
  void DeserializeParam(const JsonNode& json) override;

 private:
  // The flat step takes the rounds of a loop that counts itself.
  friend class CodeBlock;
  // The condition slot holds the loop's own counter.
  bool countsItself() const { return m_Condition.get() == m_Counter.get(); }
  // The counter made with the loop, kept typed; the condition slot holds it
  // unless something else was put there.
  ConditionCounter* counter() const;
  // counter() with another condition in the slot: the counter it is, if any.
  [[gnu::noinline]] ConditionCounter* OtherCounter() const;
  // OnExecute with another condition in the slot (or none).
  [[gnu::noinline]] ErrorCode ExecuteOtherCondition();
  [[gnu::cold, gnu::noinline]] ErrorCode UndefinedCount();
  std::shared_ptr<ConditionCounter> m_Counter;
};

// Repeat until the condition holds, tested before every run of the body.
class SentenceWhileC final : public SentenceCondition, public ICondition {
 public:
  SentenceWhileC() { set_kind(StatementKind::RepeatUntil); }

  ConditionPtr condition() const override { return m_Condition; }
  void set_condition(ConditionPtr c) override { m_Condition = std::move(c); }

  std::string GetSerializeName() const override { return "Client.Game.Code.SentenceWhileC"; }
  ErrorCode OnExecute() override;
  // As the condition sentence's.
  ErrorCode OnUpdateExecute() override { return m_CanExecute ? Step(*this) : OnConditionFalse(); }
  ErrorCode OnBlockEnd() override;
  void OnSerializeParam(JsonNode& writer) const override;
  void DeserializeParam(const JsonNode& json) override;
};

// Repeat forever: only a Break or Error from inside, or the child stopping the
// run, ends it.
class SentenceWhileI final : public CodeBlock {
 public:
  SentenceWhileI() { set_kind(StatementKind::Forever); }

  std::string GetSerializeName() const override { return "Client.Game.Code.SentenceWhileI"; }
  ErrorCode OnUpdateExecute() override { return Step(*this); }
  ErrorCode OnBlockEnd() override { return NextRound(*this); }
};

// The loops' operations on every round, defined here: a block steps a loop by
// direct calls, and a round's end runs the next round in the same step.

inline ErrorCode SentenceWhile::OnExecute() {
  // Every test of a round: the loop's own counter, tested with the count read once.
  if (m_Condition.get() == m_Counter.get()) [[likely]] {
    const IntVal* count = m_Counter->maxCount().get();
    const int maximum = count ? count->value() : 0;
    if (count && maximum == IntVal::UNDIFINE_VALUE) return UndefinedCount();
    m_CanExecute = m_Counter->Count(maximum);
    return ErrorCode::Executing;
  }
  return ExecuteOtherCondition();
}

inline ErrorCode SentenceWhile::OnBlockEnd() {
  ConditionCounter* c = counter();
  if (c && c->CanExecute()) return NextRound(*this);  // the body only: the counter keeps its index
  Finish();
  return m_ErrorCode;
}

inline ConditionCounter* SentenceWhile::counter() const {
  if (m_Condition.get() == m_Counter.get()) [[likely]]
    return m_Counter.get();
  return OtherCounter();
}

inline ErrorCode SentenceWhileC::OnExecute() {
  if (!m_Condition) [[unlikely]]
    return NoCondition();
  m_CanExecute = !m_Condition->Execute();
  return ErrorCode::Executing;
}

inline ErrorCode SentenceWhileC::OnBlockEnd() {
  if (m_CanExecute) return NextRound(*this);
  Finish();
  return m_ErrorCode;
}

}  // namespace Client::Game::Code
