#pragma once
// The operations script handles of engine objects answer, by the object's
// kind: `obj:SetActive(false)` looks up "SetActive" for the first registered
// kind the object is of. Kinds are registered before scripts run (the engine's
// own ones by OpenEngineBindings, the client's by its bindings); a kind
// registered later is asked first, so a derived kind registered after its base
// can answer a name of its own.

#include <functional>
#include <map>
#include <string>

#include "engine/base/Object.h"

struct lua_State;
typedef int (*lua_CFunction)(lua_State* L);

namespace engine::script {

class ObjectMethods {
 public:
  template <class T>
  static void Add(const std::string& kind, std::map<std::string, lua_CFunction> methods) {
    AddKind(kind, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }, std::move(methods));
  }
  static void AddKind(const std::string& kind, std::function<bool(Object*)> matches,
                      std::map<std::string, lua_CFunction> methods);
  // The operation for the object, or null.
  static lua_CFunction Find(Object* object, const std::string& name);
};

}  // namespace engine::script
