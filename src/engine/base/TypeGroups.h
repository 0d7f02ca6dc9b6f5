#pragma once
// Registrations of whole libraries into the type registry (TypeRegistry::Get()).
//
// FirstRegistration: a library whose registration is asked for twice (the host and the
// client both register the engine's libraries) registers once; clearing the registry
// forgets which ones have.

namespace engine {

class TypeGroups {
 public:
  // True the first time the library `group` (an address of its own, such as its
  // RegisterTypes) asks since the registry was made or cleared.
  static bool FirstRegistration(const void* group);
  // For the registry when it is cleared.
  static void Clear();
};

}  // namespace engine
