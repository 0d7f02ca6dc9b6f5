#pragma once
// The level start sequence: once the coding scene has loaded the level, the
// opening story plays, the coding window opens and the map announces its size,
// a first plot plays, the camera looks at the goal, the level's tip shows, a
// second plot plays, and the game starts. Each step starts the next from its
// end callback, so a step with nothing to show for the level passes on at once.

#include "core/TSingleton.h"

namespace Client::Game::Map {

class GameControl : public TSingleton<GameControl> {
 public:
  static constexpr const char* kCodingWindowPath = "Kelmarks/UI/Game/UICodingWindow";

  // Begins the sequence.
  static void Start();
  // Shows the coding window again, then the map announces its size and plays its sound.
  void OnGameReady();
  // "coding_start_game", the guide, and a fresh list of scenery animation start times.
  void StartGame();

 private:
  friend class TSingleton<GameControl>;
  GameControl() = default;
};

}  // namespace Client::Game::Map
