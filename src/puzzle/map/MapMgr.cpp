/*
 * Loads a level and owns its grid, map data and scene root. A map is read and checked as a
 * candidate, then the background, the cells and the objects are built from it. Each placed record
 * becomes a scene object and an actor, and mapActors puts the pair where its type belongs. Cells
 * lie in one flat list, which the grid sides index, so list and sides must change together. Clear
 * undoes all of this and restarts the actor ids.
 */
#include "puzzle/map/MapMgr.h"

#include "base/LogManager.h"
#include "core/messaging/BusKeys.h"
#include "engine/assets/Blueprint.h"
#include "engine/base/JsonQuick.h"
#include "engine/base/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "base/UJson.h"
#include "puzzle/map/MapHelper.h"
#include "resource/AudioManager.h"
#include "resource/RAssetWrappers.h"
#include "resource/RBlueprint.h"

namespace Client::Game::Map {

using Role::Actor;
using Role::Npc;
namespace Keys = Messaging::Bus::Keys;

namespace {

// The actor-table row, or none; a missing row is logged by the table.
const ActorInfo* FindRow(int id) {
  // A table that throws counts as a missing row, so callers have only null to handle.
  try {
    return ActorConfig::Singleton().GetAvtarInfo(id);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    return nullptr;
  }
}

// The row without the table's own log line (for checks that log themselves).
const ActorInfo* PeekRow(int id) {
  try {
    return ActorConfig::Singleton().Table().Find(id);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    return nullptr;
  }
}

std::string RecordText(const MapGridData* g) { return g ? g->ToString() : std::string(); }

// The map's text as a node. The quick reader takes our map files in one pass;
// what it leaves (a text it is not sure of, or one that is not a single object or
// array) goes through ToObject, which reads it or reports what is wrong.
Framework::JsonNode ReadMapText(const std::string& text) {
  if (auto quick = engine::ReadJsonQuick(text); quick && (quick->is_object() || quick->is_array()))
    return std::move(*quick);
  return Framework::UJson::ToObject(text);
}

}  // namespace

// Section 2 and map 7 give "Kelmarks/LevelMap/2/Level/map7".
std::string MapMgr::MapResourcePath(int sectionId, int mapId) {
  return "Kelmarks/LevelMap/" + std::to_string(sectionId) + "/Level/map" + std::to_string(mapId);
}

// ---- loading ------------------------------------------------------------------

void MapMgr::LoadMapData(int sectionId, int mapId) {
  // An id below 1 is logged and replaced by 1, so the load goes on with the first map or section.
  if (mapId <= 0) {
    LogManager::LogError("LoadMapData  mapId err!   + " + std::to_string(mapId));
    mapId = 1;
  }
  if (sectionId <= 0) {
    LogManager::LogError("LoadMapData  sectionId err!   + " + std::to_string(sectionId));
    sectionId = 1;
  }
  const std::string path = MapResourcePath(sectionId, mapId);
  // From here on each failure returns without touching m_MapData, so a map held before stays in
  // use.
  engine::TextAsset* asset = RTextAssets::Load(path);
  if (!asset) {
    LogManager::LogError("MapLoader.LoadMap err! map data textAsset is not found! + " + path);
    return;
  }
  if (asset->text().empty()) {
    LogManager::LogError("MapLoader.LoadMap err! map data json is not found!");
    return;
  }
  Framework::JsonNode node;
  try {
    node = ReadMapText(asset->text());
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("MapLoader.LoadMap err! map data to json err! ") + path + ": " + e.what());
    return;
  }
  // Read into a candidate so that a refused map leaves the held one untouched
  // (the lists of records are replaced, never changed, by reading).
  auto candidate = m_MapData ? std::make_shared<MapData>(*m_MapData) : std::make_shared<MapData>();
  // The path goes along so that log lines about a bad value name the map file.
  candidate->Parse(Framework::UJson::AsNode(node), path);
  if (!CheckMap(*candidate, path)) return;
  m_MapData = std::move(candidate);
}

