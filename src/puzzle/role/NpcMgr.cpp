/*
 * Answers questions about the level's NPCs by searching the actors that the base manager holds.
 * Building the singleton also installs the lookup through which program code finds an NPC by
 * actor-table id.
 */
#include "puzzle/role/NpcMgr.h"

#include "puzzle/code/Expression.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/role/ActorIdConfig.h"

namespace Client::Game::Role {

NpcMgr::NpcMgr() {
  Code::ActorLookup::SetNpcFinder(
      [](int defineId) -> std::shared_ptr<Npc> { return NpcMgr::Singleton().GetActorByActorId(defineId); });
}

std::shared_ptr<Npc> NpcMgr::GetFirstNpc() const {
  const auto& map = Map::MapMgr::Singleton().mapData();
  if (!map) return nullptr;
  // A list with entries decides alone: when none of its ids exists the result is null, not the
  // first NPC.
  if (!map->paramNpcInit.empty()) {
    for (int id : map->paramNpcInit)
      if (auto npc = GetActorByActorId(id)) return npc;
    return nullptr;
  }
  return m_Actor.empty() ? nullptr : m_Actor.front();
}

bool NpcMgr::HasMoveNpc() const {
  if (GetActorByActorId(ActorIdConfig::ID_PENGUIN)) return true;
  for (int id : ActorIdConfig::ID_SNOWMONSTER_LIST) {
    auto monster = GetActorByActorId(id);
    if (monster && monster->mapGridData() && monster->mapGridData()->status == 1) return true;
  }
  return false;
}

void NpcMgr::ReusemeMoveNpc() {
  // The loop walks a snapshot, so FinishGuide does not run in the middle of a walk over m_Actor.
  for (const auto& npc : Snapshot())
    if (auto* mover = dynamic_cast<INpcMove*>(npc.get())) mover->FinishGuide();
}

// Records are compared by address, so an equal copy of a record finds nothing.
std::shared_ptr<Npc> NpcMgr::NpcByGridData(const MapGridData* gridData) const {
  if (!gridData) return nullptr;
  for (const auto& npc : m_Actor)
    if (npc->mapGridData().get() == gridData) return npc;
  return nullptr;
}

}  // namespace Client::Game::Role
