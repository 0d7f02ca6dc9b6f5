#pragma once
// Process-wide notice that a memory collection has finished, so that weak
// collections can drop entries whose objects are gone. There is no tracing
// collector here: while handlers exist, GcDone(2) follows each engine memory
// collection (Engine::CollectMemory, e.g. a resource unload), and anyone may
// raise it with RaiseGcDone. Reads of the weak collections skip dead entries
// anyway; the notice only bounds how long dead entries stay in their maps.

#include <memory>

#include "core/messaging/Event.h"

namespace Client::Messaging {

class GcNotification {
 public:
  using Handler = Delegate<int>;

  // The handler list behind GcDone. Held by shared pointer so that collections
  // that outlive the static storage at process exit can still unregister.
  using Storage = Event<int>;
  static std::shared_ptr<Storage> SharedStorage();

  static void AddGcDone(const Handler& handler);
  static void RemoveGcDone(const Handler& handler);
  static size_t GcDoneHandlerCount();

  // Raises GcDone(generation) on the calling thread (any thread).
  static void RaiseGcDone(int generation);

  // Hooks GcDone(2) to the current engine's memory collections, once per
  // engine (main thread; nothing when no engine exists yet).
  static void ArmWithEngine();
};

}  // namespace Client::Messaging
