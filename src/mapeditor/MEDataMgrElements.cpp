// The elements of the edited map: their creation from the palette, from the
// records of a loaded file, as attached objects and as the cells of a tile;
// their game actors and registration; and their deletion.

#include <algorithm>

#include "base/LogManager.h"
#include "engine/assets/Blueprint.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "mapeditor/MEConfig.h"
#include "mapeditor/MEDataMgr.h"
#include "mapeditor/MapContainer.h"
#include "mapeditor/MapElement.h"
#include "mapeditor/MapView.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/role/Actor.h"
#include "puzzle/role/ActorType.h"
#include "puzzle/role/GroupMgr.h"
#include "puzzle/role/Npc.h"
#include "puzzle/role/NpcMgr.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/PlayerMgr.h"
#include "resource/RBlueprint.h"

namespace Client::MapEditor {

using Game::Role::Actor;
using Game::Role::ActorType;
using Game::Role::GroupMgr;
using Game::Role::Npc;
using Game::Role::NpcMgr;
using Game::Role::Player;
using Game::Role::PlayerMgr;

namespace {

// A null record gives an empty text, so error lines can be put together without a check of their
// own.
std::string RecordText(const MapGridData* g) { return g ? g->ToString() : std::string(); }

bool IsDeckKind(int id) {
  return std::find(MEConfig::ID_DECK_LIST.begin(), MEConfig::ID_DECK_LIST.end(), id) != MEConfig::ID_DECK_LIST.end();
}

const char* ActorTypeName(int type) {
  switch (static_cast<ActorType>(type)) {
    case ActorType::Player: return "Player";
    case ActorType::Npc: return "Npc";
    case ActorType::Normal: return "Normal";
    default: return "None";
  }
}

// Whether `o` lies under `root` (or is it).
bool IsUnder(const engine::SceneObject* o, const engine::SceneObject* root) {
  // Climbs from the object through its parents; a null object is under nothing.
  for (; o; o = o->parentObject())
    if (o == root) return true;
  return false;
}

}  // namespace

// Calls itself in two ways: attached objects come through CreateAttachedElement, and the other
// cells of a tile through LoadMapObject and AddTileNpc. A caller that passes a record keeps it out
// of "objects" unless it is there already; only a record made here is added.
MapElement* MEDataMgr::CreateMapElement(const ActorInfo* info, std::shared_ptr<MapGridData> gridData,
                                        engine::SceneObject* attachedParent) {
  // 1. The record: the given one, or a new one with the creation defaults.
  ElementCreateMode mode = ElementCreateMode::Load;
  if (!gridData) {
    mode = ElementCreateMode::Click;
    gridData = std::make_shared<MapGridData>();
    gridData->direct = 1;
    gridData->objectId = info ? info->id : -1;
    gridData->z = -1;
    if (m_MapData) m_MapData->objects.push_back(gridData);
  }
  // 2. The rules of some kinds.
  if (info) {
    // These rules also overwrite what a loaded record says. The size has to be set before the cell
    // is chosen below, since NewElementCell takes the width and height.
    if (info->id == MEConfig::ID_PRIMARY_PLAYER || info->id == MEConfig::ID_MASHROOM) gridData->z = -3;
    if (info->id == MEConfig::ID_BIRD) gridData->z = -4;
    if (info->id == MEConfig::ID_SNOWMONSTER_RAND_BIG) {
      gridData->width = 3;
      gridData->height = 3;
    }
    if (info->id == MEConfig::ID_TERMINAL_POINT) gridData->target = MEConfig::ID_PRIMARY_PLAYER;
  }
  // A new element stands on the map where the designer sees it.
  if (mode == ElementCreateMode::Click) {
    engine::SceneObject* container = m_MapContainer.get();
    const MapView::Cell cell = MapView::NewElementCell(container ? &container->transform() : nullptr, m_GridWidth,
                                                       m_GridHeight, gridData->width, gridData->height);
    // Only a new element is placed; a loaded, attached or tile record keeps its own position.
    gridData->x = cell.x;
    gridData->y = cell.y;
  }
  // 3. The scene object.
  engine::SceneObject* object = InstantiateMapObject(gridData.get(), info);
  // A null info ends here too, because InstantiateMapObject refuses it, so info can be used
  // without a check from here on.
  if (!object) return nullptr;
  // The actor's start-up below may destroy the object. The reference turns null then, and the
  // check after it keeps a component from being added to a dead object.
  engine::Ref<engine::SceneObject> objectRef(object);
  // 4. The actor.
  std::shared_ptr<Actor> actor = CreateActor(gridData, info);
  if (actor) LoadMapObject(actor, object, info->type);
  if (!objectRef) return nullptr;
  // 5. The element.
  engine::SceneObject* container = m_MapContainer.get();
  MapContainer* settings = container ? container->GetComponent<MapContainer>() : nullptr;
  std::vector<engine::Material*> materials;
  if (settings)
    for (const auto& m : settings->outlineMaterials) materials.push_back(m.get());
  auto& element = object->AddComponent<MapElement>();
  // The actor may be null, as for a kind whose row names no class; such a kind still gets its
  // element.
  element.set_actor(actor);
  element.Init(gridData, info, container ? &container->transform() : nullptr, materials,
               settings ? settings->triggerSprite.get() : nullptr, settings ? settings->routeSprite.get() : nullptr,
               mode);
  // 6. Registered with the editor.
  m_Elements.emplace_back(&element);
  if (info && info->id == MEConfig::ID_PRIMARY_PLAYER) m_PrimaryElements.emplace_back(&element);
  CheckCodeMask();
  // 7. The objects a penguin and a deck builder make in a level.
  if (info && info->id == MEConfig::ID_PENGUIN) {
    // The attached record made next is a copy of this one, but CreateAttachedElement sets its
    // target back to -1. The snow ball and the decks attach nothing themselves, so this goes one
    // level deep.
    gridData->target = MEConfig::ID_SNOW_BALL;
    CreateAttachedElement(MEConfig::ID_SNOW_BALL, *gridData, object);
  } else if (info && info->id == MEConfig::ID_DECK_BUILDER) {
    for (int kind : MEConfig::ID_DECK_LIST) CreateAttachedElement(kind, *gridData, object);
  }
  // 8. An attached element stays hidden under its owner and is never saved.
  if (attachedParent) {
    gridData->friend_ = MEConfig::FRIEND_DELETE_ATTACHED;
    // The list takes an id once, so several penguins still give one entry for the snow ball.
    if (info && (info->id == MEConfig::ID_SNOW_BALL || IsDeckKind(info->id))) AddNpcInitParam(info->id);
    // This parent link is also how DeleteMapElement finds the attached elements when their owner
    // is deleted.
    object->transform().SetParent(&attachedParent->transform(), false);
    object->transform().set_localPosition({0, 0, 0});
    object->transform().set_localScale({0, 0, 0});
    object->SetActive(false);
  }
  return &element;
}

void MEDataMgr::CreateAttachedElement(int kindId, const MapGridData& from, engine::SceneObject* parent) {
  auto record = std::make_shared<MapGridData>();
  // Despite its name, CopyTo fills the object it is called on from its argument. The copy has the
  // owner's position and size, so it passes the same grid check as the owner did.
  record->MapGridData::CopyTo(from);
  record->objectId = kindId;
  // The group is cleared so that the owner's number is not carried over; CreateMapElement then
  // sets the attached mark.
  record->friend_ = -1;
  record->target = -1;
  CreateMapElement(ActorConfig::Singleton().GetAvtarInfo(kindId), record, parent);
}

void MEDataMgr::LoadMapObjects() {
  if (!m_MapData) return;
  // Copies: creating elements may change the lists.
  std::vector<std::shared_ptr<MapGridData>> records(m_MapData->objects.begin(), m_MapData->objects.end());
  records.insert(records.end(), m_MapData->objectExs.begin(), m_MapData->objectExs.end());
  // A record that gets no element, for instance because it lies outside the grid, is logged and
  // remains in the model.
  for (const auto& record : records)
    if (record) CreateMapElement(ActorConfig::Singleton().GetAvtarInfo(record->objectId), record, nullptr);
}

void MEDataMgr::DeleteMapElement(MapElement* element) {
  if (!element) {
    LogManager::LogError("该MapElement = null");
    return;
  }
  const engine::SceneObject* root = &element->sceneObject();
  // The element and the attached elements under it leave the list, and their
  // actors leave the registries and the cells.
  std::vector<std::shared_ptr<Actor>> actors;
  // The search runs while the objects still exist, because it follows their parent links; this is
  // why Delete comes last. The actors are held in a list of shared pointers, so they stay alive
  // until they are unregistered.
  std::erase_if(m_Elements, [&](const engine::Ref<MapElement>& e) {
    MapElement* p = e.get();
    if (!p) return true;
    if (!IsUnder(&p->sceneObject(), root)) return false;
    if (p->actor()) actors.push_back(p->actor());
    return true;
  });
  std::erase_if(m_PrimaryElements, [&](const engine::Ref<MapElement>& e) { return !e || IsUnder(&e->sceneObject(), root); });
  for (const auto& a : actors) UnregisterActor(a);
  element->Delete();
  // Deleting the last primary player masks the coding window again.
  CheckCodeMask();
}

void MEDataMgr::UnregisterActor(const std::shared_ptr<Actor>& actor) {
  // An actor that is neither a player nor an npc passes both casts by and is found in the groups
  // and cells only.
  if (auto player = std::dynamic_pointer_cast<Player>(actor)) PlayerMgr::Singleton().RemoveActor(player);
  if (auto npc = std::dynamic_pointer_cast<Npc>(actor)) NpcMgr::Singleton().RemoveActor(npc);
  GroupMgr::Singleton().Remove(actor.get());
  // Every cell is searched instead of those under the actor's rectangle, so the result does not
  // depend on where the actor stands now. A map of 11 by 13 means 143 cells.
  for (auto& cell : m_MapGrids) cell.RemoveActor(actor.get());
}

void MEDataMgr::RemoveGridData(const MapGridData* gridData) {
  if (!m_MapData || !gridData) return;
  auto& objects = m_MapData->objects;
  // Compares addresses, not contents: two records with equal fields are different elements.
  // Records of attached objects and of a tile's further cells are in neither list, so for them
  // nothing happens.
  auto it = std::find_if(objects.begin(), objects.end(), [&](const auto& g) { return g.get() == gridData; });
  if (it != objects.end()) {
    objects.erase(it);
    return;
  }
  auto& exs = m_MapData->objectExs;
  auto ex = std::find_if(exs.begin(), exs.end(), [&](const auto& g) { return g.get() == gridData; });
  if (ex != exs.end()) exs.erase(ex);
}

// The limits are those of the built cells, not of the model, so InitMapGrid has to run before
// elements are created.
bool MEDataMgr::SubscriptInvalid(const MapRectData& r) const { return r.OutsideGrid(m_GridWidth, m_GridHeight); }

engine::SceneObject* MEDataMgr::InstantiateMapObject(const MapGridData* gridData, const ActorInfo* info) {
  if (!gridData) {
    LogManager::LogError("InstantiateMapObject err! map grid data is null!");
    return nullptr;
  }
  // Checked before anything is instantiated, so a refused record leaves no object behind in the
  // scene.
  if (SubscriptInvalid(*gridData)) {
    LogManager::LogError("InstantiateMapObject err! mapGridData subscript invalid! grid=" + RecordText(gridData));
    return nullptr;
  }
  if (!info) {
    LogManager::LogError("InstantiateMapObject err! ActorInfo is null!");
    return nullptr;
  }
  engine::SceneObject* object = RBlueprint::Instantiate(RBlueprint::Load(info->resLink), nullptr);
  if (!object) {
    LogManager::LogError("InstantiateMapObject err! cellObj is null! gridData=" + RecordText(gridData));
    return nullptr;
  }
  engine::SceneObject* container = m_MapContainer.get();
  MapContainer* settings = container ? container->GetComponent<MapContainer>() : nullptr;
  // The label is optional: without settings or a blueprint the object simply has none. It starts
  // at zero scale and so is not visible yet.
  if (settings && settings->friendIdBlueprint) {
    if (engine::SceneObject* label = engine::Instantiate(settings->friendIdBlueprint.get(), &object->transform())) {
      label->set_name("friendId");
      label->transform().set_localPosition({0, 0, -2});
      label->transform().set_localScale({0, 0, 0});
    }
  }
  return object;
}

std::shared_ptr<Actor> MEDataMgr::CreateActor(const std::shared_ptr<MapGridData>& gridData, const ActorInfo* info) {
  if (!gridData) return nullptr;
  if (SubscriptInvalid(*gridData)) {
    LogManager::LogError("CreateActor err! mapGridData subscript invalid! grid=" + RecordText(gridData.get()));
    return nullptr;
  }
  if (!info) {
    LogManager::LogError("CreateActor err! ActorInfo is null! gridData =" + RecordText(gridData.get()));
    return nullptr;
  }
  // A row that names no class makes no actor, and no log line.
  if (info->className.empty()) return nullptr;
  std::shared_ptr<Actor> actor = Game::Map::MapMgr::NewActor(gridData, *info);
  if (!actor) return nullptr;
  // A running number for this one actor, unlike the record's objectId, which names the kind (10001
  // for a primary player). Kinds that make no actor use up no number.
  actor->set_id(++m_ObjectId);
  return actor;
}

void MEDataMgr::LoadMapObject(const std::shared_ptr<Actor>& actor, engine::SceneObject* object, int type) {
  if (!actor) return;
  LogManager::Log(std::string("LoadMapObject >>>>") + ActorTypeName(type));
  // The row's type chooses the registry, while the helpers check the actor's real class and do
  // nothing when the two do not agree.
  switch (static_cast<ActorType>(type)) {
    case ActorType::Player: AddActorToPlayer(object, actor); break;
    case ActorType::Npc: AddActorToNpc(object, actor); break;
    case ActorType::Normal: AddActorToGrid(actor); break;
    default: break;
  }
  // Reached after the actor's Init and, for a tile, after the actors of its other cells have
  // joined their groups.
  GroupMgr::Singleton().Add(actor);
}

void MEDataMgr::AddActorToPlayer(engine::SceneObject* object, const std::shared_ptr<Actor>& actor) {
  auto player = std::dynamic_pointer_cast<Player>(actor);
  if (!player || SubscriptInvalid(actor->mapRectData())) return;
  // The view and the registration come before Init, so the start-up code finds the player with its
  // object and in the registry.
  player->AttachView(object);
  PlayerMgr::Singleton().AddActor(player);
  player->Init();
}

void MEDataMgr::AddActorToNpc(engine::SceneObject* object, const std::shared_ptr<Actor>& actor) {
  auto npc = std::dynamic_pointer_cast<Npc>(actor);
  if (!npc || SubscriptInvalid(actor->mapRectData())) return;
  npc->set_sceneObject(object);
  NpcMgr::Singleton().AddActor(npc);
  // The tile is split before Init, so the npc starts up with a rectangle of one cell instead of
  // the whole area.
  if (npc->actorInfo() && npc->actorInfo()->isTile) AddTileNpc(npc);
  npc->Init();
}

void MEDataMgr::AddActorToGrid(const std::shared_ptr<Actor>& actor) {
  const MapRectData& r = actor->mapRectData();
  if (SubscriptInvalid(r)) return;
  // The same actor goes into each cell it covers: at (2, 3) with width 2 and height 1 these are
  // (2, 3) and (3, 3). Removal must therefore reach all of them.
  for (int x = r.x; x < r.x + r.width; ++x)
    for (int y = r.y; y < r.y + r.height; ++y)
      if (MapGrid* cell = GetMapGrid(x, y)) cell->AddActor(actor);
  actor->Init();
}

// Splits a tile into elements of one cell each. A tile of 3 by 2 at (4, 5) keeps this npc on (4,
// 5) and gets 3 * 2 - 1 = 5 further elements.
void MEDataMgr::AddTileNpc(const std::shared_ptr<Npc>& npc) {
  if (!npc || !npc->mapGridData()) return;
  // Copied because the npc's own rectangle shrinks to one cell below, while the loops still need
  // the full area.
  const MapRectData tile = npc->mapRectData().Copy();
  // The actor stands on the tile's first cell with a one-cell copy of the
  // record: the model's record keeps the tile's whole area for the next save.
  auto first = std::make_shared<MapGridData>();
  first->MapGridData::CopyTo(*npc->mapGridData());
  first->width = 1;
  first->height = 1;
  // Only the actor changes to the small record. CreateMapElement still holds the original and
  // gives that one to the element.
  npc->set_mapGridData(first);
  npc->mapRectData().width = 1;
  npc->mapRectData().height = 1;
  npc->Restore();
  if (engine::SceneObject* object = npc->sceneObject())
    if (auto* sprite = object->GetComponent<engine::SpriteRenderer>()) sprite->set_size({1, 1});

  for (int x = tile.x; x < tile.x + tile.width; ++x) {
    for (int y = tile.y; y < tile.y + tile.height; ++y) {
      if (x == tile.x && y == tile.y) continue;
      auto cell = std::make_shared<MapGridData>();
      // The copy takes over the width and height of 1. When the new element's npc comes through
      // here, its loops meet only the first cell and create nothing, which ends the recursion.
      cell->MapGridData::CopyTo(*first);
      cell->x = x;
      cell->y = y;
      cell->z = 0;
      // Passing a record keeps it out of the model's lists, so the tile stays a single record
      // there.
      CreateMapElement(npc->actorInfo(), cell, nullptr);
    }
  }
}

}  // namespace Client::MapEditor
