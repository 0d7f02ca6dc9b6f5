/*
 * Holds the map being edited and builds its scene, either from default values or from a file that
 * was read. Init fills the palette and a default model, which InitMap turns into a background,
 * cells and a camera control; LoadMap clears the old scene first and also creates the elements of
 * the loaded records. ClearMap drops the model, so a build after it needs a model set again. The
 * model object is shared with MapMgr, and the palette, variable and parameter methods edit that
 * same object in place. InitComdingUI posts the palette and the starting program over the bus.
 */
#include "mapeditor/MEDataMgr.h"

#include <algorithm>

#include "base/LogManager.h"
#include "core/messaging/BusKeys.h"
#include "editor/UICodingWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "mapeditor/MECameraControl.h"
#include "mapeditor/MEConfig.h"
#include "mapeditor/MEMsgKey.h"
#include "mapeditor/MEProgram.h"
#include "mapeditor/MEUtil.h"
#include "mapeditor/MEWindowHelper.h"
#include "mapeditor/MapContainer.h"
#include "mapeditor/MapElement.h"
#include "mapeditor/MapView.h"
#include "mapeditor/ResType.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/map/MapWriter.h"
#include "puzzle/role/GroupMgr.h"
#include "puzzle/role/NpcMgr.h"
#include "puzzle/role/PlayerMgr.h"
#include "resource/RBlueprint.h"

