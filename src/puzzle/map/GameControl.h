#pragma once
// The level start sequence: once the coding scene has loaded the level, the
// opening story plays, the coding window opens and the map announces its size,
// a first plot plays, the camera looks at the goal, the level's tip shows, a
// second plot plays, and the game starts. Each step starts the next from its
// end callback, so a step with nothing to show for the level passes on at once.
// The story, the plots, the tip and the guide are shown by the stage the
// adventure installs (puzzle/map/LevelStage.h).

#include <memory>

#include "core/utils/TSingleton.h"
#include "puzzle/map/LevelStage.h"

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

  // The stage shown around the run; the plain one until one is installed.
  ILevelStage& stage() { return m_Stage ? *m_Stage : m_Plain; }
  // Installs the stage (none puts the plain one back).
  void SetStage(std::unique_ptr<ILevelStage> stage) { m_Stage = std::move(stage); }

 private:
  friend class TSingleton<GameControl>;
  GameControl() = default;

  std::unique_ptr<ILevelStage> m_Stage;
  PlainLevelStage m_Plain;
};

}  // namespace Client::Game::Map
