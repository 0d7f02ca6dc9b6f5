/*
 * Calls a function by driving its one shared object: starting resets and executes it, and each
 * update steps it and mirrors its outcome in the call. Compile has to run first to put the
 * parameter objects into the function.
 */
#include "puzzle/code/SentenceFunc.h"

#include "base/LogManager.h"

namespace Client::Game::Code {

void SentenceFunc::Compile() {
  CodeFuncPtr func = m_Func.lock();
  if (!func) return;
  func->CompileVariate(m_Param1);
  func->CompileVariate(m_Param2);
}

ErrorCode SentenceFunc::OnExecute() {
  CodeFuncPtr func = m_Func.lock();
  if (!func) {
    LogManager::LogError("SentenceFunc: the called function no longer exists");
    Error(ErrorCode::Error);
    return ErrorCode::Error;
  }
  if (func->isExecuting()) {
    LogManager::LogError("SentenceFunc: function \"" + func->funcName() +
                         "\" is called again while it runs; the run ends with Error");
    Error(ErrorCode::Error);
    return ErrorCode::Error;
  }
  // Back to the first statement; the caller's variables that the parameters
  // bound into the function keep their values (restoring undefines variables).
  const std::shared_ptr<IntValVariable> params[] = {m_Param1, m_Param2};
  int kept[2] = {};
  for (int i = 0; i < 2; ++i)
    if (params[i]) kept[i] = params[i]->val();
  // If a parameter holds 5 and a declaration in the function is bound to it, this resets it to
  // INT_MIN; the loop below writes 5 back.
  func->Restore();
  for (int i = 0; i < 2; ++i)
    if (params[i]) params[i]->set_val(kept[i]);
  return func->Execute();
}

ErrorCode SentenceFunc::OnUpdateExecute() {
  CodeFuncPtr func = m_Func.lock();
  if (!func) {
    Error(ErrorCode::Error);
    return ErrorCode::Error;
  }
  m_ErrorCode = func->OnUpdateExecute();
  // With none of these true, the call keeps the step's code.
  if (func->isFinished()) Finish();
  else if (func->isBreak()) Break();
  else if (func->isError()) Error();
  return m_ErrorCode;
}

}  // namespace Client::Game::Code
