#pragma once
// What is shown around a level run on the grid: the opening story, the level's
// plots and tip, and the tutorial guide. The map and its actors call it at fixed
// points of the run (GameControl::stage()); the adventure, which shows these
// things, installs its own. Without one, every step passes on at once, no level
// counts as a tutorial level and no guide shows.

#include <functional>

#include "config/LevelPlotConfig.h"

namespace Client::Game::Map {

class ILevelStage {
 public:
  using Action = std::function<void()>;
  virtual ~ILevelStage() = default;

  // The opening story of the level, then `finish`.
  virtual void StartStory(Action finish) = 0;
  // The level's plot of that moment, then `finish`.
  virtual void StartLevelPlot(LevelPlotType type, Action finish) = 0;
  // The map's unload: a plot still running ends without its continuation.
  virtual void StopLevelPlot() = 0;
  // The level's tip, then `finish`.
  virtual void StartMapTip(Action finish) = 0;
  // The game has started: the guide of a tutorial level shows.
  virtual void ShowGuide() = 0;
  // Whether the level being played is a tutorial level.
  virtual bool IsInGuide() const = 0;
};

// The stage of a run with nothing around it.
class PlainLevelStage final : public ILevelStage {
 public:
  void StartStory(Action finish) override {
    if (finish) finish();
  }
  void StartLevelPlot(LevelPlotType, Action finish) override {
    if (finish) finish();
  }
  void StopLevelPlot() override {}
  void StartMapTip(Action finish) override {
    if (finish) finish();
  }
  void ShowGuide() override {}
  bool IsInGuide() const override { return false; }
};

}  // namespace Client::Game::Map
