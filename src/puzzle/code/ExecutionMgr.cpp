/*
 * Drives the main function from start to end and turns its end into one game-over message.
 * Functions are added first, Execute() starts the run, and repeated UpdateExecute() calls advance
 * it until the main function has ended. From then on the game-over flag blocks further steps until
 * Restore() or Clear() lowers it. The other functions are not stepped from here.
 */
#include "puzzle/code/ExecutionMgr.h"

#include "base/LogManager.h"
#include "puzzle/code/CodeSerialize.h"

namespace Client::Game {

using namespace Client::Game::Code;

// Exists from the start, and AddFunc() refuses null, so the other methods use m_MainFunc without a
// test.
ExecutionMgr::ExecutionMgr() : m_MainFunc(std::make_shared<CodeFunc>(CodeSerialize::FUNC_MAIN)) {}

void ExecutionMgr::AddFunc(const CodeFuncPtr& codeFunc) {
  if (!codeFunc) {
    LogManager::LogError("ExecutionMgr.AddFunc: no function");
    return;
  }
  if (codeFunc->funcName() == CodeSerialize::FUNC_MAIN) m_MainFunc = codeFunc;
  else m_Funcs.push_back(codeFunc);
  codeFunc->Compile();
}

void ExecutionMgr::ClearCode() {
  m_MainFunc->ClearCode();
  m_Funcs.clear();
}

void ExecutionMgr::Execute() {
  const int lines = lineCount();
  if (lines <= 0) {
    LogManager::LogError("Execute lineCount <= 0 lineCount=" + std::to_string(lines));
    return;
  }
  m_ErrCode = m_MainFunc->Execute();
}

void ExecutionMgr::UpdateExecute() {
  if (m_IsGameOver) return;
  m_ErrCode = m_MainFunc->OnUpdateExecute();
  if (m_MainFunc->hasEnded()) MainFuncEnded();
}

void ExecutionMgr::MainFuncEnded() {
  // Codes 0 to 3 end as NotArriveTarget: Finish (2) becomes 3, while ArriveTarget (4) and higher
  // codes stay as they are.
  if (m_MainFunc->isFinished() && ToInt(m_ErrCode) <= ToInt(ErrorCode::NotArriveTarget)) {
    m_ErrCode = ErrorCode::NotArriveTarget;
    if (onNotArriveTarget.HasHandlers() && !m_ExecuteAction) {
      // Set before the handlers run, so one that steps the run again does not raise the event a
      // second time.
      m_ExecuteAction = true;
      onNotArriveTarget.Raise();
    }
  }
  if (!m_MainFunc->hasEnded()) return;  // a handler may have started it again
  if (!m_IsGameOver) {
    m_IsGameOver = true;
    GameOver();
  }
}

void ExecutionMgr::GameOver() { AddMessage<ErrorCode>(GAME_OVER_KEY, m_ErrCode); }

std::string ExecutionMgr::Serialize() const {
  std::vector<CodeFuncPtr> all;
  all.reserve(m_Funcs.size() + 1);
  all.push_back(m_MainFunc);
  all.insert(all.end(), m_Funcs.begin(), m_Funcs.end());
  return CodeSerialize::Serialize(all);
}

int ExecutionMgr::lineCount() const {
  int lines = m_MainFunc->count();
  for (const auto& func : m_Funcs) lines += func->count();
  return lines;
}

// The last result code is not reset: errCode() still returns it until the program is started or
// stepped again.
void ExecutionMgr::Restore() {
  m_MainFunc->Restore();
  m_ExecuteAction = false;
  m_IsGameOver = false;
  for (const auto& func : m_Funcs) func->Restore();
}

void ExecutionMgr::ClearAction() { onNotArriveTarget.Clear(); }

void ExecutionMgr::Clear() {
  ClearAction();
  ClearCode();
  m_ExecuteAction = false;
  m_IsGameOver = false;
}

}  // namespace Client::Game
