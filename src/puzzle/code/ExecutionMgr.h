#pragma once
// Holds the program of the current level while it runs: the main function and
// the other functions. The coding window hands it the functions, steps it once
// per frame and hears the result as "coding_game_over" (payload ErrorCode),
// posted exactly once per run.

#include <cstdint>
#include <string>
#include <vector>

#include "core/messaging/Event.h"
#include "core/utils/TSingleton.h"
#include "puzzle/code/CodeBlock.h"

namespace Client::Game {

class ExecutionMgr : public Client::TSingleton<ExecutionMgr> {
 public:
  static constexpr const char* GAME_OVER_KEY = "coding_game_over";

  ~ExecutionMgr() = default;

  // "main" becomes the main function (replacing the previous one); any other
  // is appended. The function is then compiled (variable binding).
  void AddFunc(const Code::CodeFuncPtr& codeFunc);
  // Empties the main function's statements and the list of other functions.
  void ClearCode();
  // Starts a run; an empty program (no line) is logged and not started.
  void Execute();
  // One step of the run; nothing once the game is over.
  void UpdateExecute();
  // Posts "coding_game_over" with the run's code.
  void GameOver();
  // The program text: the main function first, then the others.
  std::string Serialize() const;
  // Lines of every function (function headers are not lines).
  int lineCount() const;
  // Restores every function and clears both flags of the run.
  void Restore();
  void ClearAction();
  void Clear();

  // Told once in a run that ends without reaching the target.
  Client::Event<> onNotArriveTarget;

  int64_t spendTime() const { return m_SpendTime; }
  void set_spendTime(int64_t ms) { m_SpendTime = ms; }

  Code::ErrorCode errCode() const { return m_ErrCode; }
  bool isGameOver() const { return m_IsGameOver; }
  const Code::CodeFuncPtr& mainFunc() const { return m_MainFunc; }
  const std::vector<Code::CodeFuncPtr>& funcs() const { return m_Funcs; }

 private:
  friend class Client::TSingleton<ExecutionMgr>;
  ExecutionMgr();
  // The end of the step in which the main function ended: the code of a run
  // that finished without reaching the target, then the game over, once.
  [[gnu::noinline]] void MainFuncEnded();

  Code::CodeFuncPtr m_MainFunc;
  Code::ErrorCode m_ErrCode = Code::ErrorCode::None;
  bool m_ExecuteAction = false;
  bool m_IsGameOver = false;
  std::vector<Code::CodeFuncPtr> m_Funcs;
  int64_t m_SpendTime = 0;
};

}  // namespace Client::Game
