/*
 * Enters each puzzle NPC class in the type registry under a string key and together with a base
 * class. The actor table repeats these strings, so a C++ class may be renamed here, but its string
 * cannot change unless the table changes with it.
 */
#include "puzzle/role/NpcPuzzleTypes.h"

#include "engine/base/TypeRegistry.h"
#include "puzzle/role/NpcDeck.h"
#include "puzzle/role/NpcElcNet.h"
#include "puzzle/role/NpcMonster.h"
#include "puzzle/role/NpcPenguin.h"
#include "puzzle/role/NpcPushObj.h"
#include "puzzle/role/NpcSnowball.h"

namespace Client::Game::Role {

void RegisterPuzzleNpcTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.Add<NpcEclNetTrigger, Npc>("Client.Game.Role.NpcEclNetTrigger");
  r.Add<NpcElcNet, Npc>("Client.Game.Role.NpcElcNet");
  r.Add<NpcPushObj, Npc>("Client.Game.Role.NpcPushObj");
  r.Add<NpcSnowball, NpcPushObj>("Client.Game.Role.NpcSnowball");
  r.Add<NpcPenguin, NpcNormal>("Client.Game.Role.NpcPenguin");
  r.Add<NpcMonster, Npc>("Client.Game.Role.NpcMonster");
  r.Add<NpcSpider, NpcMonster>("Client.Game.Role.NpcSpider");
  r.Add<NpcDeckBuilder, NpcBuilder>("Client.Game.Role.NpcDeckBuilder");
  r.Add<NpcDeck, NpcGhost>("Client.Game.Role.NpcDeck");
}

}  // namespace Client::Game::Role