namespace Client::MapEditor {

namespace Keys = Messaging::Bus::Keys;
using Game::Map::CmdTypeInitData;
using Game::Map::CmdVariateInitData;
using Game::Map::MapMgr;
using Game::Map::MapWriter;
using Game::Map::TypeBaseData;
using Game::Map::TypeBaseDataList;
using Game::Role::GroupMgr;
using Game::Role::NpcMgr;
using Game::Role::PlayerMgr;

namespace {

// An entry of this type holds variable names as strings (CmdVariateInitData), not command ids, so
// code that handles ids must not treat it as an id list.
constexpr int kVariableType = 3;
// FixCmdTypeError passes over entries of this type, so an id listed here goes only when it is
// removed under this type by name.
constexpr int kFunctionType = 6;

template <class List, class V>
bool Contains(const List& list, const V& v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace

// The empty model makes mapData() non-null from the start; after ClearMap it is null until a model
// is set again.
MEDataMgr::MEDataMgr() : m_MapData(std::make_shared<MapData>()) { TakePixelScale(); }

// Without a Canvas object or its scaler the earlier value stays, which is 100 at first. Init runs
// this again, so a canvas that appears after construction still counts.
void MEDataMgr::TakePixelScale() {
  engine::SceneObject* canvas = engine::SceneObject::Find("Canvas");
  if (!canvas) return;
  if (auto* scaler = canvas->GetComponent<engine::CanvasScaler>())
    m_PixelScale = static_cast<int>(scaler->referencePixelsPerUnit());
}

MapGrid* MEDataMgr::GetMapGrid(int x, int y) {
  if (x < 0 || y < 0 || x >= m_GridWidth || y >= m_GridHeight || m_MapGrids.empty()) return nullptr;
  // With a height of 13, cell (2, 5) is at 2 * 13 + 5 = 31. The pointer leads into the vector, so
  // it must not be kept across InitMapGrid or ClearMap.
  return &m_MapGrids[static_cast<size_t>(x) * static_cast<size_t>(m_GridHeight) + static_cast<size_t>(y)];
}

std::vector<MapElement*> MEDataMgr::elements() const {
  // A snapshot of raw pointers: the list may change while a caller walks the result, but a pointer
  // is good only as long as its element lives.
  std::vector<MapElement*> out;
  for (const auto& e : m_Elements)
    if (MapElement* p = e.get()) out.push_back(p);
  return out;
}

MECameraControl* MEDataMgr::cameraControl() const { return m_CameraControl.get(); }

// ---- start-up and map building ---------------------------------------------------

void MEDataMgr::InitActorInfoDict() {
  m_ActorInfoDict.clear();
  // Each category gets its list even when no row falls into it, so GetActorInfoList answers an
  // empty list for it and null only for an unknown category.
  for (int t = kFirstResType; t <= kLastResType; ++t) m_ActorInfoDict[t];
  std::vector<const ActorInfo*> rows;
  for (const auto& row : ActorConfig::Singleton().Table().rows()) rows.push_back(row.get());
  // Sorting before the rows are dealt out leaves each category in ascending id order. The lists
  // point at the rows of the actor table and own nothing.
  std::stable_sort(rows.begin(), rows.end(), [](const ActorInfo* a, const ActorInfo* b) { return a->id < b->id; });
  for (const ActorInfo* row : rows)
    if (auto type = ResTypeOf(row->id)) m_ActorInfoDict[static_cast<int>(*type)].push_back(row);
}

void MEDataMgr::InitMapData() {
  // An existing model is kept and only the fields below are set, so its lists stay as they are;
  // after ClearMap there is none and a new one is made.
  if (!m_MapData) m_MapData = std::make_shared<MapData>();
  m_MapData->mapId = 1;
  m_MapData->version = 1;
  m_MapData->backgroud = 51000;
  m_MapData->audio = 10001;
  m_MapData->height = 13;
  m_MapData->width = 11;
  // MapMgr gets the same shared object, not a copy, so later edits show on both sides. Replacing
  // m_MapData calls for this step again, as LoadMap does.
  MapMgr::Singleton().set_mapData(m_MapData);
}

void MEDataMgr::Init() {
  TakePixelScale();
  InitActorInfoDict();
  InitMapData();
}

void MEDataMgr::InitMap() {
  m_FileCreateMode = FileCreateModeEnum::Create;
  // The background step also finds the map container, which InitCameraControl places later, so it
  // has to come first.
  LoadMapBg();
  InitMapGrid();
  InitCameraControl();
  InitComdingUI(false);
  m_MapBuilt = true;
}

bool MEDataMgr::LoadMap(const std::string& filePath) {
  // The file is read before anything is cleared: a file that does not read
  // leaves the current map, its path and its label as they are.
  std::shared_ptr<MapData> loaded = LoadMapData(filePath);
  if (!loaded) return false;
  m_FileCreateMode = FileCreateModeEnum::Load;
  // ClearMap resets m_MapData, so the loaded model waits in a local and is put in place only
  // afterwards.
  ClearMap();
  m_MapData = std::move(loaded);
  MapMgr::Singleton().set_mapData(m_MapData);
  LoadMapBg();
  InitMapGrid();
  // Elements need the cells of InitMapGrid: a record is checked against the grid size before its
  // object is made, and actors of the Normal type are entered in the cells they cover.
  LoadMapObjects();
  InitCameraControl();
  InitComdingUI(false);
  m_MapBuilt = true;
  return true;
}

void MEDataMgr::ClearMap() {
  PlayerMgr::Singleton().Clear();
  NpcMgr::Singleton().Clear();
  // The groups name the same actors; they go with them.
  GroupMgr::Singleton().Clear();

  m_MapBuilt = false;
  // The count restarts, so the first actor of the next map gets id 1.
  m_ObjectId = 0;
  m_Elements.clear();
  m_PrimaryElements.clear();
  m_FilePath.clear();
  m_MapData.reset();

  for (auto& cell : m_MapGrids) cell.Clear();
  m_MapGrids.clear();
  m_GridWidth = 0;
  m_GridHeight = 0;

  // Only the children are destroyed. The container itself belongs to the scene, and LoadMapBg
  // looks it up again by name for the next map.
  if (engine::SceneObject* container = m_MapContainer.get()) {
    for (const auto& child : container->children())
      if (child) engine::Destroy(*child);
  }
  m_MapContainer.reset();

  // The control sits on the main camera, which outlives the map. InitCameraControl adds a new one
  // each time, so without this removal the camera would carry several.
  if (MECameraControl* control = m_CameraControl.get()) control->sceneObject().RemoveComponent(*control);
  m_CameraControl.reset();

  MapMgr::Singleton().set_mapData(nullptr);
  if (UICodingWindow* window = codingWindow()) window->Clear();
}

void MEDataMgr::LoadMapBg() {
  // Looked up before the model is checked, so the container is known even when there is no
  // background to make.
  m_MapContainer = engine::Ref<engine::SceneObject>(engine::SceneObject::Find("MapContainer"));
  if (!m_MapData) return;
  const ActorInfo* info = ActorConfig::Singleton().Table().Find(m_MapData->backgroud);
  if (!info) {
    LogManager::LogError("background info is null. id=" + std::to_string(m_MapData->backgroud));
    return;
  }
  engine::Blueprint* blueprint = RBlueprint::Load(info->resLink);
  if (!blueprint) {
    LogManager::LogError("background template is not found! path=" + info->resLink);
    return;
  }
  engine::SceneObject* container = m_MapContainer.get();
  engine::SceneObject* bg = RBlueprint::Instantiate(blueprint, container ? &container->transform() : nullptr);
  if (!bg) return;
  if (auto* sprite = bg->GetComponent<engine::SpriteRenderer>()) {
    const float w = static_cast<float>(m_MapData->width);
    const float h = static_cast<float>(m_MapData->height);
    sprite->set_drawMode(engine::SpriteDrawMode::Tiled);
    sprite->set_size({w, h});
    // The position is half the size: a map of 11 by 13 gives (5.5, 6.5), which puts the lower left
    // corner of a centred sprite at the parent's origin.
    bg->transform().set_localPosition({w * 0.5f, h * 0.5f, 0.0f});
  }
}

void MEDataMgr::InitMapGrid() {
  // The size is zeroed before any early return, so with no model or a refused size GetMapGrid
  // answers null for every cell.
  m_MapGrids.clear();
  m_GridWidth = 0;
  m_GridHeight = 0;
  if (!m_MapData) return;
  const int w = m_MapData->width;
  const int h = m_MapData->height;
  // A map file may name any size; cells are made only for a size the game can play.
  if (w < 0 || h < 0 || w > MapMgr::MAX_MAP_SIDE || h > MapMgr::MAX_MAP_SIDE) {
    LogManager::LogError("InitMapGrid err! the map size " + std::to_string(w) + "x" + std::to_string(h) +
                         " is outside 0.." + std::to_string(MapMgr::MAX_MAP_SIDE) + "; the map has no cells");
    return;
  }
  m_GridWidth = w;
  m_GridHeight = h;
  m_MapGrids.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
  // x is the outer loop because GetMapGrid computes its index column by column; swapping the loops
  // would return wrong cells on maps that are not square.
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) m_MapGrids.emplace_back(x, y);
}

void MEDataMgr::InitCameraControl() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    LogManager::LogError("InitCameraControl err! no main camera");
    return;
  }
  // ClearMap must have removed the control of the previous map, since nothing here looks for an
  // existing one.
  auto& control = camera->sceneObject().AddComponent<MECameraControl>();
  m_CameraControl = engine::Ref<MECameraControl>(&control);
  const engine::Vec2 size = m_MapData ? engine::Vec2{static_cast<float>(m_MapData->width),
                                                     static_cast<float>(m_MapData->height)}
                                      : engine::Vec2{0, 0};
  control.InitCamera(size);
  // The map starts at the lower left of the part of the screen left to it.
  if (engine::SceneObject* container = m_MapContainer.get()) MapView::PlaceContainer(container->transform());
}

