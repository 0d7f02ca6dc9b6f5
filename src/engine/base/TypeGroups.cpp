#include "engine/base/TypeGroups.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct State {
  std::vector<const void*> registered;
  std::vector<TypeGroups::Registration> deferred;
  std::vector<std::string> dropped;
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

bool TypeGroups::RegisterNextDeferred() {
  State& s = state();
  if (s.deferred.empty()) return false;
  // Taken out first: a lookup it makes that misses goes on to the next one.
  const Registration registration = s.deferred.front();
  s.deferred.erase(s.deferred.begin());
  struct Registering {
    bool& flag;
    bool was;
    ~Registering() { flag = was; }
  } registering{s.registering, s.registering};
  s.registering = true;
  registration();
  // Done, whether or not it guarded itself: deferring it again changes nothing.
  if (!Contains(s.registered, Address(registration))) s.registered.push_back(Address(registration));
  return true;
}

bool TypeGroups::RegisteringDeferred() { return state().registering; }

const std::vector<std::string>& TypeGroups::DroppedLateDescriptions() { return state().dropped; }

void TypeGroups::Dropped(const std::string& name) { state().dropped.push_back(name); }

void TypeGroups::Clear() {
  State& s = state();
  s.registered.clear();
  s.deferred.clear();
  s.dropped.clear();
}

}  // namespace engine
