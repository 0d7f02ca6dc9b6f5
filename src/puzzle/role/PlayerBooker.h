#pragma once
// The target-counting player: stops at obstacles, and a move that steps on the
// last target of the map ends there with ArriveTarget. Each target cell counts
// once per run: coming back to a target already reached does not count again.

#include <set>
#include <utility>

#include "puzzle/role/Player.h"

namespace Client::Game::Role {

class PlayerBooker : public Player {
 public:
  void Init() override;
  void Restore() override;
  ErrorCode OnMoveCheckObstacle(ObstaclesType t) override;
  int arriveTargetCount() const { return m_ArriveTargetCount; }

 private:
  int m_ArriveTargetCount = 0;
  std::set<std::pair<int, int>> m_ArrivedTargets;  // the target cells counted in this run
};

}  // namespace Client::Game::Role
