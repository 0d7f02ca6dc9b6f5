#pragma once
// Reading registered fields from an object whose members a reader keeps itself
// (a scanned text rather than a parsed JSON object): the same reads, order and
// messages as TypeRegistry::ReadFields.

#include <string_view>
#include <vector>

#include "engine/base/TypeRegistry.h"

namespace engine {

struct FieldMember {
  std::string_view key;
  const Json* value;
};

// Reads the members (keys in order, none twice, the template's own keys left
// out) into the object's registered fields, base types first; members no field
// takes are reported. False on any error.
bool ReadFieldMembers(Object& o, const std::vector<FieldMember>& members, FieldContext& ctx);

}  // namespace engine
