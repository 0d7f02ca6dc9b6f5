#pragma once
// The one writer of map texts, shared by the loaded map's Format and the map
// editor's saving. Keys are written in the reading order; every record writes
// all its fields. Records whose group number is the editor's attached mark
// (-99) are never written.

#include <string>

#include "base/JsonNode.h"

namespace Client::Game::Map {

class MapData;
class MapGridData;
class MapGridDataEx;

class MapWriter {
 public:
  static Client::Framework::JsonNode ToJson(const MapData& map);
  // Compact JSON text of ToJson.
  static std::string Format(const MapData& map);

  static Client::Framework::JsonNode ToJson(const MapGridData& grid);
  static Client::Framework::JsonNode ToJson(const MapGridDataEx& grid);
};

}  // namespace Client::Game::Map
