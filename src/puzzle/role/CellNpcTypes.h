#pragma once
// Registers the NPC kinds that mark cells and change the level when a player
// acts on them (temporary and move targets, route markers, drop places, press
// plates, traps, checkpoints and the other changers) by their actor-table
// class names.

namespace Client::Game::Role {

void RegisterCellNpcTypes();
// Registers the NPCs' base ("Client.Game.Role.Npc") once until the registry is
// cleared: the role library and the cell kinds above both stand on it.
void RegisterNpcBaseType();

}  // namespace Client::Game::Role
