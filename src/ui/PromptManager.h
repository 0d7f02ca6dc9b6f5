#pragma once
// Pop-ups shown one at a time: a system queue of start-up prompts and a game
// queue of pop-ups that follow login, each a first-in-first-out queue of
// parameterless actions. Each prompt window calls DoNext when it goes back.

#include <any>
#include <deque>
#include <functional>

#include "core/utils/TSingleton.h"

namespace Client {

class PromptManager : public TSingleton<PromptManager> {
 public:
  using Action = std::function<void()>;

  // Makes each queue when missing and empties both.
  void Init();
  void AddSystemAction(Action action);
  void AddGameAction(Action action);
  // The oldest element taken off, as an action; null when empty or not an action.
  Action GetSystemAction();
  Action GetGameAction();
  // The oldest element as an action, left in place.
  Action PeekSystemAction();
  Action PeekGameAction();
  // Takes off and runs the oldest game action, when it is one.
  void DoNext();

  size_t SystemCount() const { return m_SystemQueue ? m_SystemQueue->size() : 0; }
  size_t GameCount() const { return m_GameQueue ? m_GameQueue->size() : 0; }
  // Queues an element of any kind (only actions are ever run).
  void AddSystemElement(std::any element);
  void AddGameElement(std::any element);

 private:
  friend class TSingleton<PromptManager>;
  using Queue = std::deque<std::any>;
  PromptManager();
  Queue& Ensure(std::unique_ptr<Queue>& q);
  static Action AsAction(const std::any& element);
  Action Take(std::unique_ptr<Queue>& q);
  Action Peek(std::unique_ptr<Queue>& q);

  std::unique_ptr<Queue> m_SystemQueue;
  std::unique_ptr<Queue> m_GameQueue;
};

}  // namespace Client