void MEDataMgr::InitComdingUI(bool isSave) {
  if (!m_MapData) return;
  // Drops an empty variable entry, which GetVarList may have left behind, before the map is logged
  // and its palette is posted.
  CheckVarList();
  LogManager::Log("ExportJson >>>" + MapWriter::Format(*m_MapData));
  AddMessage<int>(Keys::coding_init_game, 0);
  // The message carries a clone of the palette rather than the model's own list, which the editor
  // goes on changing.
  AddMessage<TypeBaseDataList>(Keys::coding_initcreatecmd, MEUtil::Clone(m_MapData->commands));
  if (isSave) {
    // On a save the window's current program replaces the stored one first; otherwise the message
    // below would hand the window the older program. With no window the stored program stays.
    if (UICodingWindow* window = codingWindow()) m_MapData->commandInit = MEProgram::FromWindow(window->Serialize());
  }
  AddMessage<CmdSerializeDataList>(Keys::coding_initcmd, MEProgram::ForWindow(m_MapData->commandInit));
  CheckCodeMask();
}

void MEDataMgr::CheckCodeMask() {
  // Only the primary players' elements are visited, so that the check after
  // every creation keeps the loading of a big map linear.
  std::erase_if(m_PrimaryElements, [](const engine::Ref<MapElement>& e) { return !e; });
  AddMessage<bool>(MEMsgKey::ME_SHOW_CODEMASK, m_PrimaryElements.empty());
}

UICodingWindow* MEDataMgr::codingWindow() const {
  MEWindowHelper* helper = MEWindowHelper::Instance();
  return helper ? helper->window() : nullptr;
}

// ---- palette, variables and parameter lists ---------------------------------------

std::shared_ptr<TypeBaseData> MEDataMgr::FindEntry(int type) const {
  if (!m_MapData) return nullptr;
  // The first match wins and null entries are skipped. A non-null answer also proves that a model
  // exists, and RemoveCmdVar and CheckVarList rely on that when they use m_MapData.
  for (const auto& entry : m_MapData->commands)
    if (entry && entry->type == type) return entry;
  return nullptr;
}

