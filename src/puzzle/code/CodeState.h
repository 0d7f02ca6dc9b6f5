#pragma once
// One executable program line. The block that holds a statement moves it
// through its states one small step per frame:
//   Idle -> Prepare() -> Waiting -> (WAIT_TIME of game time, or ignoreWait)
//   -> Prepared -> Execute() -> Executing -> Finished | Break | Error.

#include "puzzle/code/Expression.h"

namespace Client::Game::Code {

// The statement classes that a block steps by direct calls instead of their
// virtual operations (see CodeBlock::StepStatement): each is a final class
// that sets its kind when it is made. Every other class is Other.
enum class StatementKind : uint8_t { Other, InitVar, ChgVar, Repeat, RepeatUntil, Forever };

class CodeState : public Expression {
 public:
  // The start delay of every statement, in seconds of scaled game time.
  static constexpr float WAIT_TIME = 0.3f;

  // Skips the start delay.
  bool ignoreWait = false;

  ExeState state() const { return m_State; }
  StatementKind kind() const { return m_Kind; }
  void set_state(ExeState state) { m_State = state; }
  float startTime() const { return m_StartTime; }

  bool isIdle() const { return m_State == ExeState::Idle; }
  bool isWaiting() const { return m_State == ExeState::Waiting; }
  bool isPrepared() const { return m_State == ExeState::Prepared; }
  bool isExecuting() const { return m_State == ExeState::Executing; }
  bool isFinished() const { return m_State == ExeState::Finished; }
  bool isBreak() const { return m_State == ExeState::Break; }
  bool isError() const { return m_State == ExeState::Error; }
  // Finished, Break or Error.
  bool hasEnded() const { return m_State >= ExeState::Finished; }

  // The number of program lines the statement stands for.
  virtual int count() const { return 1; }
  // Called on each step while Executing; returns the current code.
  virtual ErrorCode OnUpdateExecute() { return m_ErrorCode; }
  // Starts the statement and returns its first code.
  virtual ErrorCode OnExecute() = 0;

  // Records the game clock as the start time of the delay (not when it is skipped).
  void OnPrepare() override {
    if (!ignoreWait) StartDelay();
  }
  // Idle, start time 0; the last code stays readable.
  void Restore() override {
    m_State = ExeState::Idle;
    m_StartTime = 0.0f;
  }

  void Waiting() { m_State = ExeState::Waiting; }
  // Ends the start delay when it is over (or skipped).
  void OnWaiting() {
    if (ignoreWait || DelayOver()) m_State = ExeState::Prepared;
  }
  // Executing, then OnExecute(); its code is stored and returned.
  ErrorCode Execute() {
    m_State = ExeState::Executing;
    m_ErrorCode = OnExecute();
    return m_ErrorCode;
  }
  void Exit() { m_State = ExeState::Finished; }
  void Finish() { m_State = ExeState::Finished; }
  void Break() { m_State = ExeState::Break; }
  void Error() { m_State = ExeState::Error; }
  void Error(ErrorCode error) {
    m_State = ExeState::Error;
    m_ErrorCode = error;
  }

 protected:
  // For the final classes of StatementKind only, from their constructors.
  void set_kind(StatementKind kind) { m_Kind = kind; }

  // WAIT_TIME of game time has passed since the start time.
  bool DelayOver() const;
  // The game clock becomes the start time.
  void StartDelay();

  ExeState m_State = ExeState::Idle;
  float m_StartTime = 0.0f;

 private:
  // The block steps its statements: it calls the known classes' operations directly.
  friend class CodeBlock;
  // Execute() with the statement's own class known: its OnExecute is called directly.
  template <class Final>
  ErrorCode ExecuteAs() {
    m_State = ExeState::Executing;
    m_ErrorCode = static_cast<Final*>(this)->Final::OnExecute();
    return m_ErrorCode;
  }

  StatementKind m_Kind = StatementKind::Other;
};

using CodeStatePtr = std::shared_ptr<CodeState>;

}  // namespace Client::Game::Code
