/*
 * Leads from server answers to the adventure's windows, so the code that handles an answer need
 * not know which window follows. Prize texts are stored as hearts on the life tasks, and a later
 * collected prize reads them back for the reward window. The level list and the tutorial page open
 * in two stages: the opening is wrapped in a callback and handed to the resource loader or the
 * loading window.
 */
#include "adventure/AdventureWindowsRoad.h"

#include <optional>

#include "account/TutorialExchangeParam.h"
#include "adventure/LifeConfigData.h"
#include "adventure/guide/GuideConfig.h"
#include "base/LogManager.h"
#include "net/messages/AdventureMessages.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/CommonNetRequest.h"
#include "resource/ResourceLoader.h"
#include "ui/RewardItemParam.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"
#include "ui/WWindow.h"

namespace Client {

namespace {

// A life-task prize text read as the task's hearts; a text that is no
// decimal integer leaves the hearts as they were.
void SetRewardHeart(TASKTYPE type, const std::optional<std::string>& text, const char* key) {
  auto task = LifeConfigData::Instance().GetTaskDateByType(type);
  // An absent text is ordinary and passes without a warning; only a text that cannot be read is
  // logged.
  if (!task || !text) return;
  // "12" sets 12 hearts; "abc" logs a warning and keeps the old number.
  std::optional<int32_t> hearts = catalogue::Decimal(*text);
  if (!hearts) {
    LogManager::LogWarning(std::string("life task prize \"") + key + "\" is not a whole number: " + *text);
    return;
  }
  task->rewardHeart = *hearts;
}

int RewardHeart(TASKTYPE type) {
  auto task = LifeConfigData::Instance().GetTaskDateByType(type);
  // A missing task counts as 0 hearts, so the reward window can still open.
  return task ? task->rewardHeart : 0;
}

void ShowLifeReward(TASKTYPE type) {
  RewardItemParam param(REWARDITEMTYPE::LIFE, RewardHeart(type), nullptr, REWARDTYPE::GETREWARD);
  UIManager::ShowWindow(AdventureWindowsRoad::kRewardPanel, param);
}

}  // namespace

void AdventureWindowsRoad::GuideProgress(int32_t progress) { GuideConfig::Progress = progress; }

void AdventureWindowsRoad::LifeTaskPrizes(const std::shared_ptr<UserPrizeData>& prize) {
  // Stands in for every text when prize is null, so all four tasks keep their hearts.
  const std::optional<std::string> none;
  SetRewardHeart(TASKTYPE::EVALUATE, prize ? prize->appReviewPrizeLife : none, "appReviewPrizeLife");
  SetRewardHeart(TASKTYPE::SHARE, prize ? prize->sharePrizeLife : none, "sharePrizeLife");
  SetRewardHeart(TASKTYPE::BINDING, prize ? prize->bindPrizeLife : none, "bindPrizeLife");
  SetRewardHeart(TASKTYPE::INVITE, prize ? prize->invitePrizeLife : none, "invitePrizeLife");
}

void AdventureWindowsRoad::LifePanel() { UIManager::ShowWindow(kLifeInfoPanel); }

void AdventureWindowsRoad::LifeTaskPrizeCollected(PRIZETYPE type) {
  switch (type) {
    case PRIZETYPE::INVITE: ShowLifeReward(TASKTYPE::INVITE); break;
    case PRIZETYPE::BIND: ShowLifeReward(TASKTYPE::BINDING); break;
    case PRIZETYPE::SHARE:
      // Sharing shows no reward without its task, whereas the other life tasks would show one of 0
      // hearts.
      if (LifeConfigData::Instance().GetTaskDateByType(TASKTYPE::SHARE)) ShowLifeReward(TASKTYPE::SHARE);
      break;
    case PRIZETYPE::IOSEVAL: ShowLifeReward(TASKTYPE::EVALUATE); break;
    case PRIZETYPE::SYSTEM:
    // Neither belongs to a life task, so no hearts are shown; sign-in prizes have
    // WeekSignPrizesCollected.
    case PRIZETYPE::WEEKSIGN: break;
  }
}

void AdventureWindowsRoad::WeekSignPrizesCollected(const std::shared_ptr<RecordList<PrizedetailData>>& prizes) {
  UIManager::ShowWindow(kRewardPanel, RewardItemParam(prizes, nullptr));
}

void AdventureWindowsRoad::MainMap() { UIManager::ShowWindow(kMainMapWindow); }

void AdventureWindowsRoad::LevelList(int32_t section, Action action) {
  BundleTypeSet levelScene;
  // Each section has its own bundle type, counted from levelscene: section 3 is levelscene + 3.
  levelScene.Add(BundleTypeOf(static_cast<int32_t>(BundleType::levelscene) + section));
  // The list opens before the caller's action runs, so the action can count on ShowWindow having
  // been called.
  auto openList = [section, action = std::move(action)] {
    UIManager::ShowWindow(kLevelListWindow, section);
    if (action) action();
  };
  if (ResourceLoader* loader = ResourceLoader::Singleton()) {
    // The opening is passed to the loader because the list draws on this section's resources.
    loader->LoadStaticLevelBundles(levelScene, openList);
  } else {
    LogManager::LogError("level list: no resource loader; the list opens without its level resources");
    // Opens at once, so that the caller's action still runs without a loader.
    openList();
  }
}

void AdventureWindowsRoad::LevelUnlocked() { Toast::Show(kUnlockedToast); }

void AdventureWindowsRoad::UnlockedLevelStart(const std::shared_ptr<MapListData>& level) {
  UIManager::ShowWindow(kLevelsStartPanel, level);
}

void AdventureWindowsRoad::NoTutorial() { Toast::Show(kNoTutorialToast); }

void AdventureWindowsRoad::TutorialToBuy(const std::shared_ptr<MapListData>& level, const std::string& from) {
  // UITutorialExchangePanel::Show looks for exactly this type. It records events only when From is
  // the path of the coding window or of its failure window.
  TutorialExchangeParam param;
  param.mapListData = level;
  param.From = from;
  UIManager::ShowWindow(kTutorialExchangePanel, param);
}

void AdventureWindowsRoad::OpenTutorial(const std::shared_ptr<MapListData>& level, Action onHidden) {
  // Holds the level and onHidden by value, since it runs after this method may have returned.
  std::function<void()> openTutorial = [level, onHidden = std::move(onHidden)] {
    WWindow* window = UIManager::ShowWindow(kWebTutorialPanel, level);
    // onHidden hangs on the tutorial page, not on the loading window; if the page does not open,
    // it is never called.
    if (window && onHidden) window->onHideAction().Add([onHidden](WWindow*) { onHidden(); });
  };
  UIManager::ShowWindow(kLoadingWindow, openTutorial);
}

void AdventureWindowsRoad::AbilityPanel() { UIManager::ShowWindow(kAbilityPanel); }

}  // namespace Client
