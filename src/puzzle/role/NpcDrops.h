#pragma once
// The places where pushed objects drop (pits and water), and the plain markers
// of the roads along which decks, spiders, snow monsters and snowballs travel.
// Markers have no behaviour of their own: other NPCs read their flags.

#include "puzzle/role/Npc.h"

namespace Client::Game::Role {

class NpcDropObj : public Npc {
 public:
  // Actor-table ids of the water drop places (the others are holes).
  static constexpr int kWaterIds[] = {21007, 21008, 21009};

  NpcDropObj() { m_ObstaclesType = ObstaclesType::Npc | ObstaclesType::Drop; }

  void OnReceiveMessage(const std::string& key, const std::any& message) override;
  // Filled: walkable from now on; plays the water or hole sound.
  void EndDrop();
  // The NPC restore brings back the row's obstacle state.
  void Restore() override;
};

class NpcDropDeck : public Npc {
 public:
  NpcDropDeck() { m_ObstaclesType = ObstaclesType::Npc | ObstaclesType::DropDeck; }
};

class NpcDropSipder : public Npc {
 public:
  NpcDropSipder() { m_ObstaclesType = ObstaclesType::Npc | ObstaclesType::DropSpider; }
};

class NpcDropSnowMonster : public Npc {
 public:
  NpcDropSnowMonster() { m_ObstaclesType = ObstaclesType::Npc | ObstaclesType::DropSnowMonster; }
};

class NpcDropSnowball : public Npc {
 public:
  NpcDropSnowball() { m_ObstaclesType = ObstaclesType::Npc | ObstaclesType::DropSnowball; }
};

}  // namespace Client::Game::Role