// Tells two grades of trouble apart. A value of the wrong kind or a bad grid size refuses the
// whole map, because no grid could be relied on. A bad object is only logged and the map is still
// accepted; its record stays in the list and is passed over when objects are placed.
bool MapMgr::CheckMap(const MapData& map, const std::string& source) const {
  if (!map.parseErrorKey().empty()) {
    LogManager::LogError("MapLoader.LoadMap err! file=" + source + " key=" + map.parseErrorKey() +
                         ": the value has the wrong kind; the map is refused");
    return false;
  }
  auto sideOk = [&](const char* key, int v) {
    if (v >= 1 && v <= MAX_MAP_SIDE) return true;
    LogManager::LogError("MapLoader.LoadMap err! file=" + source + " key=" + key + ": " + std::to_string(v) +
                         " is outside 1.." + std::to_string(MAX_MAP_SIDE) + "; the map is refused");
    return false;
  };
  // The height is checked first, and a bad height hides a bad width from the log.
  if (!sideOk("height", map.height) || !sideOk("width", map.width)) return false;

  // Objects that cannot be placed are reported here with their key; the object
  // step leaves them out.
  auto checkList = [&](const char* key, const auto& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      const MapGridData& g = *list[i];
      const std::string where = "MapLoader.LoadMap err! file=" + source + " key=" + key + "[" + std::to_string(i) + "]";
      const bool sizeOk = g.width >= 1 && g.height >= 1;
      // The sums are made in long long, since a huge x plus a width could overflow int. On a map
      // 10 wide, x = 9 with width 1 ends at 10 and fits; width 2 ends at 11 and does not.
      const bool inside = sizeOk && g.x >= 0 && g.y >= 0 &&
                          static_cast<long long>(g.x) + g.width <= map.width &&
                          static_cast<long long>(g.y) + g.height <= map.height;
      if (!sizeOk)
        LogManager::LogError(where + ".width/height: " + std::to_string(g.width) + "x" + std::to_string(g.height) +
                             " is no size; the object is left out");
      else if (!inside)
        LogManager::LogError(where + ": the rectangle " + g.ToString() + " " + std::to_string(g.width) + "x" +
                             std::to_string(g.height) + " leaves the " + std::to_string(map.width) + "x" +
                             std::to_string(map.height) + " grid; the object is left out");
      // Checked apart from the rectangle, so one object can be reported for both. PeekRow keeps
      // the table from adding a log line of its own.
      if (!PeekRow(g.objectId))
        LogManager::LogError(where + ".objectId: no actor row " + std::to_string(g.objectId) +
                             "; the object is left out");
    }
  };
  checkList("objects", map.objects);
  checkList("objectExs", map.objectExs);
  return true;
}

// The root is made before the map is looked at, so later objects have a parent even when the map
// or its background is missing. It is kept across scene loads, which is why Clear destroys it
// explicitly.
void MapMgr::LoadMapBg() {
  engine::SceneObject& root = engine::SceneObject::Create("MapLoader");
  engine::DontDestroyOnLoad(root);
  m_MapSceneObject = engine::Ref<engine::SceneObject>(&root);
  if (!m_MapData) return;

  const ActorInfo* info = FindRow(m_MapData->backgroud);
  if (!info) {
    LogManager::LogError("background info is null. id=" + std::to_string(m_MapData->backgroud));
    return;
  }
  engine::Blueprint* blueprint = RBlueprint::Load(info->resLink);
  if (!blueprint) {
    LogManager::LogError("background template is not found! path=" + info->resLink);
    return;
  }
  engine::SceneObject* bg = RBlueprint::Instantiate(blueprint, &root.transform());
  if (!bg) return;
  if (auto* sprite = bg->GetComponent<engine::SpriteRenderer>()) {
    // One cell is one world unit. A 12x8 map gets a tiled sprite of that size placed at (6, 4),
    // the middle of the grid.
    const float w = static_cast<float>(m_MapData->width);
    const float h = static_cast<float>(m_MapData->height);
    sprite->set_drawMode(engine::SpriteDrawMode::Tiled);
    sprite->set_size({w, h});
    bg->transform().set_position({w / 2.0f, h / 2.0f, 0.0f});
  }
}

