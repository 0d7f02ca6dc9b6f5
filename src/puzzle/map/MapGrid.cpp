/*
 * Passes life-cycle phases and messages to the actors of one grid cell. It calls no actor method
 * itself: flags, ids, phases and deliveries all go through the map manager's IMapActors. Phases
 * reach the cell's own list, while a message goes to whatever MapHelper finds on the cell, NPCs
 * and players included.
 */
#include "puzzle/map/MapGrid.h"

#include "puzzle/map/MapHelper.h"
#include "puzzle/map/MapMgr.h"

namespace Client::Game::Map {

namespace {

const IMapActors& Actors() { return MapMgr::Singleton().mapActors(); }

// Walks a copy of the list, so an actor that joins or leaves the cell while being told a phase
// does not upset the loop, and the copied pointers keep each actor alive until it ends.
void TellEach(const std::vector<std::shared_ptr<Role::Actor>>& actors, ActorPhase phase) {
  const IMapActors& answers = Actors();
  for (const auto& a : std::vector(actors)) answers.Tell(*a, phase);
}

}  // namespace

ObstaclesType MapGrid::obstaclesType() const {
  ObstaclesType t = ObstaclesType::None;
  const IMapActors& answers = Actors();
  for (const auto& a : m_Actors) t |= answers.ObstaclesOf(*a);
  return t;
}

void MapGrid::AddActor(std::shared_ptr<Role::Actor> actor) {
  if (actor) m_Actors.push_back(std::move(actor));
}

void MapGrid::RemoveActor(const Role::Actor* actor) {
  std::erase_if(m_Actors, [actor](const std::shared_ptr<Role::Actor>& a) { return a.get() == actor; });
}

Role::Actor* MapGrid::GetActorByInstanceId(int instanceId) const {
  const IMapActors& answers = Actors();
  for (const auto& a : m_Actors)
    if (answers.IdOf(*a) == instanceId) return a.get();
  return nullptr;
}

void MapGrid::Start() { TellEach(m_Actors, ActorPhase::Start); }
void MapGrid::Prepare() { TellEach(m_Actors, ActorPhase::Prepare); }
void MapGrid::Over() { TellEach(m_Actors, ActorPhase::Over); }
void MapGrid::Restore() { TellEach(m_Actors, ActorPhase::Restore); }
void MapGrid::Clear() { TellEach(m_Actors, ActorPhase::Destroy); }

void MapGrid::OnReceiveMessage(const std::string& key, const std::any& message) {
  // Taken first: actors that arrive on the cell during the delivery do not get it.
  const auto receivers = MapHelper::GetActor(m_MapPointData.x, m_MapPointData.y);
  const IMapActors& answers = Actors();
  for (const auto& a : receivers) answers.Deliver(*a, key, message);
}

}  // namespace Client::Game::Map
