#pragma once
// Registrations of whole libraries into the type registry (TypeRegistry::Get()).
//
// FirstRegistration: a library whose registration is asked for twice (the host and the
// client both register the engine's libraries) registers once; clearing the registry
// forgets which ones have.
//
// Defer: a library's registration kept until a lookup of the registry (a name, a class or
// an enumeration) first finds nothing, or the names are listed: the libraries of features
// a run may never reach register nothing until then. A miss registers the waiting
// libraries in turn until what it asked for is there. What such a registration may do:
//  - register types and enumerations of its own only, no name or class that another
//    library registers too (which description a lookup finds would hang on the order);
//  - nothing beside them: a road, a hook or a singleton the library installs is
//    installed at once by whoever defers it, since what needs it (an answer of the
//    server, a scene) need not look one of the library's types up first.
// The registration guards itself with FirstRegistration, so that a host that asks for it
// directly registers it then, and the deferred run finds it done.

#include <string>
#include <vector>

namespace engine {

class TypeGroups {
 public:
  using Registration = void (*)();

  // True the first time the library `group` (an address of its own, such as its
  // RegisterTypes) asks since the registry was made or cleared. A deferred registration
  // of that address is no longer waited for.
  static bool FirstRegistration(const void* group);
  static bool FirstRegistration(Registration group) { return FirstRegistration(Address(group)); }
  // Keeps `registration` for the first lookup that misses; nothing when it has
  // registered already or is waiting already.
  static void Defer(Registration registration);

  // For the registry, on a miss: runs the waiting registrations in the order they were
  // deferred until `found()` holds, leaving the rest waiting (false when none waited).
  template <class Found>
  static bool RegisterDeferredUntil(Found found) {
    if (!RegisterNextDeferred()) return false;
    while (!found() && RegisterNextDeferred()) {
    }
    return true;
  }
  // Runs the first waiting registration (false when none waits); whether one is running
  // now; forgetting everything.
  static bool RegisterNextDeferred();
  static bool RegisteringDeferred();
  static void Clear();

  // The types and enumerations a deferred registration described again, each kept as it
  // was registered before: a library that registers another's type (none in a sound host).
  // The registry adds to them.
  static const std::vector<std::string>& DroppedLateDescriptions();
  static void Dropped(const std::string& name);

 private:
  static const void* Address(Registration r) { return reinterpret_cast<const void*>(r); }
};

}  // namespace engine
