#pragma once
// Cells that change the level once when a player arrives on or turns on them:
// two checkpoints that move a player's restart place there, one that keeps
// another NPC from being put back by a level reset, and one that changes a
// player's displayed status (again after each reset).

#include "puzzle/role/Npc.h"

namespace Client::Game::Role {

// The shared part of the checkpoints: the player named by the record's
// `target` restarts on this cell, facing the way it faced here.
class NpcChgFromBase : public Npc {
 public:
  NpcChgFromBase() { m_ObstaclesType = ObstaclesType::Npc | ObstaclesType::Driver; }

  void BeTrigger();
  bool isBeTrigger() const { return m_IsBeTrigger; }

 protected:
  // Whether the message is `key` from the record's target player.
  bool FromTarget(const std::string& key, const std::string& expected, const std::any& message) const;

  bool m_IsBeTrigger = false;
};

// A checkpoint reached by a turn or face action on the cell.
class NpcTurnChgFrom : public NpcChgFromBase {
 public:
  void OnReceiveMessage(const std::string& key, const std::any& message) override;
};

// A checkpoint reached by arriving on the cell.
class NpcMoveToChgFrom : public NpcChgFromBase {
 public:
  void OnReceiveMessage(const std::string& key, const std::any& message) override;
};

// Keeps the NPC named by the record's `target` as the run leaves it across resets.
class NpcChgRestoreEnable : public Npc {
 public:
  NpcChgRestoreEnable() { m_ObstaclesType = ObstaclesType::Npc | ObstaclesType::Driver; }

  void OnReceiveMessage(const std::string& key, const std::any& message) override;
  void BeTrigger();
  bool isBeTrigger() const { return m_IsBeTrigger; }

 private:
  bool m_IsBeTrigger = false;
};

// Shows the player named by the record's `target` in the record's `status`.
class NpcChgStatusToMine : public Npc {
 public:
  NpcChgStatusToMine() { m_ObstaclesType = ObstaclesType::Npc | ObstaclesType::Driver; }

  void OnReceiveMessage(const std::string& key, const std::any& message) override;
  void BeTrigger();
  // The NPC restore, then armed again.
  void Restore() override;
  bool isBeTrigger() const { return m_IsBeTrigger; }

 private:
  bool m_IsBeTrigger = false;
};

}  // namespace Client::Game::Role
