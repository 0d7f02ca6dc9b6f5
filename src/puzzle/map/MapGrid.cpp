/*
 * Keeps the list of grid actors on one cell and passes life-cycle calls and messages on to them.
 * MapMgr lists an actor in each cell its rectangle covers, so a 2x1 actor gets a broadcast once
 * from each of its two cells.
 */
#include "puzzle/map/MapGrid.h"

#include "puzzle/map/MapHelper.h"
#include "puzzle/role/Actor.h"

namespace Client::Game::Map {

ObstaclesType MapGrid::obstaclesType() const {
  ObstaclesType t = ObstaclesType::None;
  for (const auto& a : m_Actors) t |= a->obstaclesType();
  return t;
}

void MapGrid::AddActor(std::shared_ptr<Role::Actor> actor) {
  if (actor) m_Actors.push_back(std::move(actor));
}

void MapGrid::RemoveActor(const Role::Actor* actor) {
  std::erase_if(m_Actors, [actor](const std::shared_ptr<Role::Actor>& a) { return a.get() == actor; });
}

Role::Actor* MapGrid::GetActorByInstanceId(int instanceId) const {
  for (const auto& a : m_Actors)
    if (a->id() == instanceId) return a.get();
  return nullptr;
}

void MapGrid::Start() {
  // This and the broadcasts below walk a copy of the list, because a handler may add or remove
  // actors on the cell. The copy also keeps each actor alive until the loop ends.
  for (const auto& a : std::vector(m_Actors)) a->Start();
}
void MapGrid::Prepare() {
  for (const auto& a : std::vector(m_Actors)) a->Prepare();
}
void MapGrid::Over() {
  for (const auto& a : std::vector(m_Actors)) a->Over();
}
void MapGrid::Restore() {
  for (const auto& a : std::vector(m_Actors)) a->Restore();
}
void MapGrid::Clear() {
  for (const auto& a : std::vector(m_Actors)) a->Destroy();
}

void MapGrid::OnReceiveMessage(const std::string& key, const std::any& message) {
  // Taken first: actors that arrive on the cell during the delivery do not get it.
  const auto receivers = MapHelper::GetActor(m_MapPointData.x, m_MapPointData.y);
  for (const auto& a : receivers) a->OnReceiveMessage(key, message);
}

}  // namespace Client::Game::Map
