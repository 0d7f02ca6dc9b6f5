#pragma once
// A target of one player: when the player named by the record's `target`
// arrives on it, everything standing there is told to hide.

#include "puzzle/role/Npc.h"

namespace Client::Game::Role {

class NpcTarget : public Npc {
 public:
  NpcTarget() { m_ObstaclesType = ObstaclesType::Target; }

  void OnReceiveMessage(const std::string& key, const std::any& message) override;
};

}  // namespace Client::Game::Role
