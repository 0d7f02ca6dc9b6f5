#pragma once
// A target that comes into play only after another cell has been stepped on,
// and the cell that turns it on; the cells of the tutorial guide's route.
//
// A move target and its temporary target share one cell. When a player
// arrives there the move target tells the cell "chg_to_target" (the temporary
// target becomes a target in this frame and does not hide yet), moves the
// temporary target to the cell of the marker NPC named by its record's
// `target`, and disappears for the rest of the level.

#include "puzzle/role/Npc.h"

namespace Client::Game::Role {

class NpcTempTarget : public Npc {
 public:
  NpcTempTarget() { m_ObstaclesType = ObstaclesType::Npc | ObstaclesType::TempTarget; }

  void OnReceiveMessage(const std::string& key, const std::any& message) override;
  // Becomes a target from this frame on.
  void BeTrigger();

  bool isBeTrigger() const { return m_IsBeTrigger; }
  int frameCount() const { return m_FrameCount; }

 private:
  int m_FrameCount = 0;
  bool m_IsBeTrigger = false;
};

class NpcMoveTarget : public Npc {
 public:
  NpcMoveTarget() { m_ObstaclesType = ObstaclesType::Npc | ObstaclesType::Driver; }

  void OnReceiveMessage(const std::string& key, const std::any& message) override;
  // Moves the temporary targets of its cell to the marker's cell and disappears.
  void BeTrigger();

  bool isBeTrigger() const { return m_IsBeTrigger; }

 private:
  bool m_IsBeTrigger = false;
};

class NpcGuideRoute : public Npc {
 public:
  NpcGuideRoute() { m_ObstaclesType = ObstaclesType::Npc | ObstaclesType::GuideRoute; }

  // The NPC restore, then isObstacle off.
  void Restore() override;
};

}  // namespace Client::Game::Role
