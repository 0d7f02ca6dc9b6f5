/*
 * Carries the map's requests to single actors and to the shared NPC, player and group registries,
 * keeping no state of its own. NewActor turns a map record into an actor with its place, facing,
 * obstacle flag and table entry; Place then passes it to the map by type and enters it in the
 * groups. PlaceNpc and PlacePlayer tie an actor to its scene object, register it and call Init.
 * Later phases arrive through Tell for one actor or TellAll for the registered ones, NPCs before
 * players.
 */
#include "puzzle/role/RoleMapActors.h"

#include <memory>

#include "engine/base/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/role/Actor.h"
#include "puzzle/role/ActorType.h"
#include "puzzle/role/GroupMgr.h"
#include "puzzle/role/NpcMgr.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/PlayerMgr.h"

namespace Client::Game::Role {

using Map::ActorPhase;
using Map::MapMgr;

int RoleMapActors::IdOf(const Actor& actor) const { return actor.id(); }

Map::ObstaclesType RoleMapActors::ObstaclesOf(const Actor& actor) const { return actor.obstaclesType(); }

Map::ObstaclesType RoleMapActors::ObstaclesOf(const Npc& npc) const { return npc.obstaclesType(); }

const Map::MapRectData& RoleMapActors::RectOf(const Actor& actor) const { return actor.mapRectData(); }

void RoleMapActors::SetId(Actor& actor, int id) const { actor.set_id(id); }

void RoleMapActors::Tell(Actor& actor, ActorPhase phase) const {
  switch (phase) {
    case ActorPhase::Init: actor.Init(); break;
    case ActorPhase::Start: actor.Start(); break;
    case ActorPhase::Prepare: actor.Prepare(); break;
    case ActorPhase::Over: actor.Over(); break;
    case ActorPhase::Restore: actor.Restore(); break;
    case ActorPhase::Destroy: actor.Destroy(); break;
  }
}

void RoleMapActors::Deliver(Actor& actor, const std::string& key, const std::any& message) const {
  actor.OnReceiveMessage(key, message);
}

// The flags of both registries are joined, so a cell shared by an NPC and a player reports both.
Map::ObstaclesType RoleMapActors::CheckObstacle(int x, int y) const {
  return NpcMgr::Singleton().CheckObstacle(x, y) | PlayerMgr::Singleton().CheckObstacle(x, y);
}

// Adds to out without clearing it, NPCs before players.
void RoleMapActors::AppendActorsAt(int x, int y, std::vector<ActorPtr>& out) const {
  for (const auto& npc : NpcMgr::Singleton().actors())
    if (npc->mapRectData().ContainPoint(x, y)) out.push_back(npc);
  for (const auto& player : PlayerMgr::Singleton().actors())
    if (player->mapRectData().ContainPoint(x, y)) out.push_back(player);
}

void RoleMapActors::TellAll(ActorPhase phase) const {
  auto& npcs = NpcMgr::Singleton();
  auto& players = PlayerMgr::Singleton();
  switch (phase) {
    // Nothing to pass on: PlaceNpc and PlacePlayer call Init on each actor as it is placed.
    case ActorPhase::Init: break;
    case ActorPhase::Start:
      npcs.Start();
      players.Start();
      break;
    case ActorPhase::Prepare:
      npcs.Prepare();
      players.Prepare();
      break;
    case ActorPhase::Over:
      npcs.Over();
      players.Over();
      break;
    case ActorPhase::Restore:
      npcs.Restore();
      players.Restore();
      break;
    case ActorPhase::Destroy:
      npcs.Clear();
      players.Clear();
      break;
  }
}

void RoleMapActors::ClearGroups() const { GroupMgr::Singleton().Clear(); }

Map::IMapActors::ActorPtr RoleMapActors::NewActor(const std::shared_ptr<Map::MapGridData>& record,
                                                  const ActorConfig::ActorInfo& info) const {
  std::shared_ptr<Actor> actor = engine::TypeRegistry::Get().Create<Actor>(info.className);
  // Place accepts this null and does nothing with it.
  if (!actor) return nullptr;
  // The actor gets a copy of the rectangle, so moving it leaves the record's starting cell as it
  // was.
  actor->set_mapRectData(record->MapRectData::Copy());
  // A direct of 0 or less keeps the facing the actor was constructed with, which is Up for a
  // Player.
  if (record->direct > 0) actor->set_direction(static_cast<DirectionType>(record->direct));
  actor->set_isObstacle(info.isObstacle);
  actor->set_actorInfo(&info);
  actor->set_mapGridData(record);
  return actor;
}

void RoleMapActors::Place(const ActorPtr& actor, engine::SceneObject* sceneObject, int type) const {
  if (!actor) return;
  MapMgr& map = MapMgr::Singleton();
  switch (static_cast<ActorType>(type)) {
    case ActorType::Player: map.AddActorToPlayer(sceneObject, actor); break;
    case ActorType::Npc: map.AddActorToNpc(sceneObject, actor); break;
    case ActorType::Normal: map.AddActorToGrid(actor); break;
    default: break;
  }
  // Reached for every non-null actor, even when its type matches no case above.
  GroupMgr::Singleton().Add(actor);
}

void RoleMapActors::PlaceNpc(engine::SceneObject* sceneObject, const ActorPtr& actor) const {
  MapMgr& map = MapMgr::Singleton();
  auto npc = std::dynamic_pointer_cast<Npc>(actor);
  // An actor that is not an Npc, or whose rectangle the map rejects, leaves before it gets a scene
  // object or enters NpcMgr.
  if (!npc || map.SubscriptInvalid(actor->mapRectData())) return;
  npc->set_sceneObject(sceneObject);
  NpcMgr::Singleton().AddActor(npc);
  if (npc->actorInfo() && npc->actorInfo()->isTile) map.AddTileNpc(npc);
  npc->Init();
  map.AddToTarget(npc);
}

void RoleMapActors::PlacePlayer(engine::SceneObject* sceneObject, const ActorPtr& actor) const {
  auto player = std::dynamic_pointer_cast<Player>(actor);
  if (!player || MapMgr::Singleton().SubscriptInvalid(actor->mapRectData())) return;
  // The view comes first because Init expects it to be attached.
  player->AttachView(sceneObject);
  PlayerMgr::Singleton().AddActor(player);
  player->Init();
}

// Breaks an NPC covering several cells into one per cell. The original stays on the first cell: a
// 2 by 2 tile at (2,3) keeps its NPC there and gains new ones at (2,4), (3,3) and (3,4).
void RoleMapActors::SplitTileNpc(const std::shared_ptr<Npc>& npc) const {
  if (!npc || !npc->mapGridData()) return;
  MapMgr& map = MapMgr::Singleton();
  // Copied before the record shrinks, since the loops below need the full width and height.
  const Map::MapRectData tile = npc->mapRectData().Copy();
  const std::shared_ptr<Map::MapGridData>& own = npc->mapGridData();
  own->width = 1;
  own->height = 1;
  npc->Restore();
  if (auto* obj = npc->sceneObject())
    if (auto* sprite = obj->GetComponent<engine::SpriteRenderer>()) sprite->set_size(npc->mapRectData().ToSize());

  for (int x = tile.x; x < tile.x + tile.width; ++x) {
    for (int y = tile.y; y < tile.y + tile.height; ++y) {
      if (x == tile.x && y == tile.y) continue;
      auto record = std::make_shared<Map::MapGridData>();
      record->CopyTo(*own);
      record->x = x;
      record->y = y;
      record->z = 0;
      auto part = std::dynamic_pointer_cast<Npc>(map.CreateActor(record, npc->actorInfo()));
      // A cell whose actor cannot be made, or is not an Npc, is skipped and the other cells still
      // get theirs.
      if (!part) continue;
      part->set_sceneObject(map.InstantiateMapObject(record.get(), npc->actorInfo()));
      part->Init();
      NpcMgr::Singleton().AddActor(part);
      map.AddToTarget(part);
    }
  }
}

std::shared_ptr<Npc> RoleMapActors::NpcByInstanceId(int id) const {
  if (auto npc = NpcMgr::Singleton().GetActorByInstanceId(id)) return npc;
  // Actors that Place puts straight on the grid are not entered in NpcMgr here, so the cells are
  // searched as well. The first actor with the id ends the search, giving null if it is not an
  // Npc.
  for (const auto& grid : MapMgr::Singleton().mapGrids())
    for (const auto& a : grid.actors())
      if (a->id() == id) return std::dynamic_pointer_cast<Npc>(a);
  return nullptr;
}

engine::SceneObject* RoleMapActors::ViewOf(const Npc& npc) const { return npc.sceneObject(); }

engine::SceneObject* RoleMapActors::ViewOf(const Player& player) const { return player.viewObject(); }

// Gives null for a null executor and for one that is not a Player.
const Player* RoleMapActors::PlayerOf(const Code::IExecutorActor* executor) const {
  return dynamic_cast<const Player*>(executor);
}

// The map manager takes ownership of the new object.
void InstallMapActors() { Map::MapMgr::Singleton().set_mapActors(std::make_unique<RoleMapActors>()); }

}  // namespace Client::Game::Role
