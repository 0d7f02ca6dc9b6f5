#pragma once
// The statuses a player view shows (the animation controller's "status").

namespace Client::Game::Vision {

enum class PlayerStatus : int {
  Idle = 0,
  Moving = 1,
  Win = 2,
  Lose = 3,
  Crash = 4,
  Push = 5,
  Disable = 6,
  Attack = 7,
  Wait = 8,
  Rotation = 9,
  IdleSad = 10,
  Hurt = 11,
  Press = 12,
  Count = 13,  // none shown yet
  HomeIdle = 101,
  HomeHello = 102,
  HomeTouch = 104,
};

}  // namespace Client::Game::Vision
