#pragma once
// The map editor's one model holder: the map being edited, its cells, the
// placed elements, the palette of actor kinds by category and the file path.
// It builds the scene for a new or a loaded map on the game's own objects
// (background, actors, registries) and hands the map's palette and starting
// program to the embedded coding window over the bus.
//
// Its operations live in three files: the model and the map building
// (MEDataMgr.cpp), map files (MEDataMgrFiles.cpp) and the elements with their
// actors (MEDataMgrElements.cpp).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/ActorConfig.h"
#include "core/utils/TSingleton.h"
#include "engine/base/Object.h"
#include "engine/scene/SceneObject.h"
#include "mapeditor/FileData.h"
#include "puzzle/map/MapData.h"
#include "puzzle/map/MapGrid.h"

namespace Client {
class UICodingWindow;
}

namespace Client::Game::Role {
class Actor;
class Npc;
}  // namespace Client::Game::Role

namespace Client::MapEditor {

class MapElement;
class MECameraControl;
enum class ElementCreateMode;

using ActorInfo = ActorConfig::ActorInfo;
using Game::Map::CmdSerializeDataList;
using Game::Map::MapData;
using Game::Map::MapGrid;
using Game::Map::MapGridData;
using Game::Map::MapGridDataEx;
using Game::Map::MapRectData;

enum class FileCreateModeEnum { Create = 0, Load = 1 };

class MEDataMgr : public TSingleton<MEDataMgr> {
 public:
  // ---- reads
  FileCreateModeEnum FileCreateMode() const { return m_FileCreateMode; }
  const std::string& FilePath() const { return m_FilePath; }
  const std::shared_ptr<MapData>& mapData() const { return m_MapData; }
  // Whether a map is built in the scene (a new one or one read from a file).
  bool mapBuilt() const { return m_MapBuilt; }
  // Cell [x, y] is at x * height + y.
  const std::vector<MapGrid>& mapGrids() const { return m_MapGrids; }
  int gridWidth() const { return m_GridWidth; }
  int gridHeight() const { return m_GridHeight; }
  MapGrid* GetMapGrid(int x, int y);
  // The placed elements in creation order (destroyed ones are skipped).
  std::vector<MapElement*> elements() const;
  int objectId() const { return m_ObjectId; }
  int PixelScale() const { return m_PixelScale; }
  engine::SceneObject* mapContainer() const { return m_MapContainer.get(); }
  MECameraControl* cameraControl() const;

  // ---- start-up and map building
  void InitActorInfoDict();
  void InitMapData();
  void Init();
  // Builds the scene of a new map from the model.
  void InitMap();
  // Reads the file and, when it reads, replaces the scene's map by it (the current
  // map stays when the read fails). Answers whether the map was read.
  bool LoadMap(const std::string& filePath);
  void ClearMap();
  void InitComdingUI(bool isSave);
  // Posts whether the coding window is masked: while no element of the primary player's kind is placed.
  void CheckCodeMask();

  // ---- palette, variables and parameter lists
  void AddCmdInitParam(int type, int cmdId);
  void RemoveCmdInitParam(int type, int cmdId);
  bool IsContainCmdInitParm(int type, int cmdId) const;
  bool AddCmdVar(const std::string& varname);
  bool RemoveCmdVar(const std::string& varname);
  bool IsContainCmdVar(const std::string& varname) const;
  std::vector<std::string> GetVarList();
  void CheckVarList();
  void AddNpcInitParam(int npcId);
  void RemoveNpcInitParam(int npcId);
  bool IsContainNpcInitParm(int npcId) const;
  void AddPlayerInitParam(int playerId);
  void RemovePlayerInitParam(int playerId);
  bool IsContainPlayerInitParm(int playerId) const;

