/*
 * Turns a caught read failure into one logged line that names the record and key.
 */
#include "puzzle/map/MapParse.h"

#include "base/LogManager.h"

namespace Client::Game::Map {

void LogGroupError(const char* record, const std::string& key, const std::exception& e) {
  LogManager::LogException(std::string(record) + " parse error. key=" + key + ": " + e.what());
}

}  // namespace Client::Game::Map
