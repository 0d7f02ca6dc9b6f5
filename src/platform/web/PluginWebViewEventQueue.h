#pragma once
// A queue of actions run on the main thread: any thread may add one
// (QueueEvent); each frame the queue's component takes what was queued, oldest
// first, and runs it outside the lock, each action removed before it runs.
// The two lists are guarded by one lock, held only to append or to move the
// queued actions over.
//
// `instance()` (main thread) is the component on the object
// "PluginWebViewEventQueue", made on first use and kept across scene loads,
// unless the scene already holds one.

#include <deque>
#include <functional>
#include <mutex>

#include "engine/scene/SceneBehaviour.h"

namespace Client {

class PluginWebViewEventQueue : public engine::SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "Client.PluginWebViewEventQueue";
  static constexpr const char* kObjectName = "PluginWebViewEventQueue";

  static PluginWebViewEventQueue* instance();
  // Any thread.
  void QueueEvent(std::function<void()> action);

  void OnFrame() override;

 private:
  std::mutex _queueLock;
  std::deque<std::function<void()>> _queuedEvents;
  std::deque<std::function<void()>> _executingEvents;
};

}  // namespace Client
