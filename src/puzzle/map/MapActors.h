#pragma once
// What the map asks of the actors of a level. The map keeps them on its cells
// and among the level's targets without knowing their kinds; the role library,
// which knows the kinds and keeps the NPC, player and group registries,
// installs the answers on the map manager (Role::RegisterTypes). Until it does,
// the registries count as empty: no obstacles, no actors on a cell, nothing to
// broadcast to and no views, and the level load makes no actors.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "config/ActorConfig.h"
#include "puzzle/map/MapGridData.h"
#include "puzzle/map/ObstaclesType.h"

namespace engine {
class SceneObject;
}

namespace Client::Game::Code {
class IExecutorActor;
}

namespace Client::Game::Role {
class Actor;
class Npc;
class Player;
}  // namespace Client::Game::Role

namespace Client::Game::Map {

// The life-cycle steps of a run an actor is told about.
enum class ActorPhase { Init, Start, Prepare, Over, Restore, Destroy };

class IMapActors {
 public:
  using ActorPtr = std::shared_ptr<Role::Actor>;
  virtual ~IMapActors() = default;

  // ---- one actor
  virtual int IdOf(const Role::Actor& actor) const = 0;
  // Its current flags (None while it is no obstacle).
  virtual ObstaclesType ObstaclesOf(const Role::Actor& actor) const = 0;
  virtual ObstaclesType ObstaclesOf(const Role::Npc& npc) const = 0;
  // The rectangle it covers now.
  virtual const MapRectData& RectOf(const Role::Actor& actor) const = 0;
  virtual void SetId(Role::Actor& actor, int id) const = 0;
  virtual void Tell(Role::Actor& actor, ActorPhase phase) const = 0;
  // Hands the actor a grid message.
  virtual void Deliver(Role::Actor& actor, const std::string& key, const std::any& message) const = 0;

  // ---- the NPC and player registries
  // OR of the current flags of the NPCs and players whose rectangle contains the cell.
  virtual ObstaclesType CheckObstacle(int x, int y) const = 0;
  // Appends the NPCs, then the players, whose current rectangle contains the cell.
  virtual void AppendActorsAt(int x, int y, std::vector<ActorPtr>& out) const = 0;
  // Every NPC, then every player; Destroy also empties both registries.
  virtual void TellAll(ActorPhase phase) const = 0;
  // Forgets the groups.
  virtual void ClearGroups() const = 0;

  // ---- the level load
  // A new actor of the row's class standing on the record (its cells, facing,
  // obstacle flag, row and record); none when the class is not registered.
  virtual ActorPtr NewActor(const std::shared_ptr<MapGridData>& record, const ActorConfig::ActorInfo& info) const = 0;
  // Registers a placed actor by the row's kind (player, NPC or grid object), then in its group.
  virtual void Place(const ActorPtr& actor, engine::SceneObject* sceneObject, int type) const = 0;
  virtual void PlaceNpc(engine::SceneObject* sceneObject, const ActorPtr& actor) const = 0;
  virtual void PlacePlayer(engine::SceneObject* sceneObject, const ActorPtr& actor) const = 0;
  // A tiled NPC keeps its first cell; every other cell of its tile gets an NPC of its own.
  virtual void SplitTileNpc(const std::shared_ptr<Role::Npc>& npc) const = 0;
  // The registered NPC of that instance id, else a grid object of it that is an NPC.
  virtual std::shared_ptr<Role::Npc> NpcByInstanceId(int id) const = 0;

  // ---- views
  virtual engine::SceneObject* ViewOf(const Role::Npc& npc) const = 0;
  virtual engine::SceneObject* ViewOf(const Role::Player& player) const = 0;
  // The player behind a statement's executor; none for another kind or none.
  virtual const Role::Player* PlayerOf(const Code::IExecutorActor* executor) const = 0;
};

// The answers of a map without actor kinds: the registries count as empty.
class NoMapActors final : public IMapActors {
 public:
  int IdOf(const Role::Actor&) const override { return 0; }
  ObstaclesType ObstaclesOf(const Role::Actor&) const override { return ObstaclesType::None; }
  ObstaclesType ObstaclesOf(const Role::Npc&) const override { return ObstaclesType::None; }
  const MapRectData& RectOf(const Role::Actor&) const override { return m_NoRect; }
  void SetId(Role::Actor&, int) const override {}
  void Tell(Role::Actor&, ActorPhase) const override {}
  void Deliver(Role::Actor&, const std::string&, const std::any&) const override {}
  ObstaclesType CheckObstacle(int, int) const override { return ObstaclesType::None; }
  void AppendActorsAt(int, int, std::vector<ActorPtr>&) const override {}
  void TellAll(ActorPhase) const override {}
  void ClearGroups() const override {}
  ActorPtr NewActor(const std::shared_ptr<MapGridData>&, const ActorConfig::ActorInfo&) const override { return nullptr; }
  void Place(const ActorPtr&, engine::SceneObject*, int) const override {}
  void PlaceNpc(engine::SceneObject*, const ActorPtr&) const override {}
  void PlacePlayer(engine::SceneObject*, const ActorPtr&) const override {}
  void SplitTileNpc(const std::shared_ptr<Role::Npc>&) const override {}
  std::shared_ptr<Role::Npc> NpcByInstanceId(int) const override { return nullptr; }
  engine::SceneObject* ViewOf(const Role::Npc&) const override { return nullptr; }
  engine::SceneObject* ViewOf(const Role::Player&) const override { return nullptr; }
  const Role::Player* PlayerOf(const Code::IExecutorActor*) const override { return nullptr; }

 private:
  MapRectData m_NoRect;
};

}  // namespace Client::Game::Map