void MapMgr::InitMapGrid() {
  if (!m_MapData) return;
  // A map set directly (the editor's) has not been through the load's checks.
  if (m_MapData->width < 1 || m_MapData->width > MAX_MAP_SIDE || m_MapData->height < 1 ||
      m_MapData->height > MAX_MAP_SIDE) {
    LogManager::LogError("InitMapGrid err! the map size " + std::to_string(m_MapData->width) + "x" +
                         std::to_string(m_MapData->height) + " is outside 1.." + std::to_string(MAX_MAP_SIDE));
    // The sides go to 0 together with the list, so no index can be worked out for cells that are
    // gone.
    m_MapGrids.clear();
    m_GridWidth = 0;
    m_GridHeight = 0;
    return;
  }
  // The grid keeps its own copy of the sides, so indexing still fits the list if the map data's
  // size is changed later.
  m_GridWidth = m_MapData->width;
  m_GridHeight = m_MapData->height;
  m_MapGrids.clear();
  m_MapGrids.reserve(static_cast<size_t>(m_GridWidth) * static_cast<size_t>(m_GridHeight));
  // Filled column by column, which fixes the index as x * height + y; GetMapGrid and CheckObstacle
  // rely on it. In a grid 3 wide and 2 high, cell (2, 1) is 2 * 2 + 1 = 5, the last of six.
  for (int x = 0; x < m_GridWidth; ++x)
    for (int y = 0; y < m_GridHeight; ++y) m_MapGrids.emplace_back(x, y);
}

void MapMgr::LoadMapObjects() {
  if (!m_MapData) return;
  // Copies: placing objects may add records of its own.
  std::vector<std::shared_ptr<MapGridData>> records(m_MapData->objects.begin(), m_MapData->objects.end());
  records.insert(records.end(), m_MapData->objectExs.begin(), m_MapData->objectExs.end());
  // A record that fails at any step is skipped alone, and the rest are still placed.
  for (const auto& record : records) {
    if (!record) continue;
    const ActorInfo* info = FindRow(record->objectId);
    engine::SceneObject* sceneObject = InstantiateMapObject(record.get(), info);
    if (!sceneObject) continue;
    std::shared_ptr<Actor> actor = CreateActor(record, info);
    if (!actor) continue;
    // The row is not null here: InstantiateMapObject returns nothing without one, and that case
    // has already been skipped.
    LoadMapObject(actor, sceneObject, info->type);
  }
  // Sent once, after the last record, so an actor that looks around in its Start finds all the
  // others in place.
  MapHelper::Start();
}

// Sends the coding editor its set-up in order: the initialising message first, then the palette,
// then the starting program. Nothing is sent without a map.
void MapMgr::OnMapLoadEnd() {
  if (!m_MapData) return;
  AddMessage<int>(Keys::coding_init_game, 0);
  AddMessage<TypeBaseDataList>(Keys::coding_initcreatecmd, m_MapData->commands);
  AddMessage<CmdSerializeDataList>(Keys::coding_initcmd, m_MapData->commandInit);
}

// The order is needed. The background takes its size from the map data and creates the root that
// objects hang under, and the grid must have its sides before objects are placed, because each
// record is checked against them. No step reports failure to the next; each looks at m_MapData
// itself.
void MapMgr::LoadMap() {
  LoadMapData();
  LoadMapBg();
  InitMapGrid();
  LoadMapObjects();
}

// Makes only the visible part of a record. It returns nothing, after a log line, for a missing
// record, one off the grid, a missing row or a blueprint that gives no object.
engine::SceneObject* MapMgr::InstantiateMapObject(const MapGridData* mapGridData, const ActorInfo* info) {
  if (!mapGridData) {
    LogManager::LogError("InstantiateMapObject err! map grid data is null!");
    return nullptr;
  }
  if (SubscriptInvalid(*mapGridData)) {
    LogManager::LogError("InstantiateMapObject err! mapGridData subscript invalid! grid=" + RecordText(mapGridData));
    return nullptr;
  }
  if (!info) {
    LogManager::LogError("InstantiateMapObject err! ActorInfo is null! gridData =" + RecordText(mapGridData));
    return nullptr;
  }
  engine::SceneObject* root = m_MapSceneObject.get();
  engine::Blueprint* blueprint = RBlueprint::Load(info->resLink);
  // GetPosition is virtual, so a record with drawing offsets is shifted here without a special
  // case.
  engine::SceneObject* obj =
      blueprint ? engine::Instantiate(blueprint, mapGridData->GetPosition(), MapHelper::RotateObject(mapGridData->direct),
                                      root ? &root->transform() : nullptr)
                : nullptr;
  if (!obj) {
    LogManager::LogError("InstantiateMapObject err! cellObj is null! gridData=" + RecordText(mapGridData));
    return nullptr;
  }
  // Only tiled rows are stretched to the record's drawn size; other sprites keep the size of their
  // blueprint. The drawing order is set on the sprite, or on the mesh when there is no sprite.
  if (auto* sprite = obj->GetComponent<engine::SpriteRenderer>()) {
    if (info->isTile) {
      sprite->set_drawMode(engine::SpriteDrawMode::Tiled);
      sprite->set_size(mapGridData->ToSize());
    }
    sprite->set_sortingOrder(mapGridData->orderLayer);
  } else if (auto* mesh = obj->GetComponent<engine::MeshRenderer>()) {
    mesh->set_sortingOrder(mapGridData->orderLayer);
  }
  return obj;
}

