#pragma once
// The dynamic JSON value every record reads: objects keep their keys in order of
// appearance, integers stay apart from reals. A JSON null and an absent key are
// both "no node" for the readers (a null pointer or a node holding null).

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Client::Framework {

using JsonNode = nlohmann::ordered_json;

// A node of the wrong kind for a conversion, or text that is not acceptable JSON.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Client::Framework
