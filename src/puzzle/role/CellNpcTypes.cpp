/*
 * Ties class names, as strings, to the C++ NPC classes in the engine's type registry, each with
 * its direct base. Npc itself goes in first through a guarded function of its own, since the cell
 * kinds are not the only types that stand on it.
 */
#include "puzzle/role/CellNpcTypes.h"

#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"
#include "puzzle/role/NpcChangers.h"
#include "puzzle/role/NpcDrops.h"
#include "puzzle/role/NpcTempTargets.h"
#include "puzzle/role/NpcTraps.h"

namespace Client::Game::Role {

void RegisterNpcBaseType() {
  // The function's own address is the guard's key, so a second call from another registration path
  // returns before adding Npc again.
  if (!engine::TypeGroups::FirstRegistration(&RegisterNpcBaseType)) return;
  engine::TypeRegistry::Get().Add<Npc, Actor>("Client.Game.Role.Npc");
}

void RegisterCellNpcTypes() {
  // Not a lookup of the base: one that missed would register every late library.
  RegisterNpcBaseType();
  auto& r = engine::TypeRegistry::Get();
  r.Add<NpcTempTarget, Npc>("Client.Game.Role.NpcTempTarget");
  r.Add<NpcMoveTarget, Npc>("Client.Game.Role.NpcMoveTarget");
  r.Add<NpcGuideRoute, Npc>("Client.Game.Role.NpcGuideRoute");
  r.Add<NpcDropObj, Npc>("Client.Game.Role.NpcDropObj");
  r.Add<NpcDropDeck, Npc>("Client.Game.Role.NpcDropDeck");
  r.Add<NpcDropSipder, Npc>("Client.Game.Role.NpcDropSipder");
  r.Add<NpcDropSnowMonster, Npc>("Client.Game.Role.NpcDropSnowMonster");
  r.Add<NpcDropSnowball, Npc>("Client.Game.Role.NpcDropSnowball");
  r.Add<NpcTrapTrigger, Npc>("Client.Game.Role.NpcTrapTrigger");
  r.Add<NpcTrap, Npc>("Client.Game.Role.NpcTrap");
  // Added ahead of the two checkpoints below, which name it as their base.
  r.Add<NpcChgFromBase, Npc>("Client.Game.Role.NpcChgFromBase");
  r.Add<NpcTurnChgFrom, NpcChgFromBase>("Client.Game.Role.NpcTurnChgFrom");
  r.Add<NpcMoveToChgFrom, NpcChgFromBase>("Client.Game.Role.NpcMoveToChgFrom");
  r.Add<NpcChgRestoreEnable, Npc>("Client.Game.Role.NpcChgRestoreEnable");
  r.Add<NpcChgStatusToMine, Npc>("Client.Game.Role.NpcChgStatusToMine");
}

}  // namespace Client::Game::Role
