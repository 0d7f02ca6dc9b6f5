#pragma once
// A statement list, stepped once per frame by whoever runs it, and the function.

#include <string>
#include <vector>

#include "engine/device/Application.h"
#include "puzzle/code/CodeState.h"

namespace Client::Game::Code {

class SentenceInitVar;

class CodeBlock : public CodeState, public ICodeSerialize {
 public:
  CodeBlock() = default;

  const std::vector<CodeStatePtr>& subCodes() const { return m_SubCode; }
  int curSubCodeIndex() const { return m_CurSubCodeIndex; }
  const std::vector<std::shared_ptr<SentenceInitVar>>& vars() const { return m_Vars; }

  std::string GetSerializeName() const override { return "Client.Game.Code.CodeBlock"; }
  void OnSerializeParam(JsonNode& writer) const override;
  // Binds the references below to this block's own declarations, in one walk.
  void Compile() override;
  void CompileVariates(const VariableTable& variables) override;
  // Restores every statement; index 0, Idle, start time 0.
  void Restore() override;
  // 1 + the statements' counts.
  int count() const override;
  // One step of the block (see the .cpp for the order of the tests).
  ErrorCode OnUpdateExecute() override;
  ErrorCode OnExecute() override;

  // Reads "subs".
  void DeserializeParam(const JsonNode& json) override;
  // Index 0; empties the statements and the declarations.
  virtual void ClearCode();
  // The block has reached its end: Finished with its current code.
  virtual ErrorCode OnBlockEnd();

  // Appends a statement; a declaration is registered with the block, and one of
  // a name already declared here shares that declaration's variable.
  void AddCode(CodeStatePtr codeState);
  void SerializeSubCodes(JsonNode& writer) const;
  void DeserializeSubCodes(const JsonNode& json, const std::string& key);

 protected:
  // The sum of the statements' counts.
  int SubCodeCount() const;
  // One step of the block, as OnUpdateExecute: `Block` is the block's own class
  // (a loop's final class: its end is then a direct call).
  template <class Block>
  static ErrorCode Step(Block& block);
  // The next round of a loop whose body has ended (below); returns the code of
  // the step. `Loop` is the loop's own final class: its calls are direct.
  template <class Loop>
  static ErrorCode NextRound(Loop& loop);

  // Restores every statement in order (the first part of Restore()).
  void RestoreStatements();
  // One step of a function over its running loops without a call per level,
  // when it runs no one's code but the program's (CodeBlockFlat.cpp): true with
  // the step's code, or kNotFlat with nothing changed, for Step to take.
  static ErrorCode FlatStep(CodeBlock& root);
  // FlatStep for every step but the round of a loop over changes, which
  // FlatStep takes itself without a call.
  [[gnu::noinline]] static ErrorCode FlatStepOther(CodeBlock& root);
  // No code of the enumeration: the answer of a step the flat step leaves alone.
  static constexpr ErrorCode kNotFlat = static_cast<ErrorCode>(-1);

  std::vector<CodeStatePtr> m_SubCode;
  int m_CurSubCodeIndex = 0;
  std::vector<std::shared_ptr<SentenceInitVar>> m_Vars;
  // The variables of m_Vars by name (those with one), for AddCode's look-up.
  VariableTable m_VarsByName;

 private:
  class StepScope;
  // Steps 3 to 9 of Step, on the current statement.
  [[gnu::noinline]] ErrorCode StepStatement();
  // Execute() of a statement, with the operations of the known kinds called directly.
  static ErrorCode ExecuteStatement(CodeState& code);
  [[gnu::cold, gnu::noinline]] static void LogRoundExecuted(const CodeBlock& block, ErrorCode code);
  // The debug line of a statement that has been started.
  [[gnu::cold, gnu::noinline]] static void LogStatementExecuted(const CodeBlock& block, const CodeState& sub,
                                                                ErrorCode code);
  // The parts of the flat step (CodeBlockFlat.cpp).
  static bool RunsItsBody(const CodeState& sub);
  template <class Final>
  static ErrorCode RunVariableStatement(CodeBlock& block, CodeState& sub, bool debug);
  static ErrorCode RunFirstStatement(CodeBlock& block, CodeState& first, bool debug);
  template <class Loop>
  static ErrorCode StartLoop(CodeBlock& block, CodeState& sub, bool debug);
  template <class Loop>
  static bool FlatRound(Loop& loop, int maximum, bool debug, ErrorCode& code);
  // Restore() of a statement, by its own class where it is known.
  static void RestoreStatement(CodeState& code);
  // Statements cleared away while the block steps, freed when its step ends: a
  // callback that empties the block never frees the statement that runs.
  std::vector<CodeStatePtr> m_Retired;
  [[gnu::cold, gnu::noinline]] void FreeRetired();
  int m_Stepping = 0;
};

template <class Block>
ErrorCode CodeBlock::Step(Block& block) {
  // 1. Only a running block steps.
  if (block.m_State != ExeState::Executing) return block.m_ErrorCode;
  // 2. The end of the statements.
  const int index = block.m_CurSubCodeIndex;
  if (index < 0 || static_cast<size_t>(index) >= block.m_SubCode.size()) return block.OnBlockEnd();
  // Kept out of line, so that a block at its end (a loop's every round) does not pay for its frame.
  return block.StepStatement();
}

// The body goes back to its first statement and the loop back to Idle, so that
// it is prepared (its highlight), delayed and tested again. With a start delay
// the enclosing block does that, in this same step. A loop that skips its delay
// does it itself and, when it goes on, steps the body's first statement in this
// step too: a round then costs no step of its own. An empty body is left to the
// enclosing block, so a round never calls the next one.
template <class Loop>
ErrorCode CodeBlock::NextRound(Loop& loop) {
  // Restore(), here so that the round needs no call for the loop itself.
  loop.RestoreStatements();
  loop.m_CurSubCodeIndex = 0;
  loop.CodeState::Restore();
  if (!loop.ignoreWait || loop.m_SubCode.empty()) return ErrorCode::Executing;
  // Prepare() and Execute(), with the loop's own operations called directly.
  if (IExecutor* executor = loop.prepareExecutor()) executor->OnPrepare(&loop);
  loop.OnPrepare();
  loop.Waiting();
  loop.OnWaiting();
  const ErrorCode code = loop.template ExecuteAs<Loop>();
  if (engine::Application::isDebugBuild()) [[unlikely]]
    LogRoundExecuted(loop, code);
  if (!loop.isExecuting()) return code;
  return loop.OnUpdateExecute();
}

class CodeFunc final : public CodeBlock {
 public:
  CodeFunc() = default;
  explicit CodeFunc(std::string funcName) : m_FuncName(std::move(funcName)) {}

  const std::string& funcName() const { return m_FuncName; }
  void set_funcName(std::string name) { m_FuncName = std::move(name); }

  std::string GetSerializeName() const override { return "Client.Game.Code.CodeFunc"; }
  // The header of a function is not a line.
  int count() const override { return SubCodeCount(); }
  ErrorCode OnUpdateExecute() override {
    const ErrorCode code = FlatStep(*this);
    if (code != kNotFlat) [[likely]]
      return code;
    return Step(*this);
  }
  void OnSerializeParam(JsonNode& writer) const override;
  void DeserializeParam(const JsonNode& json) override;

 private:
  std::string m_FuncName;
};

using CodeBlockPtr = std::shared_ptr<CodeBlock>;
using CodeFuncPtr = std::shared_ptr<CodeFunc>;

}  // namespace Client::Game::Code
