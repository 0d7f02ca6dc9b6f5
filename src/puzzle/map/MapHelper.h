#pragma once
// The questions actors and the guide ask of the grid (flags on a cell, actors
// standing on it, cells ahead, turning) and the life-cycle broadcasts of a run.

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "puzzle/map/DirectionType.h"
#include "puzzle/map/MapGridData.h"
#include "puzzle/map/ObstaclesType.h"

namespace Client::Game::Role {
class Actor;
}

namespace Client::Game::Map {

class MapHelper {
 public:
  // The cell's flags, OR the flags of every NPC and player whose current rectangle contains it.
  static ObstaclesType CheckObstacle(int x, int y);
  static ObstaclesType CheckObstacle(const MapPointData& p) { return CheckObstacle(p.x, p.y); }

  // The actors standing on a cell: its grid actors, then NPCs, then players.
  static std::vector<std::shared_ptr<Role::Actor>> GetActor(int x, int y);
  // Nothing for no point.
  static std::optional<std::vector<std::shared_ptr<Role::Actor>>> GetActor(const MapPointData* p);

  // Right 90, Down 180, Left -90, anything else 0.
  static int GetDegreeForDircet(int direct);
  // No rotation below 1; otherwise Euler (0, angle, 0).
  static engine::Quat RotateObject(int direct);
  // The direction reached by turning from cur: Up keeps, Right a quarter turn
  // clockwise, Left anticlockwise, Down about; always 1 to 4.
  static DirectionType GetRelativeDirect(DirectionType cur, DirectionType relative);

  // The strip of cells just beyond the rectangle in the direction; none beyond the grid.
  static std::optional<MapRectData> GetForwardRect(const MapRectData* rect, DirectionType type);
  static std::optional<MapPointData> GetForwardPoint(const MapRectData* rect, DirectionType type);
  // The map records of a group whose origin is the cell just beyond the rectangle.
  static std::optional<std::vector<std::shared_ptr<MapGridData>>> GetForwardGridByFriend(const MapRectData* rect,
                                                                                          DirectionType type,
                                                                                          int friendId);
  // The map records of a group, except those of one actor-table id.
  static std::vector<std::shared_ptr<MapGridData>> GetGridByFriend(int friendId, int rejectId);

  // Broadcasts: every NPC, then every player, then every cell.
  static void Start();
  static void Prepare();
  static void Over();
  static void Restore();
  // Unloads the level: the registries destroy their actors, the map manager
  // unloads the map, and the groups are forgotten.
  static void Clear();
};

}  // namespace Client::Game::Map
