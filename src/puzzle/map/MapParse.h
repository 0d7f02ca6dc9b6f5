#pragma once
// Shared helpers of the map readers: each record reads its own keys as one
// group, and the first key whose value has the wrong kind stops that group.
// The helper logs the failure as an exception, naming the record and the key.

#include <exception>
#include <string>

namespace Client::Game::Map {

// Logs "<record> parse error. key=<key>: <what>" as an exception.
void LogGroupError(const char* record, const std::string& key, const std::exception& e);

}  // namespace Client::Game::Map
