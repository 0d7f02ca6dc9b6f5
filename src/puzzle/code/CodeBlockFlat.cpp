// The flat step of a function: the steps that run no one's code but the
// program's own, taken as one walk down the running loops and one change at
// the innermost of them, instead of a call per nesting level.
//
// A function's frame is the chain of its running loops, each with its own
// statement index (its program counter). The walk down reads only; the step is
// taken when it is one of these forms, else it is left untouched to the nested
// step (CodeBlock::Step), which does the same for any statement:
//   - a variable statement that skips its delay and has no prepare executor
//     runs (declare, change);
//   - such a loop (repeat n times, repeat forever) is started: prepared,
//     released and tested, as its block would;
//   - a repeat n times whose body has ended and whose counter is spent ends,
//     and its block moves to the next statement;
//   - such a loop whose body has ended starts its next round, when the body's
//     first statement is such a variable statement: that one runs in this step.
// Nothing outside the program is told between (no prepare executor, no actor),
// so no callback can change the program while the walk holds it; the debug
// lines are the nested step's, in its order. Every state, index and code is
// left as the nested step leaves it.

#include "puzzle/code/CodeBlock.h"
#include "puzzle/code/SentenceVar.h"
#include "puzzle/code/Sentences.h"

namespace Client::Game::Code {

namespace {

// Deeper frames take the nested step.
constexpr int kMaxFrame = 32;

bool IsVariableStatement(StatementKind kind) { return kind == StatementKind::ChgVar || kind == StatementKind::InitVar; }

// Runs without telling anyone: skips its delay and was given no prepare executor.
bool RunsUntold(const CodeState& code) { return code.ignoreWait && code.noPrepareExecutor(); }

}  // namespace

bool CodeBlock::IsFlatLoop(const CodeState& loop) {
  switch (loop.kind()) {
    case StatementKind::Repeat: return static_cast<const SentenceWhile&>(loop).countsItself();
    case StatementKind::Forever: return true;
    default: return false;
  }
}

// A variable statement at the block's index runs, as StepStatement runs it.
[[gnu::always_inline]] inline ErrorCode CodeBlock::RunVariableStatement(CodeBlock& block, CodeState& sub) {
  const ErrorCode code =
      sub.kind() == StatementKind::ChgVar ? sub.ExecuteAs<SentenceChgVar>() : sub.ExecuteAs<SentenceInitVar>();
  block.m_ErrorCode = code;
  if (engine::Application::isDebugBuild()) [[unlikely]]
    LogStatementExecuted(block, sub, code);
  if (sub.isFinished()) ++block.m_CurSubCodeIndex;
  return block.m_ErrorCode;
}

// Every call it makes on the way is inlined where it can be: the step is one function.
[[gnu::flatten]] bool CodeBlock::FlatStep(CodeBlock& root, ErrorCode& result) {
  if (root.m_State != ExeState::Executing) return false;
  // The walk down: frame[0] is the function, frame[depth] the innermost running loop.
  CodeBlock* frame[kMaxFrame];
  int depth = 0;
  CodeBlock* block = &root;
  size_t index = 0;
  size_t size = 0;
  CodeState* sub = nullptr;
  for (;;) {
    index = static_cast<size_t>(block->m_CurSubCodeIndex);
    size = block->m_SubCode.size();
    if (index >= size) break;
    sub = block->m_SubCode[index].get();
    if (sub->m_State != ExeState::Executing) break;
    // A running statement: the walk goes on into a loop that runs its body; any other is the nested step's.
    const StatementKind kind = sub->kind();
    if (kind == StatementKind::Forever ||
        ((kind == StatementKind::Repeat || kind == StatementKind::RepeatUntil) &&
         static_cast<SentenceCondition*>(sub)->m_CanExecute)) {
      if (depth + 1 == kMaxFrame) return false;
      frame[depth++] = block;
      block = static_cast<CodeBlock*>(sub);
      continue;
    }
    return false;
  }
  frame[depth] = block;
  ErrorCode code;
  if (index < size) {
    if (!sub->isIdle() || !RunsUntold(*sub)) return false;
    const StatementKind kind = sub->kind();
    if (IsVariableStatement(kind)) {
      code = RunVariableStatement(*block, *sub);
    } else if (IsFlatLoop(*sub)) {
      // Steps 6 to 8 of StepStatement: prepared (no one to tell), released, started.
      sub->CodeState::OnPrepare();
      sub->Waiting();
      sub->OnWaiting();
      code = kind == StatementKind::Repeat ? sub->ExecuteAs<SentenceWhile>() : sub->ExecuteAs<SentenceWhileI>();
      block->m_ErrorCode = code;
      if (engine::Application::isDebugBuild()) [[unlikely]]
        LogStatementExecuted(*block, *sub, code);
      if (sub->isFinished()) ++block->m_CurSubCodeIndex;
      code = block->m_ErrorCode;
    } else {
      return false;
    }
  } else {
    // The end of the innermost loop's body (the function's own end is the nested step's).
    if (depth == 0 || !IsFlatLoop(*block)) return false;
    const StatementKind kind = block->kind();
    if (kind == StatementKind::Repeat && !static_cast<SentenceWhile*>(block)->m_Counter->CanExecute()) {
      // OnBlockEnd: Finished with its code; the enclosing block moves on (below).
      block->Finish();
      code = block->m_ErrorCode;
    } else {
      // NextRound, when it goes on into a first statement that runs untold.
      if (size == 0 || !RunsUntold(*block)) return false;
      CodeState& first = *block->m_SubCode[0];
      if (!IsVariableStatement(first.kind()) || !RunsUntold(first)) return false;
      for (const CodeStatePtr& statement : block->m_SubCode) {
        if (statement->kind() == StatementKind::ChgVar) statement->CodeState::Restore();
        else RestoreStatement(*statement);
      }
      block->m_CurSubCodeIndex = 0;
      block->CodeState::Restore();
      // Prepared with no one to tell and released at once (the states between
      // are seen by no one), then started: the count is tested afresh, as the
      // round may have changed it (a declaration in the body undefines its variable).
      code = kind == StatementKind::Repeat ? block->ExecuteAs<SentenceWhile>() : block->ExecuteAs<SentenceWhileI>();
      if (engine::Application::isDebugBuild()) [[unlikely]]
        LogRoundExecuted(*block, code);
      if (!block->isExecuting()) {
        // An undefined count: the loop has failed with its code.
      } else if (kind == StatementKind::Repeat && !static_cast<SentenceWhile*>(block)->m_CanExecute) {
        // The loop's OnUpdateExecute, OnConditionFalse, OnBlockEnd: the counter
        // that has just failed its test allows no round, and the loop ends.
        block->Finish();
        code = block->m_ErrorCode;
      } else {
        code = RunVariableStatement(*block, first);
      }
    }
  }

  // The walk up: every enclosing block takes the code; the one holding a loop
  // that no longer runs goes on as its step does (a finished loop is passed).
  if (depth > 0) {
    if (block->isFinished()) ++frame[depth - 1]->m_CurSubCodeIndex;
    for (int level = 0; level < depth; ++level) frame[level]->m_ErrorCode = code;
  }
  result = code;
  return true;
}

}  // namespace Client::Game::Code
