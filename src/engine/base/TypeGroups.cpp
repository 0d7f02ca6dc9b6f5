#include "engine/base/TypeGroups.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct State {
  std::vector<const void*> registered;
  std::vector<TypeGroups::Registration> deferred;
  bool registering = false;
};

State& state() {
  static State s;
  return s;
}

bool Contains(const std::vector<const void*>& groups, const void* group) {
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

}  // namespace

bool TypeGroups::FirstRegistration(const void* group) {
  State& s = state();
  if (Contains(s.registered, group)) return false;
  s.registered.push_back(group);
  // It registers now: a deferred run of it would only find it done.
  s.deferred.erase(std::remove_if(s.deferred.begin(), s.deferred.end(),
                                  [group](Registration r) { return Address(r) == group; }),
                   s.deferred.end());
  return true;
}

void TypeGroups::Defer(Registration registration) {
  State& s = state();
  if (Contains(s.registered, Address(registration))) return;
  if (std::find(s.deferred.begin(), s.deferred.end(), registration) != s.deferred.end()) return;
  s.deferred.push_back(registration);
}

bool TypeGroups::RegisterDeferred() {
  State& s = state();
  if (s.deferred.empty()) return false;
  // Taken out first: a registration that looks a type up finds what is there so far
  // instead of starting the others again.
  std::vector<Registration> pending;
  pending.swap(s.deferred);
  struct Registering {
    bool& flag;
    bool was;
    ~Registering() { flag = was; }
  } registering{s.registering, s.registering};
  s.registering = true;
  for (Registration registration : pending) {
    registration();
    // Done, whether or not it guarded itself: deferring it again changes nothing.
    if (!Contains(s.registered, Address(registration))) s.registered.push_back(Address(registration));
  }
  return true;
}

bool TypeGroups::RegisteringDeferred() { return state().registering; }

void TypeGroups::Clear() {
  State& s = state();
  s.registered.clear();
  s.deferred.clear();
}

}  // namespace engine
