#pragma once
// How the map loader registers an actor, from its actor-table row's "type".

namespace Client::Game::Role {

enum class ActorType : int { Player = 1, Npc = 2, Normal = 3 };

}  // namespace Client::Game::Role
