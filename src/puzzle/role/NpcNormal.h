#pragma once
// A plain obstacle.

#include "puzzle/role/Npc.h"

namespace Client::Game::Role {

class NpcNormal : public Npc {
 public:
  NpcNormal() { m_ObstaclesType = ObstaclesType::Normal; }
};

}  // namespace Client::Game::Role
