/*
 * Stores a process-wide list of object kinds and resolves a method name to a C function for a
 * given object. AddKind appends a kind or replaces the one of the same name, and Find walks the
 * list from its end.
 */
#include "engine/kits/script/ObjectMethods.h"

#include <vector>

namespace engine::script {

namespace {
struct Kind {
  std::string name;
  std::function<bool(Object*)> matches;
  std::map<std::string, lua_CFunction> methods;
};
std::vector<Kind>& Kinds() {
  static std::vector<Kind> kinds;
  return kinds;
}
}  // namespace

void ObjectMethods::AddKind(const std::string& kind, std::function<bool(Object*)> matches,
                            std::map<std::string, lua_CFunction> methods) {
  for (Kind& k : Kinds())
    if (k.name == kind) {
      // Replaced in place, so the kind keeps its old position and with it its priority in Find.
      k.matches = std::move(matches);
      k.methods = std::move(methods);
      return;
    }
  Kinds().push_back(Kind{kind, std::move(matches), std::move(methods)});
}

lua_CFunction ObjectMethods::Find(Object* object, const std::string& name) {
  auto& kinds = Kinds();
  for (auto it = kinds.rbegin(); it != kinds.rend(); ++it) {
    if (!it->matches(object)) continue;
    auto m = it->methods.find(name);
    // A matching kind that lacks the name does not end the search; a kind registered earlier may
    // still answer.
    if (m != it->methods.end()) return m->second;
  }
  return nullptr;
}

}  // namespace engine::script
