/*
 * Chains the opening steps of a level through nested end callbacks, which capture nothing and
 * fetch the singleton again when they run. A stage that never calls `finish` leaves the sequence
 * waiting at that step.
 */
#include "puzzle/map/GameControl.h"

#include "puzzle/map/MapMgr.h"
#include "puzzle/map/MapMgrCamera.h"
#include "puzzle/vision/Scenery.h"
#include "ui/UIManager.h"

namespace Client::Game::Map {

void GameControl::Start() {
  // With the plain stage, everything up to MoveCamera runs inside this call.
  Singleton().stage().StartStory([] {
    GameControl::Singleton().OnGameReady();
    GameControl::Singleton().stage().StartLevelPlot(LevelPlotType::WillStart, [] {
      MapMgrCamera::MoveCamera([] {
        GameControl::Singleton().stage().StartMapTip([] {
          GameControl::Singleton().stage().StartLevelPlot(LevelPlotType::Start,
                                                          [] { GameControl::Singleton().StartGame(); });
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