// Makes the logic part of a record, repeating the grid and row checks because it can be called
// without InstantiateMapObject. The actor is not on the map until LoadMapObject places it.
std::shared_ptr<Actor> MapMgr::CreateActor(const std::shared_ptr<MapGridData>& mapGridData, const ActorInfo* info) {
  if (!mapGridData || SubscriptInvalid(*mapGridData)) {
    LogManager::LogError("CreateActor err! mapGridData subscript invalid! grid=" + RecordText(mapGridData.get()));
    return nullptr;
  }
  if (!info) {
    LogManager::LogError("CreateActor err! ActorInfo is null! gridData =" + RecordText(mapGridData.get()));
    return nullptr;
  }
  std::shared_ptr<Actor> actor = NewActor(mapGridData, *info);
  if (!actor) {
    LogManager::LogError("CreateActor err! no actor class \"" + info->className + "\" for actor " +
                         std::to_string(info->id) + "; gridData =" + RecordText(mapGridData.get()));
    return nullptr;
  }
  // The id is set before the actor is placed, so it is known by the time the actor is told Init.
  // Counting up first makes the first id after a Clear 1, and an actor that could not be made uses
  // none.
  mapActors().SetId(*actor, ++m_ObjectId);
  return actor;
}

std::shared_ptr<Actor> MapMgr::NewActor(const std::shared_ptr<MapGridData>& mapGridData, const ActorInfo& info) {
  return Singleton().mapActors().NewActor(mapGridData, info);
}

void MapMgr::LoadMapObject(const std::shared_ptr<Actor>& actor, engine::SceneObject* sceneObject, int type) {
  if (!actor) return;
  mapActors().Place(actor, sceneObject, type);
}

// The same actor is listed in every cell its rectangle covers, so a 2x2 object sits in four cells
// and a phase sent cell by cell is passed to it four times. Init is told once, after the cells are
// filled. An actor off the grid is neither listed nor told.
void MapMgr::AddActorToGrid(const std::shared_ptr<Actor>& actor) {
  const IMapActors& actors = mapActors();
  const MapRectData& r = actors.RectOf(*actor);
  if (SubscriptInvalid(r)) return;
  for (int x = r.x; x < r.x + r.width; ++x)
    for (int y = r.y; y < r.y + r.height; ++y)
      if (MapGrid* grid = GetMapGrid(x, y)) grid->AddActor(actor);
  actors.Tell(*actor, ActorPhase::Init);
}

void MapMgr::AddActorToNpc(engine::SceneObject* sceneObject, const std::shared_ptr<Actor>& actor) {
  if (actor) mapActors().PlaceNpc(sceneObject, actor);
}

void MapMgr::AddActorToPlayer(engine::SceneObject* sceneObject, const std::shared_ptr<Actor>& actor) {
  if (actor) mapActors().PlacePlayer(sceneObject, actor);
}

void MapMgr::AddTileNpc(const std::shared_ptr<Npc>& npc) { mapActors().SplitTileNpc(npc); }

// The masked value is compared with the whole flag, so a flag made of several bits counts only
// when all of them are set. The flags are read at the time of the call; a later change does not
// add or remove the NPC here.
void MapMgr::AddToTarget(const std::shared_ptr<Npc>& npc) {
  if (!npc) return;
  const ObstaclesType t = mapActors().ObstaclesOf(*npc);
  if ((t & ObstaclesType::Target) == ObstaclesType::Target ||
      (t & ObstaclesType::TempTarget) == ObstaclesType::TempTarget)
    m_Targets.push_back(npc);
}

