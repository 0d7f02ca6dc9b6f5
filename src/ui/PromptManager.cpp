/*
 * Keeps two first-in-first-out queues of std::any and turns the front element into an action on
 * request. Take removes the front whatever it holds, while Peek leaves it, and DoNext builds on
 * Peek.
 */
#include "ui/PromptManager.h"

namespace Client {

PromptManager::PromptManager() {
  m_SystemQueue = std::make_unique<Queue>();
  m_GameQueue = std::make_unique<Queue>();
  Init();
}

PromptManager::Queue& PromptManager::Ensure(std::unique_ptr<Queue>& q) {
  if (!q) q = std::make_unique<Queue>();
  return *q;
}

void PromptManager::Init() {
  Ensure(m_SystemQueue).clear();
  Ensure(m_GameQueue).clear();
}

void PromptManager::AddSystemAction(Action action) { Ensure(m_SystemQueue).push_back(std::move(action)); }
void PromptManager::AddGameAction(Action action) { Ensure(m_GameQueue).push_back(std::move(action)); }
void PromptManager::AddSystemElement(std::any element) { Ensure(m_SystemQueue).push_back(std::move(element)); }
void PromptManager::AddGameElement(std::any element) { Ensure(m_GameQueue).push_back(std::move(element)); }

PromptManager::Action PromptManager::AsAction(const std::any& element) {
  // The cast matches the exact stored type, so a bare lambda queued through AddGameElement does
  // not count as an Action.
  if (const Action* a = std::any_cast<Action>(&element)) return *a;
  return nullptr;
}

PromptManager::Action PromptManager::Take(std::unique_ptr<Queue>& q) {
  Queue& queue = Ensure(q);
  if (queue.empty()) return nullptr;
  Action a = AsAction(queue.front());
  // The element is dropped even when it is not an action, so null does not prove the queue was
  // empty.
  queue.pop_front();
  return a;
}

PromptManager::Action PromptManager::Peek(std::unique_ptr<Queue>& q) {
  Queue& queue = Ensure(q);
  return queue.empty() ? nullptr : AsAction(queue.front());
}

PromptManager::Action PromptManager::GetSystemAction() { return Take(m_SystemQueue); }
PromptManager::Action PromptManager::GetGameAction() { return Take(m_GameQueue); }
PromptManager::Action PromptManager::PeekSystemAction() { return Peek(m_SystemQueue); }
PromptManager::Action PromptManager::PeekGameAction() { return Peek(m_GameQueue); }

void PromptManager::DoNext() {
  Action a = Peek(m_GameQueue);
  if (!a) return;
  // Removed before it runs, so the action can queue more or call DoNext without meeting itself
  // again; the local copy keeps it alive.
  m_GameQueue->pop_front();
  a();
}

}  // namespace Client