  // ---- queries for the panels
  // The kinds of a category; null for a category that does not exist.
  const std::vector<const ActorInfo*>* GetActorInfoList(int resType) const;
  std::vector<const ActorInfo*> CurTargets(int exceptId) const;
  std::vector<const ActorInfo*> CurrentNpcs() const;
  std::vector<const ActorInfo*> GetDeckInfoList() const;
  static bool IsTrigger(int id) { return id >= 30001 && id <= 39999; }
  static bool IsDeckRoute(int id);
  static bool IsDeckBuilder(int id);
  static bool IsGuideRoute(int id);
  // Whether the camera must keep still: no map container, or an element is held.
  bool IsMouseDrag() const;

  // ---- map files
  bool File_SaveAs(const std::string& filePath);
  void File_Save();
  bool File_Import(const std::string& filePath);
  bool CheckTerminalPoint();
  void OptimizeMapData();
  // Reads and parses a map file into a new model; none (logged) when it cannot.
  std::shared_ptr<MapData> LoadMapData(const std::string& filePath);
  // "_MapEditor/OutPut/" under the application's writable data folder.
  static std::string OutputFolder();
  std::vector<std::string> GetFileList() const;
  std::vector<FileData> GetFileDataList() const;
  bool IsContainFile(const std::string& fileName) const;

  // ---- elements
  // Creates one element: from the palette (no record), for a loaded record, or
  // as an attached element under attachedParent. Null when none could be made.
  MapElement* CreateMapElement(const ActorInfo* info, std::shared_ptr<MapGridData> gridData,
                               engine::SceneObject* attachedParent);
  void LoadMapObjects();
  void DeleteMapElement(MapElement* element);
  // Takes the record out of "objects", else out of "objectExs".
  void RemoveGridData(const MapGridData* gridData);
  engine::SceneObject* InstantiateMapObject(const MapGridData* gridData, const ActorInfo* info);
  std::shared_ptr<Game::Role::Actor> CreateActor(const std::shared_ptr<MapGridData>& gridData,
                                                 const ActorInfo* info);
  void LoadMapObject(const std::shared_ptr<Game::Role::Actor>& actor, engine::SceneObject* object, int type);
  void AddActorToPlayer(engine::SceneObject* object, const std::shared_ptr<Game::Role::Actor>& actor);
  void AddActorToNpc(engine::SceneObject* object, const std::shared_ptr<Game::Role::Actor>& actor);
  void AddActorToGrid(const std::shared_ptr<Game::Role::Actor>& actor);
  void AddTileNpc(const std::shared_ptr<Game::Role::Npc>& npc);
  bool SubscriptInvalid(const MapRectData& rect) const;

  // The embedded coding window, or null when the scene has none.
  UICodingWindow* codingWindow() const;

 private:
  friend class TSingleton<MEDataMgr>;
  MEDataMgr();

  void LoadMapBg();
  void InitMapGrid();
  void InitCameraControl();
  void TakePixelScale();
  void FixCmdTypeError(int cmdId);
  // The first palette entry of the category, or null.
  std::shared_ptr<Game::Map::TypeBaseData> FindEntry(int type) const;
  void CreateAttachedElement(int kindId, const MapGridData& from, engine::SceneObject* parent);
  // Takes the element's actor out of the registries and the cells.
  void UnregisterActor(const std::shared_ptr<Game::Role::Actor>& actor);

  FileCreateModeEnum m_FileCreateMode = FileCreateModeEnum::Create;
  bool m_MapBuilt = false;
  int m_ObjectId = 0;
  std::vector<engine::Ref<MapElement>> m_Elements;
  // The elements of the primary player's kind, of m_Elements.
  std::vector<engine::Ref<MapElement>> m_PrimaryElements;
  std::string m_FilePath;
  std::shared_ptr<MapData> m_MapData;
  std::vector<MapGrid> m_MapGrids;
  int m_GridWidth = 0;
  int m_GridHeight = 0;
  std::map<int, std::vector<const ActorInfo*>> m_ActorInfoDict;
  engine::Ref<engine::SceneObject> m_MapContainer;
  engine::Ref<MECameraControl> m_CameraControl;
  int m_PixelScale = 100;
};

}  // namespace Client::MapEditor
