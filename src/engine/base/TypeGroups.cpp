#include "engine/base/TypeGroups.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::vector<const void*>& registered() {
  static std::vector<const void*> groups;
  return groups;
}

}  // namespace

bool TypeGroups::FirstRegistration(const void* group) {
  auto& groups = registered();
  if (std::find(groups.begin(), groups.end(), group) != groups.end()) return false;
  groups.push_back(group);
  return true;
}

void TypeGroups::Clear() { registered().clear(); }

}  // namespace engine
