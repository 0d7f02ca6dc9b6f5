#pragma once
// The flying player: nothing on the way blocks it, and it never stops on a target.

#include "puzzle/role/Player.h"

namespace Client::Game::Role {

class PlayerBrid : public Player {
 public:
  PlayerBrid();
  ErrorCode OnMoveCheckObstacle(ObstaclesType t) override;
};

}  // namespace Client::Game::Role
