#include "adventure/LevelPlotMgr.h"

#include <string>

#include "config/LogManager.h"
#include "puzzle/map/MapMgr.h"

namespace Client {

bool LevelPlotMgr::HasPlot(LevelPlotType type) {
  const auto& map = Game::Map::MapMgr::Singleton();
  const LevelPlotData* row =
      LevelPlotConfig::Singleton().GetDataBySectionAndLevel(map.section(), map.level(), static_cast<int>(type));
  return row && row->cmds && !row->cmds->empty();
}

void LevelPlotMgr::StartLevelPlot(LevelPlotType type, Action finish) {
  if (HasPlot(type)) {
    const auto& map = Game::Map::MapMgr::Singleton();
    LogManager::Log("LevelPlotMgr: the plot of level " + std::to_string(map.section()) + "-" +
                    std::to_string(map.level()) + " (moment " + std::to_string(static_cast<int>(type)) +
                    ") is passed over");
  }
  if (finish) finish();
}

}  // namespace Client
