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
//
// The tightest of them, the next round of a loop whose body holds only changes
// (without the debug log), FlatStep takes without a call; every other goes to
// FlatStepOther, which walks again and takes any of the forms above.

#include "puzzle/code/CodeBlock.h"

#include <type_traits>

#include "puzzle/code/SentenceVar.h"
#include "puzzle/code/Sentences.h"

namespace Client::Game::Code {

namespace {

// Runs without telling anyone: skips its delay and was given no prepare executor.
[[gnu::always_inline]] inline bool RunsUntold(const CodeState& code) {
  return code.ignoreWait && code.noPrepareExecutor();
}

}  // namespace

// A running loop that runs its body: the walk goes on into it.
[[gnu::always_inline]] inline bool CodeBlock::RunsItsBody(const CodeState& sub) {
  switch (sub.kind()) {
    case StatementKind::Forever: return true;
    case StatementKind::Repeat:
    case StatementKind::RepeatUntil: return static_cast<const SentenceCondition&>(sub).m_CanExecute;
    default: return false;
  }
}

// A variable statement at the block's index runs, as StepStatement runs it.
template <class Final>
[[gnu::always_inline]] inline ErrorCode CodeBlock::RunVariableStatement(CodeBlock& block, CodeState& sub, bool debug) {
  const ErrorCode code = sub.ExecuteAs<Final>();
  block.m_ErrorCode = code;
  if (debug) [[unlikely]]
    LogStatementExecuted(block, sub, code);
  if (sub.m_State == ExeState::Finished) ++block.m_CurSubCodeIndex;
  return code;
}

// The first statement of a body, a variable statement that runs untold, runs.
[[gnu::always_inline]] inline ErrorCode CodeBlock::RunFirstStatement(CodeBlock& block, CodeState& first, bool debug) {
  return first.kind() == StatementKind::ChgVar ? RunVariableStatement<SentenceChgVar>(block, first, debug)
                                                : RunVariableStatement<SentenceInitVar>(block, first, debug);
}

// Steps 6 to 8 of StepStatement for a loop that runs untold: prepared (no one
// to tell), released, started.
template <class Loop>
[[gnu::always_inline]] inline ErrorCode CodeBlock::StartLoop(CodeBlock& block, CodeState& sub, bool debug) {
  sub.CodeState::OnPrepare();
  sub.Waiting();
  sub.OnWaiting();
  const ErrorCode code = sub.ExecuteAs<Loop>();
  block.m_ErrorCode = code;
  if (debug) [[unlikely]]
    LogStatementExecuted(block, sub, code);
  if (sub.m_State == ExeState::Finished) ++block.m_CurSubCodeIndex;
  return code;
}

// The next round of a loop whose body has ended, when the body's first
// statement runs untold: the body and the loop are restored, the loop is
// prepared with no one to tell and released at once (the states between are
// seen by no one), then started. A repeat n times tests its count afresh, as
// the round may have changed it (a declaration in the body undefines its
// variable); a body of changes only restores no value, so the count read
// before the restore (`maximum`, which allowed this round) is the one its test
// reads. False, with nothing changed, when the round is the nested step's.
template <class Loop>
[[gnu::always_inline]] inline bool CodeBlock::FlatRound(Loop& loop, int maximum, bool debug, ErrorCode& code) {
  const std::vector<CodeStatePtr>& body = loop.m_SubCode;
  if (body.empty() || !RunsUntold(loop)) [[unlikely]]
    return false;
  CodeState& first = *body.front();
  if ((first.kind() != StatementKind::ChgVar && first.kind() != StatementKind::InitVar) || !RunsUntold(first))
    [[unlikely]]
    return false;
  bool onlyChanges = true;
  for (const CodeStatePtr& statement : body) {
    if (statement->kind() == StatementKind::ChgVar) [[likely]] {
      statement->CodeState::Restore();
    } else {
      RestoreStatement(*statement);
      onlyChanges = false;
    }
  }
  loop.m_CurSubCodeIndex = 0;
  loop.CodeState::Restore();
  if constexpr (std::is_same_v<Loop, SentenceWhile>) {
    if (onlyChanges) [[likely]] {
      // ExecuteAs<SentenceWhile> on its own counter with the count known:
      // defined (it allowed the round), so the test counts.
      loop.m_State = ExeState::Executing;
      loop.m_CanExecute = loop.m_Counter->Count(maximum);
      loop.m_ErrorCode = ErrorCode::Executing;
      code = ErrorCode::Executing;
    } else {
      code = loop.template ExecuteAs<Loop>();
    }
  } else {
    (void)maximum;
    code = loop.template ExecuteAs<Loop>();
  }
  if (debug) [[unlikely]]
    LogRoundExecuted(loop, code);
  if (loop.m_State != ExeState::Executing) [[unlikely]]
    return true;  // an undefined count: the loop has failed with its code
  if constexpr (std::is_same_v<Loop, SentenceWhile>) {
    if (!loop.m_CanExecute) [[unlikely]] {
      // The loop's OnUpdateExecute, OnConditionFalse, OnBlockEnd: the counter
      // that has just failed its test allows no round, and the loop ends.
      loop.Finish();
      code = loop.m_ErrorCode;
      return true;
    }
  }
  code = RunFirstStatement(loop, first, debug);
  return true;
}

// The round of a loop whose body holds only changes, the first of which runs
// untold (a loop of one change is the tightest loop a program has), without a
// call: everything the round reads is tested before anything changes, and any
// other step is FlatStepOther's, which walks again. The round leaves every
// state, index, code and value as FlatRound leaves them; the one change runs
// as its OnExecute runs it.
ErrorCode CodeBlock::FlatStep(CodeBlock& root) {
  if (root.m_State != ExeState::Executing) [[unlikely]]
    return kNotFlat;
  int depth = 0;
  CodeBlock* block = &root;
  for (;;) {
    const size_t index = static_cast<size_t>(block->m_CurSubCodeIndex);
    if (index >= block->m_SubCode.size()) break;
    CodeState* const sub = block->m_SubCode[index].get();
    if (sub->m_State != ExeState::Executing || !RunsItsBody(*sub)) return FlatStepOther(root);
    ++depth;
    block = static_cast<CodeBlock*>(sub);
  }
  // The end of the body of the innermost running loop, `block`.
  if (depth == 0 || engine::Application::isDebugBuild()) [[unlikely]]
    return FlatStepOther(root);
  const StatementKind kind = block->kind();
  int maximum = 0;
  if (kind == StatementKind::Repeat) {
    // The counter's CanExecute on a plain count: it allows a round.
    const auto& loop = static_cast<const SentenceWhile&>(*block);
    if (!loop.countsItself()) [[unlikely]]
      return FlatStepOther(root);
    const IntVal* const count = loop.m_Counter->maxCount().get();
    if (!count || count->computed()) [[unlikely]]
      return FlatStepOther(root);
    maximum = count->value();
    if (loop.m_Counter->index() >= maximum) [[unlikely]]
      return FlatStepOther(root);
  } else if (kind != StatementKind::Forever) [[unlikely]] {
    return FlatStepOther(root);
  }
  const std::vector<CodeStatePtr>& body = block->m_SubCode;
  if (body.empty() || !RunsUntold(*block)) [[unlikely]]
    return FlatStepOther(root);
  for (const CodeStatePtr& statement : body)
    if (statement->kind() != StatementKind::ChgVar) [[unlikely]]
      return FlatStepOther(root);
  auto& change = static_cast<SentenceChgVar&>(*body.front());
  IntValVariable* const variable = change.m_Variable.get();
  const IntVal* const number = change.m_Number.get();
  if (!RunsUntold(change) || !variable || !number || number->computed()) [[unlikely]]
    return FlatStepOther(root);
  // SentenceChgVar::OnExecute's value, read before the restore as nothing in
  // the round writes a value before the change; a division by zero is left
  // to FlatStepOther, which fails the change as OnExecute does.
  const int operand = number->value();
  const int current = variable->val();
  int changed = current;
  switch (change.m_OperatorType) {
    [[likely]] case OperatorType::ADD: changed = IntMath::Add(current, operand); break;
    case OperatorType::SUB: changed = IntMath::Sub(current, operand); break;
    case OperatorType::MUL: changed = IntMath::Mul(current, operand); break;
    case OperatorType::DIV: {
      const auto quotient = IntMath::Div(current, operand);
      if (!quotient) [[unlikely]]
        return FlatStepOther(root);
      changed = *quotient;
      break;
    }
    default: break;  // any other operator value changes nothing
  }
  // FlatRound: the body and the loop restored, the loop started (prepared
  // with no one to tell, released, tested: its counter counts and holds).
  for (const CodeStatePtr& statement : body) statement->CodeState::Restore();
  block->m_CurSubCodeIndex = 0;
  block->CodeState::Restore();
  block->m_State = ExeState::Executing;
  if (kind == StatementKind::Repeat) {
    auto& loop = static_cast<SentenceWhile&>(*block);
    loop.m_CanExecute = loop.m_Counter->Count(maximum);
  }
  block->m_ErrorCode = ErrorCode::Executing;
  // RunVariableStatement: the change runs and finishes, and the loop passes it.
  change.m_State = ExeState::Executing;
  variable->set_val(changed);
  change.m_State = ExeState::Finished;
  change.m_ErrorCode = ErrorCode::Finish;
  block->m_ErrorCode = ErrorCode::Finish;
  ++block->m_CurSubCodeIndex;
  // The walk up: the enclosing blocks take the code; the loop still runs.
  CodeBlock* enclosing = &root;
  for (int level = 1; level < depth; ++level) {
    enclosing->m_ErrorCode = ErrorCode::Finish;
    enclosing = static_cast<CodeBlock*>(enclosing->m_SubCode[static_cast<size_t>(enclosing->m_CurSubCodeIndex)].get());
  }
  enclosing->m_ErrorCode = ErrorCode::Finish;
  return ErrorCode::Finish;
}

// Every call it makes on the way is inlined where it can be: the step is one function.
[[gnu::flatten]] ErrorCode CodeBlock::FlatStepOther(CodeBlock& root) {
  if (root.m_State != ExeState::Executing) [[unlikely]]
    return kNotFlat;
  // The walk down from the function to `block`, the innermost running loop
  // (or the function itself at depth 0), `depth` levels below it.
  int depth = 0;
  CodeBlock* block = &root;
  size_t index = 0;
  CodeState* sub = nullptr;
  for (;;) {
    index = static_cast<size_t>(block->m_CurSubCodeIndex);
    if (index >= block->m_SubCode.size()) break;
    sub = block->m_SubCode[index].get();
    if (sub->m_State != ExeState::Executing) break;
    // A running statement: the walk goes on into a loop that runs its body; any other is the nested step's.
    if (!RunsItsBody(*sub)) [[unlikely]]
      return kNotFlat;
    ++depth;
    block = static_cast<CodeBlock*>(sub);
  }
  // The walk up, the same way down again (the indices above the innermost loop
  // are as the walk down found them): every block enclosing the innermost loop
  // takes the code, and the one holding it goes on when the loop has finished.
  const auto tellEnclosing = [&root, depth](bool finished, ErrorCode code) __attribute__((always_inline)) {
    if (depth == 0) return;
    CodeBlock* enclosing = &root;
    for (int level = 1; level < depth; ++level) {
      enclosing->m_ErrorCode = code;
      enclosing = static_cast<CodeBlock*>(
          enclosing->m_SubCode[static_cast<size_t>(enclosing->m_CurSubCodeIndex)].get());
    }
    enclosing->m_ErrorCode = code;
    if (finished) [[unlikely]]
      ++enclosing->m_CurSubCodeIndex;
  };
  const bool debug = engine::Application::isDebugBuild();
  ErrorCode code;
  if (index < block->m_SubCode.size()) {
    // The statement at the index is not running: it starts when it runs untold.
    if (sub->m_State != ExeState::Idle || !RunsUntold(*sub)) return kNotFlat;
    switch (sub->kind()) {
      case StatementKind::ChgVar: code = RunVariableStatement<SentenceChgVar>(*block, *sub, debug); break;
      case StatementKind::InitVar: code = RunVariableStatement<SentenceInitVar>(*block, *sub, debug); break;
      case StatementKind::Repeat:
        if (!static_cast<const SentenceWhile&>(*sub).countsItself()) return kNotFlat;
        code = StartLoop<SentenceWhile>(*block, *sub, debug);
        break;
      case StatementKind::Forever: code = StartLoop<SentenceWhileI>(*block, *sub, debug); break;
      default: return kNotFlat;
    }
    // The block itself still runs: the enclosing ones take the code.
    tellEnclosing(false, code);
    return code;
  }
  // The end of the innermost loop's body (the function's own end is the nested step's).
  if (depth == 0) [[unlikely]]
    return kNotFlat;
  switch (block->kind()) {
    case StatementKind::Repeat: {
      auto& loop = static_cast<SentenceWhile&>(*block);
      if (!loop.countsItself()) [[unlikely]]
        return kNotFlat;
      // The counter's CanExecute, with its count kept for the round's test.
      const int maximum = loop.m_Counter->Maximum();
      if (loop.m_Counter->index() >= maximum) {
        // OnBlockEnd: Finished with its code; the enclosing block moves on (below).
        loop.Finish();
        code = loop.m_ErrorCode;
      } else if (!FlatRound(loop, maximum, debug, code)) [[unlikely]] {
        return kNotFlat;
      }
      break;
    }
    case StatementKind::Forever:
      if (!FlatRound(static_cast<SentenceWhileI&>(*block), 0, debug, code)) [[unlikely]]
        return kNotFlat;
      break;
    default: return kNotFlat;
  }
  // The walk up: every enclosing block takes the code; the one holding a loop
  // that no longer runs goes on as its step does (a finished loop is passed).
  tellEnclosing(block->m_State == ExeState::Finished, code);
  return code;
}

}  // namespace Client::Game::Code
