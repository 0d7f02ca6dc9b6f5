#pragma once
// Registrations of whole libraries into the type registry (TypeRegistry::Get()).
//
// FirstRegistration: a library whose registration is asked for twice (the host and the
// client both register the engine's libraries) registers once; clearing the registry
// forgets which ones have.
//
// Defer: a registration kept for later. It runs when a lookup of the registry (a name, a
// class or an enumeration) first finds nothing, or when the names are listed: the
// libraries of features a run may never reach register nothing until then. A deferred
// library registers types of its own only (none that another library registers), so its
// order against the others does not matter; a type or enumeration that the library has
// registered meanwhile (asked for directly) is kept as it is.

#include <functional>

namespace engine {

class TypeGroups {
 public:
  // True the first time the library `group` (an address of its own, such as its
  // RegisterTypes) asks since the registry was made or cleared.
  static bool FirstRegistration(const void* group);
  static void Defer(std::function<void()> registration);

  // For the registry: runs what was deferred (false when nothing was waiting), whether that
  // is running now, and forgetting everything.
  static bool RegisterDeferred();
  static bool RegisteringDeferred();
  static void Clear();
};

}  // namespace engine
