#pragma once
// Process-wide notice that a memory collection has finished, so that weak
// collections can drop entries whose objects are gone. There is no tracing
// collector here: the notice is raised by whoever frees memory in bulk (a
// resource unload, a scene change) through RaiseGcDone. Reads of the weak
// collections skip dead entries anyway; the notice only bounds how long dead
// entries stay in their maps.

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
};

}  // namespace Client::Messaging
