#pragma once
// Level plots: short scripted scenes played on the level's map before the
// child gets control, one per section, level and moment ("levelplot.json").
// This build plays none yet: every plot is passed over at once, so the level
// start goes on.

#include <functional>

#include "config/LevelPlotConfig.h"

namespace Client {

class LevelPlotMgr {
 public:
  using Action = std::function<void()>;

  // Plays the level's plot of that moment, then `finish`; `finish` at once when
  // the level has no plot with statements for it.
  static void StartLevelPlot(LevelPlotType type, Action finish);
  // Whether the level being played has a plot with statements for that moment.
  static bool HasPlot(LevelPlotType type);
};

}  // namespace Client
