#pragma once
// The role library's answers to what the map asks of the actors of a level
// (puzzle/map/MapActors.h), over the actor kinds and the NPC, player and group
// registries. RegisterTypes installs them on the map manager.

#include "puzzle/map/MapActors.h"

namespace Client::Game::Role {

class RoleMapActors final : public Map::IMapActors {
 public:
  int IdOf(const Actor& actor) const override;
  Map::ObstaclesType ObstaclesOf(const Actor& actor) const override;
  Map::ObstaclesType ObstaclesOf(const Npc& npc) const override;
  const Map::MapRectData& RectOf(const Actor& actor) const override;
  void SetId(Actor& actor, int id) const override;
  void Tell(Actor& actor, Map::ActorPhase phase) const override;
  void Deliver(Actor& actor, const std::string& key, const std::any& message) const override;
  Map::ObstaclesType CheckObstacle(int x, int y) const override;
  void AppendActorsAt(int x, int y, std::vector<ActorPtr>& out) const override;
  void TellAll(Map::ActorPhase phase) const override;
  void ClearGroups() const override;
  ActorPtr NewActor(const std::shared_ptr<Map::MapGridData>& record, const ActorConfig::ActorInfo& info) const override;
  void Place(const ActorPtr& actor, engine::SceneObject* sceneObject, int type) const override;
  void PlaceNpc(engine::SceneObject* sceneObject, const ActorPtr& actor) const override;
  void PlacePlayer(engine::SceneObject* sceneObject, const ActorPtr& actor) const override;
  void SplitTileNpc(const std::shared_ptr<Npc>& npc) const override;
  std::shared_ptr<Npc> NpcByInstanceId(int id) const override;
  engine::SceneObject* ViewOf(const Npc& npc) const override;
  engine::SceneObject* ViewOf(const Player& player) const override;
  const Player* PlayerOf(const Code::IExecutorActor* executor) const override;
};

// Makes these the answers the map manager uses.
void InstallMapActors();

}  // namespace Client::Game::Role
