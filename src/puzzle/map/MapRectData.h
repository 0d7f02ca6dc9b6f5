#pragma once
// A rectangle of cells: (x, y) is its lower-left cell, and it covers
// x <= cx < x + width, y <= cy < y + height.

#include "puzzle/map/MapPointData.h"

namespace Client::Game::Map {

class MapRectData : public MapPointData {
 public:
  using MapPointData::Parse;

  MapRectData() = default;
  MapRectData(int x_, int y_, int width_, int height_) : MapPointData(x_, y_), width(width_), height(height_) {}

  int width = 1;
  int height = 1;

  // Reads "width" and "height", then the point's keys.
  void Parse(const Client::Framework::JsonNode* jd) override;

  // World position of the centre: (x + width / 2, y + height / 2, z).
  virtual engine::Vec3 GetPosition() const;
  // x = pos.x - width / 2 and y = pos.y - height / 2, truncated toward zero.
  virtual void SetPosition(engine::Vec3 pos);
  virtual engine::Vec2 ToSize() const;

  // A new rectangle with this x, y, width and height and z 0.
  MapRectData Copy() const { return MapRectData(x, y, width, height); }
  // Takes x, y, z, width and height from the argument.
  void CopyTo(const MapRectData& data) {
    MapPointData::CopyTo(static_cast<const MapPointData&>(data));
    width = data.width;
    height = data.height;
  }
  using MapPointData::CopyTo;

  bool ContainPoint(int px, int py) const {
    return px >= x && py >= y && static_cast<long long>(px) < static_cast<long long>(x) + width &&
           static_cast<long long>(py) < static_cast<long long>(y) + height;
  }
  // Whether the rectangle is narrower or lower than one cell or leaves a grid of that size.
  bool OutsideGrid(int gridWidth, int gridHeight) const {
    return width < 1 || height < 1 || x < 0 || y < 0 || static_cast<long long>(x) + width > gridWidth ||
           static_cast<long long>(y) + height > gridHeight;
  }
  // Whether the argument lies inside this rectangle (shared edges count as inside).
  bool ContainRect(const MapRectData& r) const {
    return r.x >= x && r.y >= y &&
           static_cast<long long>(r.x) + r.width <= static_cast<long long>(x) + width &&
           static_cast<long long>(r.y) + r.height <= static_cast<long long>(y) + height;
  }
  engine::Vec4 ToVector4() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
  }
};

}  // namespace Client::Game::Map
