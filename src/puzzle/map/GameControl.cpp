/*
 * Runs the level's opening as nested callbacks, each handed to the step before it, so a step that
 * does not call back holds up all the later ones. The callbacks capture nothing and fetch the
 * singleton when they run, so no pointer to this object waits inside a window or plot.
 */
#include "puzzle/map/GameControl.h"

#include "adventure/LevelPlotMgr.h"
#include "adventure/UIMapTipWindow.h"
#include "adventure/story/UIStoryAnimWindow.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/map/MapMgrCamera.h"
#include "puzzle/vision/Scenery.h"
#include "ui/UIManager.h"

namespace Client::Game::Map {

void GameControl::Start() {
  UIStoryAnimWindow::StartStoryAnim(StoryAnimType::start, [] {
    GameControl::Singleton().OnGameReady();
    LevelPlotMgr::StartLevelPlot(LevelPlotType::WillStart, [] {
      MapMgrCamera::MoveCamera([] {
        UIMapTipWindow::StartMapTip([] {
          LevelPlotMgr::StartLevelPlot(LevelPlotType::Start, [] { GameControl::Singleton().StartGame(); });
        });
      });
    });
  });
}

void GameControl::OnGameReady() {
  UIManager::ShowWindow(kCodingWindowPath);
  MapMgr::Singleton().OnGameReady();
}

void GameControl::StartGame() {
  MapMgrCamera::OnStartGame();
  SkeletonRandomStart::ClearList();
}

}  // namespace Client::Game::Map
