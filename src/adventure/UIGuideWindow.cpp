/*
 * Turns the section and level held by MapMgr into a guide key and opens the window with that key.
 */
#include "adventure/UIGuideWindow.h"

#include "adventure/GuideConfig.h"
#include "puzzle/map/MapMgr.h"
#include "ui/UIManager.h"

namespace Client {

void UIGuideWindow::ShowGuide() {
  const auto& map = Game::Map::MapMgr::Singleton();
  const int key = GuideConfig::GuideKey(map.section(), map.level());
  if (!GuideConfig::Singleton().HasGuide(key)) return;
  UIManager::ShowWindow(kPath, key);
}

}  // namespace Client
