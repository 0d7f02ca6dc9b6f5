/*
 * Moves queued actions to a second list under the lock and runs them from there, so an action may
 * itself call QueueEvent; what it adds waits for the next frame.
 */
#include "platform/web/PluginWebViewEventQueue.h"

#include "engine/scene/SceneObject.h"

namespace Client {

PluginWebViewEventQueue* PluginWebViewEventQueue::instance() {
  if (auto* found = engine::SceneObject::FindObjectOfType<PluginWebViewEventQueue>(true)) return found;
  engine::SceneObject& holder = engine::SceneObject::Create(kObjectName);
  holder.MarkSurvivesSceneLoad();
  return &holder.AddComponent<PluginWebViewEventQueue>();
}

void PluginWebViewEventQueue::QueueEvent(std::function<void()> action) {
  std::lock_guard lock(_queueLock);
  _queuedEvents.push_back(std::move(action));
}

void PluginWebViewEventQueue::OnFrame() {
  {
    std::lock_guard lock(_queueLock);
    while (!_queuedEvents.empty()) {
      _executingEvents.push_back(std::move(_queuedEvents.front()));
      _queuedEvents.pop_front();
    }
  }
  while (!_executingEvents.empty()) {
    std::function<void()> action = std::move(_executingEvents.front());
    // Removed first, so an action that throws is not repeated; those behind it stay for the next
    // frame.
    _executingEvents.pop_front();
    if (action) action();
  }
}

}  // namespace Client
