#pragma once
// The player that stops at obstacles without counting targets.

#include "puzzle/role/Player.h"

namespace Client::Game::Role {

class PlayerMushroom : public Player {
 public:
  ErrorCode OnMoveCheckObstacle(ObstaclesType t) override;
};

}  // namespace Client::Game::Role