void MEDataMgr::AddCmdInitParam(int type, int cmdId) {
  if (!m_MapData) return;
  std::shared_ptr<TypeBaseData> entry = FindEntry(type);
  if (!entry) {
    entry = std::make_shared<CmdTypeInitData>(type);
    m_MapData->commands.push_back(entry);
  }
  // The entry found may be of another class, such as one that holds variable names; an id cannot
  // go into it, so that is logged and the model stays unchanged.
  auto list = std::dynamic_pointer_cast<CmdTypeInitData>(entry);
  if (!list) {
    LogManager::LogError("AddCmdInitParam: the entry of type " + std::to_string(type) + " lists no commands");
    return;
  }
  if (!Contains(list->cmdList, cmdId)) list->cmdList.push_back(cmdId);
}

void MEDataMgr::RemoveCmdInitParam(int type, int cmdId) {
  // Removal reaches beyond the given type. If types 1 and 2 both list only command 7, removing it
  // from type 1 drops that entry, and FixCmdTypeError then drops the entry of type 2 as well.
  if (!m_MapData) return;
  if (auto list = std::dynamic_pointer_cast<CmdTypeInitData>(FindEntry(type))) {
    auto it = std::find(list->cmdList.begin(), list->cmdList.end(), cmdId);
    if (it != list->cmdList.end()) {
      list->cmdList.erase(it);
      if (list->cmdList.empty()) std::erase(m_MapData->commands, std::static_pointer_cast<TypeBaseData>(list));
    }
  }
  FixCmdTypeError(cmdId);
}

