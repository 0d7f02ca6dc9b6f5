#pragma once
// Registrations of whole libraries into the type registry (TypeRegistry::Get()).
//
// FirstRegistration: a library whose registration is asked for twice (the host and the
// client both register the engine's libraries) registers once; clearing the registry
// forgets which ones have.
//
// Defer: a library's registration kept until a lookup of the registry (a name, a class or
// an enumeration) first finds nothing, or the names are listed: the libraries of features
// a run may never reach register nothing until then. What such a registration may do:
//  - register types and enumerations of its own only, no name or class that another
//    library registers too (which description a lookup finds would hang on the order);
//  - nothing beside them: a road, a hook or a singleton the library installs is
//    installed at once by whoever defers it, since what needs it (an answer of the
//    server, a scene) need not look one of the library's types up first.
// The registration guards itself with FirstRegistration, so that a host that asks for it
// directly registers it then, and the deferred run finds it done.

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

  // For the registry: runs what was deferred, in the order it was deferred (false when
  // nothing was waiting); whether that is running now; forgetting everything.
  static bool RegisterDeferred();
  static bool RegisteringDeferred();
  static void Clear();

 private:
  static const void* Address(Registration r) { return reinterpret_cast<const void*>(r); }
};

}  // namespace engine
