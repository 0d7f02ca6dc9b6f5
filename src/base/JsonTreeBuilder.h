#pragma once
// Builds the node of one JSON value from the parser's events, each object and
// array from its finished members. The library's own builder inserts members
// one by one into the object in place, and growing an object copies the
// members already in it (their keys are const, so they cannot be moved): a
// deeply nested document took time in the square of its depth. This one moves
// every finished member once, whatever the nesting. The tree it gives is the
// library's: members in order of appearance, a repeated key keeping its first
// place and its last value.

#include <istream>

#include "base/JsonNode.h"

namespace Client::Framework {

// Reads the first JSON value of the stream as `in >> node` does (comments
// refused, the stream left just after the value); the library's parse errors
// are thrown as they are.
JsonNode ReadJsonValue(std::istream& in);

}  // namespace Client::Framework
