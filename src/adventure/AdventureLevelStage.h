#pragma once
// The adventure's stage around a level run: the opening story window, the
// level plots, the map tip window and the tutorial guide. Installed on the
// level start (Game::Map::GameControl) by InstallLevelStage, which the
// adventure's type registration calls.

#include "puzzle/map/LevelStage.h"

namespace Client::Adventure {

class AdventureLevelStage final : public Game::Map::ILevelStage {
 public:
  void StartStory(Action finish) override;
  void StartLevelPlot(LevelPlotType type, Action finish) override;
  void StopLevelPlot() override;
  void StartMapTip(Action finish) override;
  void ShowGuide() override;
  bool IsInGuide() const override;
};

// Makes the adventure's stage the one the level start uses.
void InstallLevelStage();

}  // namespace Client::Adventure
