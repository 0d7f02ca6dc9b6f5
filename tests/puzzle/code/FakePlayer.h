#pragma once
// A recording stand-in for the player: answers each action at once with a
// scripted code and, like the player's view, ends the statement on a later
// frame (Tick, called once per frame after the program's step): Finish ends
// it Finished, any other code ends it Break.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/code/CodeState.h"
#include "puzzle/code/Executor.h"

namespace mirvex_test {

using namespace Client::Game::Code;

class FakePlayer : public IExecutorMove,
                   public IExecutorTurn,
                   public IExecutorFace,
                   public IExecutorWait,
                   public IExecutorPush,
                   public IExecutorPress,
                   public IExecutorAttack,
                   public IExecutorWaitUntil,
                   public IEqualDirect {
 public:
  explicit FakePlayer(int defineId = 10001) : m_DefineId(defineId) {}

  // "move 2", "turn -1", "face 3", "wait 1", "push", "press", "attack", "waituntil true".
  std::vector<std::string> actions;
  // Answers for the next actions, in order; Finish when none is left.
  std::deque<ErrorCode> answers;
  // Frames between the action's start and its end.
  int framesPerAction = 1;
  // Answers of EqualDirect, by call number (1-based); false when it returns nothing.
  std::function<bool(int call, int leftTarget, int direction)> equalDirect;
  int equalDirectCalls = 0;
  int prepared = 0;

  int GetDefineId() override { return m_DefineId; }
  void OnPrepare(Expression* expression) override {
    ++prepared;
    m_Current = expression ? expression->weak_from_this() : std::weak_ptr<Expression>();
  }

  ErrorCode OnExecuteMove(int steps) override { return Start("move " + std::to_string(steps)); }
  ErrorCode OnExecuteTurn(int turn) override { return Start("turn " + std::to_string(turn)); }
  ErrorCode OnExecuteFace(int direction) override { return Start("face " + std::to_string(direction)); }
  ErrorCode OnExecuteWait(int amount) override { return Start("wait " + std::to_string(amount)); }
  ErrorCode OnExecutePush() override { return Start("push"); }
  ErrorCode OnExecutePress() override { return Start("press"); }
  ErrorCode OnExecuteAttack() override { return Start("attack"); }
  ErrorCode OnExecuteWaitUntil(bool conditionTrue, bool canFinished) override {
    actions.push_back(std::string("waituntil ") + (conditionTrue ? "true" : "false"));
    return conditionTrue && canFinished ? ErrorCode::Finish : ErrorCode::Executing;
  }
  bool EqualDirect(int leftTarget, int direction, bool& canFinished) override {
    ++equalDirectCalls;
    canFinished = true;
    return equalDirect ? equalDirect(equalDirectCalls, leftTarget, direction) : false;
  }

  // One frame of the view: ends the pending action when it is due.
  void Tick() {
    if (!m_Pending) return;
    if (--m_FramesLeft > 0) return;
    m_Pending = false;
    auto current = std::dynamic_pointer_cast<CodeState>(m_Current.lock());
    if (!current) return;
    if (m_PendingCode == ErrorCode::Finish) current->Finish();
    else current->Break();
  }
  bool busy() const { return m_Pending; }

 private:
  ErrorCode Start(std::string action) {
    actions.push_back(std::move(action));
    ErrorCode code = ErrorCode::Finish;
    if (!answers.empty()) {
      code = answers.front();
      answers.pop_front();
    }
    m_Pending = true;
    m_PendingCode = code;
    // Tick also runs in the frame of the start: the action ends framesPerAction frames later.
    m_FramesLeft = framesPerAction + 1;
    return code;
  }

  int m_DefineId;
  std::weak_ptr<Expression> m_Current;
  bool m_Pending = false;
  ErrorCode m_PendingCode = ErrorCode::Finish;
  int m_FramesLeft = 0;
};

}  // namespace mirvex_test