void MEDataMgr::FixCmdTypeError(int cmdId) {
  // The model is not checked here; the caller has to make sure that there is one.
  auto& commands = m_MapData->commands;
  // Walking from the end lets an entry be erased without shifting those still to be visited.
  for (size_t i = commands.size(); i-- > 0;) {
    const auto& entry = commands[i];
    if (!entry || entry->type == kVariableType || entry->type == kFunctionType) continue;
    auto list = std::dynamic_pointer_cast<CmdTypeInitData>(entry);
    if (!list) continue;
    auto it = std::find(list->cmdList.begin(), list->cmdList.end(), cmdId);
    if (it == list->cmdList.end()) continue;
    list->cmdList.erase(it);
    // The reference to the entry is stale after this erase, while list still keeps the object
    // alive until the end of the turn.
    if (list->cmdList.empty()) commands.erase(commands.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool MEDataMgr::IsContainCmdInitParm(int type, int cmdId) const {
  auto list = std::dynamic_pointer_cast<CmdTypeInitData>(FindEntry(type));
  return list && Contains(list->cmdList, cmdId);
}

bool MEDataMgr::AddCmdVar(const std::string& varname) {
  if (!m_MapData) return false;
  std::shared_ptr<TypeBaseData> entry = FindEntry(kVariableType);
  if (!entry) {
    entry = std::make_shared<CmdVariateInitData>(kVariableType);
    m_MapData->commands.push_back(entry);
  }
  auto vars = std::dynamic_pointer_cast<CmdVariateInitData>(entry);
  // False tells the caller that nothing was added, be it for a name already listed or an entry
  // that holds no names.
  if (!vars || Contains(vars->cmdList, varname)) return false;
  vars->cmdList.push_back(varname);
  return true;
}

bool MEDataMgr::RemoveCmdVar(const std::string& varname) {
  auto vars = std::dynamic_pointer_cast<CmdVariateInitData>(FindEntry(kVariableType));
  if (!vars) return false;
  auto it = std::find(vars->cmdList.begin(), vars->cmdList.end(), varname);
  if (it == vars->cmdList.end()) return false;
  vars->cmdList.erase(it);
  // The last name takes its entry with it, so the palette keeps no empty variable list. The
  // comparison is by pointer, so other entries are not touched.
  if (vars->cmdList.empty()) std::erase(m_MapData->commands, std::static_pointer_cast<TypeBaseData>(vars));
  return true;
}

bool MEDataMgr::IsContainCmdVar(const std::string& varname) const {
  auto vars = std::dynamic_pointer_cast<CmdVariateInitData>(FindEntry(kVariableType));
  return vars && Contains(vars->cmdList, varname);
}

std::vector<std::string> MEDataMgr::GetVarList() {
  if (!m_MapData) return {};
  std::shared_ptr<TypeBaseData> entry = FindEntry(kVariableType);
  // This read can change the model: with no variable entry yet, it adds an empty one. CheckVarList
  // takes it out again if no name was added.
  if (!entry) {
    entry = std::make_shared<CmdVariateInitData>(kVariableType);
    m_MapData->commands.push_back(entry);
  }
  auto vars = std::dynamic_pointer_cast<CmdVariateInitData>(entry);
  return vars ? vars->cmdList : std::vector<std::string>{};
}

void MEDataMgr::CheckVarList() {
  auto vars = std::dynamic_pointer_cast<CmdVariateInitData>(FindEntry(kVariableType));
  if (vars && vars->cmdList.empty()) std::erase(m_MapData->commands, std::static_pointer_cast<TypeBaseData>(vars));
}

void MEDataMgr::AddNpcInitParam(int npcId) {
  // The parameter lists hold an id once. Repeated calls change nothing, so several elements of a
  // kind can ask for the same id, but a single removal then takes it out for all of them.
  if (m_MapData && !Contains(m_MapData->paramNpcInit, npcId)) m_MapData->paramNpcInit.push_back(npcId);
}
void MEDataMgr::RemoveNpcInitParam(int npcId) {
  if (m_MapData) std::erase(m_MapData->paramNpcInit, npcId);
}
bool MEDataMgr::IsContainNpcInitParm(int npcId) const {
  return m_MapData && Contains(m_MapData->paramNpcInit, npcId);
}
void MEDataMgr::AddPlayerInitParam(int playerId) {
  if (m_MapData && !Contains(m_MapData->paramPlayerInit, playerId)) m_MapData->paramPlayerInit.push_back(playerId);
}
void MEDataMgr::RemovePlayerInitParam(int playerId) {
  if (m_MapData) std::erase(m_MapData->paramPlayerInit, playerId);
}
bool MEDataMgr::IsContainPlayerInitParm(int playerId) const {
  return m_MapData && Contains(m_MapData->paramPlayerInit, playerId);
}

// ---- queries ------------------------------------------------------------------------

const std::vector<const ActorInfo*>* MEDataMgr::GetActorInfoList(int resType) const {
  // The pointer leads into the dictionary and is good until InitActorInfoDict fills it again.
  auto it = m_ActorInfoDict.find(resType);
  return it == m_ActorInfoDict.end() ? nullptr : &it->second;
}

std::vector<const ActorInfo*> MEDataMgr::CurTargets(int exceptId) const {
  std::vector<const ActorInfo*> out;
  // The parameter is taken by value, so sorting by actor id leaves the registry's own order alone.
  auto collect = [&](auto actors) {
    std::stable_sort(actors.begin(), actors.end(), [](const auto& a, const auto& b) { return a->id() < b->id(); });
    // exceptId is a kind's id, so all actors of that kind are left out. A kind placed twice
    // appears twice.
    for (const auto& a : actors)
      if (a->actorInfo() && a->actorInfo()->id != exceptId) out.push_back(a->actorInfo());
  };
  collect(PlayerMgr::Singleton().actors());
  collect(NpcMgr::Singleton().actors());
  // The stable sort keeps players before npcs, and lower actor ids before higher ones, among
  // entries of the same kind.
  std::stable_sort(out.begin(), out.end(), [](const ActorInfo* a, const ActorInfo* b) { return a->id < b->id; });
  return out;
}

std::vector<const ActorInfo*> MEDataMgr::CurrentNpcs() const {
  std::vector<const ActorInfo*> out;
  for (const auto& npc : NpcMgr::Singleton().actors()) {
    const ActorInfo* info = npc->actorInfo();
    if (!info) continue;
    LogManager::Log("NPC ID = " + std::to_string(info->id));
    // Both ends belong to the range: a penguin (21401) is listed, a terminal point (30003) is not,
    // although it may stand in the same registry.
    if (info->id >= 20001 && info->id <= 29999) out.push_back(info);
  }
  return out;
}

std::vector<const ActorInfo*> MEDataMgr::GetDeckInfoList() const {
  std::vector<const ActorInfo*> out;
  // The result follows the order of ID_DECK_LIST and is shorter than it when the table lacks a
  // kind.
  for (int id : MEConfig::ID_DECK_LIST)
    if (const ActorInfo* info = ActorConfig::Singleton().Table().Find(id)) out.push_back(info);
  return out;
}

bool MEDataMgr::IsDeckRoute(int id) { return id == MEConfig::ID_DECK_ROUTE; }
bool MEDataMgr::IsDeckBuilder(int id) { return id == MEConfig::ID_DECK_BUILDER; }
bool MEDataMgr::IsGuideRoute(int id) { return id == MEConfig::ID_GUIDE_ROUTE; }

bool MEDataMgr::IsMouseDrag() const {
  engine::SceneObject* container = m_MapContainer.get();
  if (!container) return true;
  auto* component = container->GetComponent<MapContainer>();
  // A container without the component also answers true, so the camera stays still until the scene
  // is fully set up.
  return !component || component->IsMouseDrag();
}

}  // namespace Client::MapEditor
