#pragma once
// One object placed on a map, and the variant with fine drawing offsets.

#include "puzzle/map/MapRectData.h"

namespace Client::Game::Map {

class MapGridData : public MapRectData {
 public:
  using MapRectData::Parse;

  MapGridData() = default;

  int orderLayer = 0;  // drawing order of the object's sprite or mesh
  int direct = -1;     // starting facing (DirectionType); 0 or less keeps the class's own
  int objectId = -1;   // actor-table row
  int friend_ = -1;    // group number; negative: no group (key "friend")
  int target = -1;     // an actor-table id the kind refers to; -1 none
  int status = -1;     // kind-specific starting state; -1 none

  // The editor marks elements attached to another element with this group
  // number; saved maps never hold them.
  static constexpr int ATTACHED_FRIEND = -99;

  // Reads "orderLayer", "direct", "objectId", "friend", "target", "status",
  // then the rectangle's keys.
  void Parse(const Client::Framework::JsonNode* jd) override;

  // The rectangle part (x, y, z, width, height), then the object's own fields,
  // from the argument.
  virtual void CopyTo(const MapGridData& data);
  using MapRectData::CopyTo;
};

class MapGridDataEx : public MapGridData {
 public:
  using MapGridData::Parse;

  MapGridDataEx() = default;

  double offset_x = 0;  // shift of the drawn object to the left of the rectangle's centre
  double offset_y = 0;  // shift below the centre
  double offset_w = 0;  // added to the drawn width
  double offset_h = 0;  // added to the drawn height

  // Reads the four offsets, then the object's keys.
  void Parse(const Client::Framework::JsonNode* jd) override;

  engine::Vec3 GetPosition() const override;
  void SetPosition(engine::Vec3 pos) override;
  engine::Vec2 ToSize() const override;

  void CopyTo(const MapGridDataEx& data);
  using MapGridData::CopyTo;
};

}  // namespace Client::Game::Map
