#pragma once
// A fast reader for the JSON of mesh files: objects, arrays of numbers, numbers
// and plain texts (no escapes, ASCII only), which is all a mesh file holds. The
// value it gives is the one the general parser gives for the same text. Any
// other text (anything else, or not JSON at all) gives nothing: the general
// parser then reads it and reports what is wrong.

#include <optional>
#include <string_view>

#include "engine/base/Json.h"

namespace engine {

std::optional<Json> ReadMeshJson(std::string_view text);

}  // namespace engine
