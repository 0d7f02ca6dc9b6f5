#pragma once
// The level being played: section and level numbers, the map, the map root
// scene object with the background and every placed object, the cells, and
// the actors registered with their registries and groups. The coding scene
// drives the load one step per frame: LoadMapData, LoadMapBg, InitMapGrid,
// LoadMapObjects, OnMapLoadEnd.

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "config/ActorConfig.h"
#include "core/utils/TSingleton.h"
#include "engine/base/Object.h"
#include "engine/scene/SceneObject.h"
#include "puzzle/map/MapActors.h"
#include "puzzle/map/MapData.h"
#include "puzzle/map/MapGrid.h"

namespace Client::Game::Role {
class Actor;
class Npc;
class Player;
}  // namespace Client::Game::Role

namespace Client::Game::Map {

using ActorInfo = Client::ActorConfig::ActorInfo;

class MapMgr : public TSingleton<MapMgr> {
 public:
  // The largest width and height a map may have.
  static constexpr int MAX_MAP_SIDE = 256;

  int section() const { return m_Section; }
  void set_section(int v) { m_Section = v; }
  int level() const { return m_Level; }
  void set_level(int v) { m_Level = v; }
  const std::shared_ptr<MapData>& mapData() const { return m_MapData; }
  void set_mapData(std::shared_ptr<MapData> v) { m_MapData = std::move(v); }
  const std::vector<MapGrid>& mapGrids() const { return m_MapGrids; }
  int gridWidth() const { return m_GridWidth; }
  int gridHeight() const { return m_GridHeight; }
  engine::SceneObject* mapSceneObject() const { return m_MapSceneObject.get(); }
  const std::vector<std::shared_ptr<Role::Npc>>& targets() const { return m_Targets; }
  // What the map asks of its actors: no actors until the role library installs its answers.
  const IMapActors& mapActors() const {
    if (m_MapActors) return *m_MapActors;
    return m_NoMapActors;
  }
  void set_mapActors(std::unique_ptr<IMapActors> actors) { m_MapActors = std::move(actors); }

  // The resource path of a level's map.
  static std::string MapResourcePath(int sectionId, int mapId);

  void LoadMapData() { LoadMapData(m_Section, m_Level); }
  void LoadMapData(int sectionId, int mapId);
  void LoadMapBg();
  void InitMapGrid();
  void LoadMapObjects();
  void OnMapLoadEnd();
  void LoadMap();

  engine::SceneObject* InstantiateMapObject(const MapGridData* mapGridData, const ActorInfo* info);
  std::shared_ptr<Role::Actor> CreateActor(const std::shared_ptr<MapGridData>& mapGridData, const ActorInfo* info);
  // A new actor of the row's class standing on the record (its cells, facing, obstacle flag, row and
  // record); its id is the caller's. None when the class is not registered.
  static std::shared_ptr<Role::Actor> NewActor(const std::shared_ptr<MapGridData>& mapGridData, const ActorInfo& info);
  void LoadMapObject(const std::shared_ptr<Role::Actor>& actor, engine::SceneObject* sceneObject, int type);
  void AddActorToGrid(const std::shared_ptr<Role::Actor>& actor);
  void AddActorToNpc(engine::SceneObject* sceneObject, const std::shared_ptr<Role::Actor>& actor);
  void AddActorToPlayer(engine::SceneObject* sceneObject, const std::shared_ptr<Role::Actor>& actor);
  void AddTileNpc(const std::shared_ptr<Role::Npc>& npc);
  void AddToTarget(const std::shared_ptr<Role::Npc>& npc);

  // Creates one object during play; its actor as a T, or none.
  template <class T>
  std::shared_ptr<T> CreateMapObject(int configId, const std::shared_ptr<MapGridData>& gridData) {
    return std::dynamic_pointer_cast<T>(CreateMapObjectActor(configId, gridData));
  }
  std::shared_ptr<Role::Actor> CreateMapObjectActor(int configId, const std::shared_ptr<MapGridData>& gridData);
  // Whether the actor-table row `configId` exists and names exactly the class T.
  template <class T>
  static bool RowIsClass(int configId) {
    return RowIsType(configId, typeid(T));
  }
  static bool RowIsType(int configId, std::type_index type);

  std::shared_ptr<Role::Npc> GetNpcByInstanceId(int id) const;
  bool AllTargetIsArrive(int count) const { return count >= static_cast<int>(m_Targets.size()); }
  void PlayAudio();
  // Announces the map size to the coding window ("coding_init_camera") and plays the level's sound.
  void OnGameReady();

  // Cell queries.
  static bool SubscriptInvalid(int gridWidth, int gridHeight, int x, int y) {
    return x < 0 || y < 0 || x >= gridWidth || y >= gridHeight;
  }
  bool SubscriptInvalid(int x, int y) const { return SubscriptInvalid(m_GridWidth, m_GridHeight, x, y); }
  // Also true for a rectangle narrower or lower than one cell.
  bool SubscriptInvalid(const MapRectData& rect) const;
  MapGrid* GetMapGrid(int x, int y);
  MapGrid* GetMapGrid(const MapPointData& p) { return GetMapGrid(p.x, p.y); }
  ObstaclesType CheckObstacle(int x, int y) const;
  ObstaclesType CheckObstacle(const MapPointData& p) const { return CheckObstacle(p.x, p.y); }

  // Every cell, x outer and y inner.
  void Start();
  void Prepare();
  void Over();
  void Restore();
  // Unloads the map: cells destroy their actors; cells, map and root are
  // dropped; the instance counter returns to 0. Section and level stay.
  void Clear();

  // Whether a parsed map can be played; logs, naming `source` and the key, what
  // it refuses and which objects the load will leave out.
  bool CheckMap(const MapData& map, const std::string& source) const;

 private:
  friend class TSingleton<MapMgr>;
  MapMgr() = default;

  template <class F>
  void ForEachGrid(F&& fn) {
    for (auto& g : m_MapGrids) fn(g);
  }

  engine::Ref<engine::SceneObject> m_MapSceneObject;
  int m_ObjectId = 0;
  std::vector<std::shared_ptr<Role::Npc>> m_Targets;
  std::vector<MapGrid> m_MapGrids;  // [x * height + y]
  int m_GridWidth = 0;
  int m_GridHeight = 0;
  std::shared_ptr<MapData> m_MapData;
  int m_Section = 1;
  int m_Level = 1;
  std::unique_ptr<IMapActors> m_MapActors;
  NoMapActors m_NoMapActors;
};

}  // namespace Client::Game::Map
