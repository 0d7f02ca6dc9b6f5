/*
 * Starts the editor in a fixed order: text tables, then the map data, and the panels last.
 */
#include "mapeditor/MainEntrance.h"

#include "config/TextConfig.h"
#include "mapeditor/MEDataMgr.h"
#include "mapeditor/MEUIController.h"

namespace Client::MapEditor {

void MainEntrance::OnCreate() {
  TextConfig::Init();
  MEDataMgr::Singleton().Init();
  MEUIController::Singleton().Init();
}

}  // namespace Client::MapEditor
