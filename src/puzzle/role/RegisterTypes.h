#pragma once
// Registers the actor kinds by the persistent class names the actor table's
// "className" column uses ("Client.Game.Role.NpcTarget"). The map loader makes
// actors only of registered kinds.

namespace Client::Game::Role {

void RegisterTypes();

}  // namespace Client::Game::Role