// An id of 0 or less means no row and is answered before the table is asked, which avoids a log
// line for it.
bool MapMgr::RowIsType(int configId, std::type_index type) {
  if (configId <= 0) return false;
  const ActorInfo* info = FindRow(configId);
  if (!info) return false;
  const engine::TypeInfo* kind = engine::TypeRegistry::Get().Find(info->className);
  // An exact match: a class derived from the wanted type does not count.
  return kind && kind->type == type;
}

// Adds a single object outside the level load. It sends no Start and does not add the record to
// the map's lists, so a caller that needs either must see to it.
std::shared_ptr<Actor> MapMgr::CreateMapObjectActor(int configId, const std::shared_ptr<MapGridData>& gridData) {
  if (configId <= 0) {
    LogManager::Log("CreateMapObject configId 无效!!!");
    return nullptr;
  }
  const ActorInfo* info = FindRow(configId);
  engine::SceneObject* obj = InstantiateMapObject(gridData.get(), info);
  std::shared_ptr<Actor> actor = CreateActor(gridData, info);
  // A missing row needs no check of its own, since both calls above return nothing for it.
  if (!obj || !actor) return nullptr;
  LoadMapObject(actor, obj, info->type);
  return actor;
}

std::shared_ptr<Npc> MapMgr::GetNpcByInstanceId(int id) const { return mapActors().NpcByInstanceId(id); }

void MapMgr::PlayAudio() {
  if (!m_MapData) return;
  if (auto* audio = AudioManager::Singleton()) audio->Play(m_MapData->audio, nullptr);
}

// The camera gets the map's size in cells, or 0 by 0 without a map. This also runs at the end of
// each Restore, so the sound is asked to play again then.
void MapMgr::OnGameReady() {
  const engine::Vec2 size = m_MapData ? engine::Vec2{static_cast<float>(m_MapData->width),
                                                     static_cast<float>(m_MapData->height)}
                                      : engine::Vec2{0, 0};
  AddMessage<engine::Vec2>(Keys::coding_init_camera, size);
  PlayAudio();
}

// ---- cells --------------------------------------------------------------------

bool MapMgr::SubscriptInvalid(const MapRectData& r) const { return r.OutsideGrid(m_GridWidth, m_GridHeight); }

// Returns nothing off the grid or before the grid is built. The pointer leads into the list
// itself, so it must not be kept past InitMapGrid or Clear.
MapGrid* MapMgr::GetMapGrid(int x, int y) {
  if (SubscriptInvalid(x, y) || m_MapGrids.empty()) return nullptr;
  return &m_MapGrids[static_cast<size_t>(x) * static_cast<size_t>(m_GridHeight) + static_cast<size_t>(y)];
}

// A cell off the grid gives None, the same as a free one; callers that must not leave the grid
// have to ask SubscriptInvalid too.
ObstaclesType MapMgr::CheckObstacle(int x, int y) const {
  if (m_MapGrids.empty() || SubscriptInvalid(x, y)) return ObstaclesType::None;
  return m_MapGrids[static_cast<size_t>(x) * static_cast<size_t>(m_GridHeight) + static_cast<size_t>(y)]
      .obstaclesType();
}

void MapMgr::Start() {
  ForEachGrid([](MapGrid& g) { g.Start(); });
}
void MapMgr::Prepare() {
  ForEachGrid([](MapGrid& g) { g.Prepare(); });
}
void MapMgr::Over() {
  ForEachGrid([](MapGrid& g) { g.Over(); });
}
void MapMgr::Restore() {
  ForEachGrid([](MapGrid& g) { g.Restore(); });
  OnGameReady();
}

// The cells pass on Destroy while the list still exists; only then are the list, the sides, the
// map data and the scene root dropped. The id counter restarts, so ids are unique only within one
// level and must not be kept across a Clear.
void MapMgr::Clear() {
  ForEachGrid([](MapGrid& g) { g.Clear(); });
  m_MapGrids.clear();
  m_GridWidth = 0;
  m_GridHeight = 0;
  m_MapData.reset();
  if (auto* root = m_MapSceneObject.get()) engine::Destroy(*root);
  m_MapSceneObject.reset();
  m_ObjectId = 0;
  m_Targets.clear();
}

}  // namespace Client::Game::Map
