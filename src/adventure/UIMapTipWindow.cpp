#include "adventure/UIMapTipWindow.h"

#include <string>

#include "config/LogManager.h"
#include "config/MaptipConfig.h"
#include "puzzle/map/MapMgr.h"

namespace Client {

bool UIMapTipWindow::HasTip() {
  const auto& map = Game::Map::MapMgr::Singleton();
  return MaptipConfig::Singleton().GetDataBySectionAndLevel(map.section(), map.level()) != nullptr;
}

void UIMapTipWindow::StartMapTip(Action finish) {
  if (HasTip()) {
    const auto& map = Game::Map::MapMgr::Singleton();
    LogManager::Log("UIMapTipWindow: the tip of level " + std::to_string(map.section()) + "-" +
                    std::to_string(map.level()) + " is passed over");
  }
  if (finish) finish();
}

}  // namespace Client
