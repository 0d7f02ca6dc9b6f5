/*
 * Reads, copies and positions the records of placed objects. Each level of the class chain handles
 * its own fields and hands the rest to its base, so a full read runs from the offsets through the
 * object's keys down to the rectangle. The offsets change where and how large an object is drawn,
 * not the cells it covers.
 */
#include "puzzle/map/MapGridData.h"

#include "base/LogManager.h"
#include "puzzle/map/MapParse.h"

namespace Client::Game::Map {

void MapGridData::Parse(const Client::Framework::JsonNode* jd) {
  if (!jd || jd->is_null()) {
    LogManager::LogError("MapGridData parse error. jd is null. ");
    return;
  }
  // Set before each read, so that the catch below can name the key that failed.
  std::string key;
  try {
    key = "orderLayer";
    MJson::Parse(jd, key, orderLayer);
    key = "direct";
    MJson::Parse(jd, key, direct);
    key = "objectId";
    MJson::Parse(jd, key, objectId);
    key = "friend";
    MJson::Parse(jd, key, friend_);
    key = "target";
    MJson::Parse(jd, key, target);
    key = "status";
    MJson::Parse(jd, key, status);
  } catch (const std::exception& e) {
    NoteParseError(key);
    LogGroupError("MapGridData", key, e);
  }
  // Outside the try: the rectangle is read even when one of the keys above stopped the group.
  MapRectData::Parse(jd);
}

void MapGridData::CopyTo(const MapGridData& data) {
  MapRectData::CopyTo(static_cast<const MapRectData&>(data));
  orderLayer = data.orderLayer;
  direct = data.direct;
  objectId = data.objectId;
  friend_ = data.friend_;
  target = data.target;
  status = data.status;
}

void MapGridDataEx::Parse(const Client::Framework::JsonNode* jd) {
  if (!jd || jd->is_null()) {
    LogManager::LogError("MapGridData parse error. jd is null. ");
    return;
  }
  std::string key;
  try {
    key = "offset_x";
    MJson::Parse(jd, key, offset_x);
    key = "offset_y";
    MJson::Parse(jd, key, offset_y);
    key = "offset_w";
    MJson::Parse(jd, key, offset_w);
    key = "offset_h";
    MJson::Parse(jd, key, offset_h);
  } catch (const std::exception& e) {
    NoteParseError(key);
    LogGroupError("MapGridDataEx", key, e);
  }
  MapGridData::Parse(jd);
}

engine::Vec3 MapGridDataEx::GetPosition() const {
  const engine::Vec3 centre = MapRectData::GetPosition();
  return {centre.x - static_cast<float>(offset_x), centre.y - static_cast<float>(offset_y), centre.z};
}

// The inverse of GetPosition: width 2, offset_x 0.5 and pos.x 3.5 give 3.5 - 1 + 0.5 = 3. The cast
// cuts off any fraction towards zero, so the origin is a whole cell.
void MapGridDataEx::SetPosition(engine::Vec3 pos) {
  x = static_cast<int>(pos.x - static_cast<float>(width) / 2.0f + static_cast<float>(offset_x));
  y = static_cast<int>(pos.y - static_cast<float>(height) / 2.0f + static_cast<float>(offset_y));
}

engine::Vec2 MapGridDataEx::ToSize() const {
  return {static_cast<float>(width) + static_cast<float>(offset_w),
          static_cast<float>(height) + static_cast<float>(offset_h)};
}

void MapGridDataEx::CopyTo(const MapGridDataEx& data) {
  MapGridData::CopyTo(static_cast<const MapGridData&>(data));
  offset_x = data.offset_x;
  offset_y = data.offset_y;
  offset_w = data.offset_w;
  offset_h = data.offset_h;
}

}  // namespace Client::Game::Map
