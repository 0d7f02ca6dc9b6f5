#pragma once
// Actor-table ids that some rules single out.

#include <array>

namespace Client::Game::Role {

struct ActorIdConfig {
  static constexpr int ID_PENGUIN = 21401;
  static constexpr std::array<int, 5> ID_SNOWMONSTER_LIST = {20701, 20702, 20703, 20711, 20712};
};

}  // namespace Client::Game::Role
