#include "engine/base/TypeGroups.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct State {
  std::vector<const void*> registered;
  std::vector<std::function<void()>> deferred;
  bool registering = false;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

bool TypeGroups::FirstRegistration(const void* group) {
  auto& registered = state().registered;
  if (std::find(registered.begin(), registered.end(), group) != registered.end()) return false;
  registered.push_back(group);
  return true;
}

void TypeGroups::Defer(std::function<void()> registration) { state().deferred.push_back(std::move(registration)); }

bool TypeGroups::RegisterDeferred() {
  State& s = state();
  if (s.deferred.empty()) return false;
  // Taken out first: a registration that looks a type up finds what is there so far.
  std::vector<std::function<void()>> pending;
  pending.swap(s.deferred);
  struct Registering {
    bool& flag;
    bool was;
    ~Registering() { flag = was; }
  } registering{s.registering, s.registering};
  s.registering = true;
  for (auto& registration : pending) registration();
  return true;
}

bool TypeGroups::RegisteringDeferred() { return state().registering; }

void TypeGroups::Clear() {
  State& s = state();
  s.registered.clear();
  s.deferred.clear();
}

}  // namespace engine
