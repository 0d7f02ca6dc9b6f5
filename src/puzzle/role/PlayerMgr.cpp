/*
 * Keeps the players of the level reachable by id, for the map, for commands and, through the
 * finder the constructor installs, for the program model.
 */
#include "puzzle/role/PlayerMgr.h"

#include <algorithm>

#include "base/LogManager.h"
#include "puzzle/code/Expression.h"
#include "puzzle/map/MapMgr.h"

namespace Client::Game::Role {

PlayerMgr::PlayerMgr() {
  Code::ActorLookup::SetPlayerFinder([](int defineId) -> Code::IExecutorActor* {
    return PlayerMgr::Singleton().GetActorByActorId(defineId).get();
  });
}

void PlayerMgr::AddActor(const std::shared_ptr<Player>& actor) {
  if (!actor) return;
  ActorMgr::AddActor(actor);
  // The primary is recognised by its table id, so actorInfo must be set before the player is
  // added, as RoleMapActors::NewActor does.
  if (actor->actorInfo() && actor->actorInfo()->id == PRIMARY_ID) m_Primary = actor;
}

void PlayerMgr::RemoveActor(const std::shared_ptr<Player>& actor) {
  ActorMgr::RemoveActor(actor);
  if (actor && m_Primary == actor) m_Primary.reset();
}

void PlayerMgr::Clear() {
  ActorMgr::Clear();
  // m_Primary owns the player too; without this reset it would outlive the cleared list.
  m_Primary.reset();
}

std::shared_ptr<Player> PlayerMgr::GetFilterFirstPlayer(const std::vector<int>* filterIds) const {
  if (!filterIds || filterIds->empty()) return m_Primary;
  return GetActorByActorId(filterIds->front());
}

PlayerMgr::ActorList PlayerMgr::GetFilterPlayers(std::vector<int>* filterIds) const {
  std::vector<int>* ids = filterIds;
  if (!ids || ids->empty()) {
    const auto& map = Map::MapMgr::Singleton().mapData();
    ids = map ? &map->paramPlayerInit : nullptr;
  }
  if (!ids || ids->empty()) {
    LogManager::LogError("paramPlayerInit is null or count==0");
    return m_Actor;
  }
  // Ids {10003, 10001} give the player of 10001 first; an id without a player is skipped.
  std::sort(ids->begin(), ids->end());
  ActorList out;
  for (int id : *ids)
    if (auto p = GetActorByActorId(id)) out.push_back(p);
  return out;
}

}  // namespace Client::Game::Role
