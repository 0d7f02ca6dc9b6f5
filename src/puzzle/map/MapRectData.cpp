/*
 * Reads a rectangle from JSON and converts between its lower-left cell and its centre.
 */
#include "puzzle/map/MapRectData.h"

#include "base/LogManager.h"
#include "puzzle/map/MapParse.h"

namespace Client::Game::Map {

void MapRectData::Parse(const Client::Framework::JsonNode* jd) {
  if (!jd || jd->is_null()) {
    LogManager::LogError("MapPointData parse error. jd is null. ");
    return;
  }
  // The size has its own group, so a bad width skips height but not the point's keys below.
  std::string key;
  try {
    key = "width";
    MJson::Parse(jd, key, width);
    key = "height";
    MJson::Parse(jd, key, height);
  } catch (const std::exception& e) {
    NoteParseError(key);
    LogGroupError("MapRectData", key, e);
  }
  MapPointData::Parse(jd);
}

engine::Vec3 MapRectData::GetPosition() const {
  return {static_cast<float>(x) + static_cast<float>(width) / 2.0f,
          static_cast<float>(y) + static_cast<float>(height) / 2.0f, static_cast<float>(z)};
}

// Uses the current size and leaves z alone: a 3 by 1 rectangle centred on (5.5, 2.5) gets x 4 and
// y 2.
void MapRectData::SetPosition(engine::Vec3 pos) {
  x = static_cast<int>(pos.x - static_cast<float>(width) / 2.0f);
  y = static_cast<int>(pos.y - static_cast<float>(height) / 2.0f);
}

engine::Vec2 MapRectData::ToSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }

}  // namespace Client::Game::Map
