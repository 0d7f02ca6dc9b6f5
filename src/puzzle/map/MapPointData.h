#pragma once
// A grid point: column x (from the left), row y (from the bottom) and a depth z
// that only the world position uses.

#include <string>

#include "engine/base/Math.h"
#include "base/MJson.h"

namespace Client::Game::Map {

class MapPointData : public Client::Framework::MJson {
 public:
  using MJson::Parse;

  MapPointData() = default;
  MapPointData(int x_, int y_) : x(x_), y(y_) {}

  int x = 0;
  int y = 0;
  int z = 0;

  // "x,y,z" in decimal.
  virtual std::string ToString() const;
  // "x,y,z": a part that is not an integer gives 0; fewer than three parts set
  // the fields they have and log an error.
  void Parse(const std::string& text) override;
  // Reads "x", "y" and "z".
  void Parse(const Client::Framework::JsonNode* jd) override;

  // A new point with this x and y and z 0.
  MapPointData Copy() const { return MapPointData(x, y); }
  // Takes x, y and z from the argument.
  void CopyTo(const MapPointData& data) {
    x = data.x;
    y = data.y;
    z = data.z;
  }
  void CopyTo(int x_, int y_) {
    x = x_;
    y = y_;
    z = 0;
  }
  bool EqualPoint(const MapPointData& p) const { return x == p.x && y == p.y; }
  bool EqualPoint(int px, int py) const { return x == px && y == py; }
  engine::Vec3 ToVector3() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }

  // Whether reading the record from JSON met a value of the wrong kind, and the
  // first key concerned (not stored in map files).
  bool parseFailed() const { return !m_ParseErrorKey.empty(); }
  const std::string& parseErrorKey() const { return m_ParseErrorKey; }

 protected:
  void NoteParseError(const std::string& key) {
    if (m_ParseErrorKey.empty()) m_ParseErrorKey = key;
  }

 private:
  std::string m_ParseErrorKey;
};

}  // namespace Client::Game::Map
