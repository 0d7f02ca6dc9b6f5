#pragma once
// How statements reach the outside: the acting actor (the player) through one
// interface per action, and the views that want to know which statement is
// about to run (IExecutor). The model never owns an executor: it holds an
// ExecutorRef, which reads null once the executor has been destroyed.

#include <memory>

#include "puzzle/code/ErrorCode.h"

namespace Client::Game::Code {

class Expression;

// Gives an executor a lifetime token that ExecutorRef watches. Inherited
// virtually, so an actor implementing many interfaces has one token.
class ExecutorLifetime {
 public:
  ExecutorLifetime() : m_Life(std::make_shared<char>(0)) {}
  // An executor is one thing in the world: never copied.
  ExecutorLifetime(const ExecutorLifetime&) = delete;
  ExecutorLifetime& operator=(const ExecutorLifetime&) = delete;
  virtual ~ExecutorLifetime() = default;
  std::weak_ptr<const void> executorLife() const { return m_Life; }

 private:
  std::shared_ptr<char> m_Life;
};

// A non-owning handle to an executor; null once the executor is destroyed.
template <class T>
class ExecutorRef {
 public:
  ExecutorRef() = default;
  ExecutorRef(std::nullptr_t) {}
  ExecutorRef(T* p) : m_Ptr(p) {
    if (p) m_Life = static_cast<const ExecutorLifetime*>(p)->executorLife();
  }
  // Most statements have no executor: that answer needs no look at the lifetime.
  T* get() const { return m_Ptr && !m_Life.expired() ? m_Ptr : nullptr; }
  T* operator->() const { return get(); }
  // Never given an executor (or given null): get() is null without a look at the lifetime.
  bool unset() const { return m_Ptr == nullptr; }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* m_Ptr = nullptr;
  std::weak_ptr<const void> m_Life;
};

// Told each time a statement is prepared.
class IExecutor : public virtual ExecutorLifetime {
 public:
  virtual void OnPrepare(Expression* expression) = 0;
};

// An actor that acts for statements.
class IExecutorActor : public virtual IExecutor {
 public:
  // The actor's actor-table id, written into programs as "player".
  virtual int GetDefineId() = 0;
};

class IExecutorMove : public virtual IExecutorActor {
 public:
  virtual ErrorCode OnExecuteMove(int stepCount) = 0;
};
class IExecutorTurn : public virtual IExecutorActor {
 public:
  virtual ErrorCode OnExecuteTurn(int turnDirection) = 0;
};
class IExecutorFace : public virtual IExecutorActor {
 public:
  virtual ErrorCode OnExecuteFace(int direction) = 0;
};
class IExecutorWait : public virtual IExecutorActor {
 public:
  virtual ErrorCode OnExecuteWait(int waitTime) = 0;
};
class IExecutorPush : public virtual IExecutorActor {
 public:
  virtual ErrorCode OnExecutePush() = 0;
};
class IExecutorPress : public virtual IExecutorActor {
 public:
  virtual ErrorCode OnExecutePress() = 0;
};
class IExecutorAttack : public virtual IExecutorActor {
 public:
  virtual ErrorCode OnExecuteAttack() = 0;
};
class IExecutorWaitUntil : public virtual IExecutorActor {
 public:
  virtual ErrorCode OnExecuteWaitUntil(bool conditionTrue, bool canFinished) = 0;
};

// Answers "does an object of this actor-table id stand next to me in this
// relative direction" (1 in front, 2 right, 3 behind, 4 left).
class IEqualDirect : public virtual ExecutorLifetime {
 public:
  virtual bool EqualDirect(int leftTarget, int direction, bool& canFinished) = 0;
};

}  // namespace Client::Game::Code
