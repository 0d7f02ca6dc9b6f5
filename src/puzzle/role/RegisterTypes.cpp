/*
 * Fills the type registry from which RoleMapActors::NewActor makes actors by class name, then
 * hands the map manager its actor interface.
 */
#include "puzzle/role/RegisterTypes.h"

#include "engine/base/TypeRegistry.h"
#include "puzzle/role/CellNpcTypes.h"
#include "puzzle/role/NpcBuilder.h"
#include "puzzle/role/NpcNormal.h"
#include "puzzle/role/NpcPuzzleTypes.h"
#include "puzzle/role/NpcTarget.h"
#include "puzzle/role/RoleMapActors.h"

namespace Client::Game::Role {

void RegisterTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.Add<Actor>("Client.Game.Role.Actor");
  RegisterNpcBaseType();
  r.Add<NpcGhost, Npc>("Client.Game.Role.NpcGhost");
  r.Add<NpcBuilder, Npc>("Client.Game.Role.NpcBuilder");
  r.Add<NpcNormal, Npc>("Client.Game.Role.NpcNormal");
  r.Add<NpcTarget, Npc>("Client.Game.Role.NpcTarget");
  // Every NPC kind a shipped map may name.
  RegisterCellNpcTypes();
  RegisterPuzzleNpcTypes();
  // From here on the map can ask for actors, so the kinds above are entered first.
  InstallMapActors();
}

}  // namespace Client::Game::Role
