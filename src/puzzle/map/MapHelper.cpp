/*
 * Answers questions about cells by joining two sources: the grid held by MapMgr, and the NPCs and
 * players reached through its mapActors. The cells ahead of a rectangle are worked out here and
 * then checked against the grid's bounds, while group lookups go through the records of the loaded
 * map. The life-cycle broadcasts tell the NPCs and players first and the cells second.
 */
#include "puzzle/map/MapHelper.h"

#include "puzzle/map/GameControl.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/vision/Facing.h"

namespace Client::Game::Map {

// Off the grid the cell part is None, so only the actors' flags can remain; None does not prove
// that the cell exists.
ObstaclesType MapHelper::CheckObstacle(int x, int y) {
  const MapMgr& map = MapMgr::Singleton();
  return map.CheckObstacle(x, y) | map.mapActors().CheckObstacle(x, y);
}

// The list holds shared pointers of its own, so a caller can go on using it while the actors move
// or are taken off the cell.
std::vector<std::shared_ptr<Role::Actor>> MapHelper::GetActor(int x, int y) {
  std::vector<std::shared_ptr<Role::Actor>> out;
  MapMgr& map = MapMgr::Singleton();
  if (MapGrid* grid = map.GetMapGrid(x, y)) out.insert(out.end(), grid->actors().begin(), grid->actors().end());
  map.mapActors().AppendActorsAt(x, y, out);
  return out;
}

std::optional<std::vector<std::shared_ptr<Role::Actor>>> MapHelper::GetActor(const MapPointData* p) {
  if (!p) return std::nullopt;
  return GetActor(p->x, p->y);
}

int MapHelper::GetDegreeForDircet(int direct) { return Vision::FacingDegrees(direct); }

engine::Quat MapHelper::RotateObject(int direct) { return Vision::FacingRotation(direct); }

DirectionType MapHelper::GetRelativeDirect(DirectionType cur, DirectionType relative) {
  int turn = 0;
  switch (relative) {
    case DirectionType::Right: turn = 1; break;
    case DirectionType::Left: turn = -1; break;
    case DirectionType::Down: turn = -2; break;
    default: turn = 0; break;
  }
  // Directions count from 1, so 1 is taken off before wrapping and put back after. Turning Right
  // from 4 gives 4 + 1 - 1 = 4, wrapped to 0, result 1. Turning Left from 1 gives -1; C++ keeps
  // the sign in %, so 4 is added before the second %, which gives 3, result 4.
  const long long n = static_cast<long long>(static_cast<int>(cur)) + turn - 1;
  const long long m = ((n % 4) + 4) % 4;
  return static_cast<DirectionType>(static_cast<int>(m) + 1);
}

namespace {

// The strip is one cell thick and as long as the side it touches. For a rectangle at (2, 3) of
// size 2x1, Up gives (2, 4) of size 2x1 and Right gives (4, 3) of size 1x1. Any other direction
// gives the rectangle itself.
MapRectData StripOf(const MapRectData& r, DirectionType type) {
  switch (type) {
    case DirectionType::Up: return MapRectData(r.x, r.y + r.height, r.width, 1);
    case DirectionType::Right: return MapRectData(r.x + r.width, r.y, 1, r.height);
    case DirectionType::Down: return MapRectData(r.x, r.y - 1, r.width, 1);
    case DirectionType::Left: return MapRectData(r.x - 1, r.y, 1, r.height);
    default: return MapRectData(r.x, r.y, r.width, r.height);
  }
}

// The origin cell of the strip StripOf returns for the same rectangle and direction.
MapPointData ProbeOf(const MapRectData& r, DirectionType type) {
  switch (type) {
    case DirectionType::Up: return MapPointData(r.x, r.y + r.height);
    case DirectionType::Right: return MapPointData(r.x + r.width, r.y);
    case DirectionType::Down: return MapPointData(r.x, r.y - 1);
    case DirectionType::Left: return MapPointData(r.x - 1, r.y);
    default: return MapPointData(r.x, r.y);
  }
}

// Whether the point or rectangle moved by one stays clear of integer overflow.
bool Representable(const MapRectData& r) {
  constexpr int kLimit = 1 << 30;
  return r.x > -kLimit && r.x < kLimit && r.y > -kLimit && r.y < kLimit && r.width > -kLimit &&
         r.width < kLimit && r.height > -kLimit && r.height < kLimit;
}

}  // namespace

std::optional<MapRectData> MapHelper::GetForwardRect(const MapRectData* rect, DirectionType type) {
  if (!rect || !Representable(*rect)) return std::nullopt;
  MapRectData strip = StripOf(*rect, type);
  if (MapMgr::Singleton().SubscriptInvalid(strip)) return std::nullopt;
  return strip;
}

// Looks one cell from the rectangle's origin, whatever its size: for a rectangle 2 wide at x = 2,
// Right gives x = 3, while GetForwardRect starts at x = 4.
std::optional<MapPointData> MapHelper::GetForwardPoint(const MapRectData* rect, DirectionType type) {
  if (!rect || !Representable(*rect)) return std::nullopt;
  MapRectData unit(rect->x, rect->y, 1, 1);
  MapRectData strip = StripOf(unit, type);
  if (MapMgr::Singleton().SubscriptInvalid(strip)) return std::nullopt;
  return MapPointData(strip.x, strip.y);
}

namespace {

// Visits the plain records first, then those with offsets, and skips empty entries; results built
// on it keep that order.
template <class F>
void ForEachRecord(const MapData& map, F&& fn) {
  for (const auto& g : map.objects)
    if (g) fn(std::static_pointer_cast<MapGridData>(g));
  for (const auto& g : map.objectExs)
    if (g) fn(std::static_pointer_cast<MapGridData>(g));
}

}  // namespace

// Nothing is returned for a missing or far out-of-range rectangle, but an empty list when no map
// is loaded or no record matches. A record counts only when its origin is the probed cell; one
// that merely covers that cell is not found.
std::optional<std::vector<std::shared_ptr<MapGridData>>> MapHelper::GetForwardGridByFriend(const MapRectData* rect,
                                                                                            DirectionType type,
                                                                                            int friendId) {
  if (!rect || !Representable(*rect)) return std::nullopt;
  std::vector<std::shared_ptr<MapGridData>> out;
  const MapMgr& mgr = MapMgr::Singleton();
  if (!mgr.mapData()) return out;
  const MapPointData probe = ProbeOf(*rect, type);
  ForEachRecord(*mgr.mapData(), [&](const std::shared_ptr<MapGridData>& g) {
    // The bounds check drops records whose rectangle does not fit the grid, which the map's lists
    // may still hold.
    if (g->EqualPoint(probe) && g->friend_ == friendId && !mgr.SubscriptInvalid(*g)) out.push_back(g);
  });
  return out;
}

std::vector<std::shared_ptr<MapGridData>> MapHelper::GetGridByFriend(int friendId, int rejectId) {
  std::vector<std::shared_ptr<MapGridData>> out;
  const MapMgr& mgr = MapMgr::Singleton();
  if (!mgr.mapData()) return out;
  ForEachRecord(*mgr.mapData(), [&](const std::shared_ptr<MapGridData>& g) {
    if (g->friend_ == friendId && g->objectId != rejectId && !mgr.SubscriptInvalid(*g)) out.push_back(g);
  });
  return out;
}

void MapHelper::Start() {
  MapMgr& map = MapMgr::Singleton();
  map.mapActors().TellAll(ActorPhase::Start);
  map.Start();
}

void MapHelper::Prepare() {
  MapMgr& map = MapMgr::Singleton();
  map.mapActors().TellAll(ActorPhase::Prepare);
  map.Prepare();
}

void MapHelper::Over() {
  MapMgr& map = MapMgr::Singleton();
  map.mapActors().TellAll(ActorPhase::Over);
  map.Over();
}

// The cells come last because MapMgr::Restore ends by sending the camera size and starting the
// sound, which then follow the restoring of every actor.
void MapHelper::Restore() {
  MapMgr& map = MapMgr::Singleton();
  map.mapActors().TellAll(ActorPhase::Restore);
  map.Restore();
}

// The order matters: the actors are told to destroy themselves while the grid and map data still
// exist, since MapMgr::Clear drops both.
void MapHelper::Clear() {
  // A plot still running on this map ends without going on with the level start.
  GameControl::Singleton().stage().StopLevelPlot();
  MapMgr& map = MapMgr::Singleton();
  map.mapActors().TellAll(ActorPhase::Destroy);
  map.Clear();
  map.mapActors().ClearGroups();
}

}  // namespace Client::Game::Map
