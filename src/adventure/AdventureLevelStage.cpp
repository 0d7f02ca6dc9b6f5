/*
 * Forwards each step the level start asks for to the adventure's own windows and managers. It
 * holds no state; finish callbacks are passed on, and the receiving window or manager decides when
 * they run.
 */
#include "adventure/AdventureLevelStage.h"

#include <memory>
#include <utility>

#include "adventure/LevelPlotMgr.h"
#include "adventure/UIMapTipWindow.h"
#include "adventure/guide/GuideConfig.h"
#include "adventure/guide/UIGuideWindow.h"
#include "adventure/story/UIStoryAnimWindow.h"
#include "puzzle/map/GameControl.h"

namespace Client::Adventure {

void AdventureLevelStage::StartStory(Action finish) {
  UIStoryAnimWindow::StartStoryAnim(StoryAnimType::start, std::move(finish));
}

void AdventureLevelStage::StartLevelPlot(LevelPlotType type, Action finish) {
  LevelPlotMgr::StartLevelPlot(type, std::move(finish));
}

void AdventureLevelStage::StopLevelPlot() { LevelPlotMgr::StopLevelPlot(); }

void AdventureLevelStage::StartMapTip(Action finish) { UIMapTipWindow::StartMapTip(std::move(finish)); }

void AdventureLevelStage::ShowGuide() { UIGuideWindow::ShowGuide(); }

bool AdventureLevelStage::IsInGuide() const { return GuideConfig::Singleton().IsInGuide(); }

// The stage is handed over as a unique_ptr and no pointer is kept here, so its lifetime is
// GameControl's business.
void InstallLevelStage() { Game::Map::GameControl::Singleton().SetStage(std::make_unique<AdventureLevelStage>()); }

}  // namespace Client::Adventure
