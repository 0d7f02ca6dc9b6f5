#pragma once
// Where the adventure's answers lead: the guide progress, the life task
// rewards and the life panel, the reward panel of a collected prize, the
// chapter map, the level list with its level resources, the toast and the
// start panel of an unlocked level, a level's tutorial and the ability
// panel. Installed into the request catalogue when the adventure's types are
// registered.

#include "net/messages/CatalogueRoads.h"

namespace Client {

class AdventureWindowsRoad final : public AdventureRoad {
 public:
  static constexpr const char* kLifeInfoPanel = "Kelmarks/UI/Main/LifeInfoPanel";
  static constexpr const char* kRewardPanel = "Kelmarks/UI/Main/RewardPanel";
  static constexpr const char* kMainMapWindow = "Kelmarks/UI/Main/UIMainMapWindow";
  static constexpr const char* kLevelListWindow = "Kelmarks/UI/Main/UILevelListWindow";
  static constexpr const char* kLevelsStartPanel = "Kelmarks/UI/Main/UILevelsStartPanel";
  static constexpr const char* kTutorialExchangePanel = "Kelmarks/UI/Main/UITutorialExchangePanel";
  static constexpr const char* kLoadingWindow = "Kelmarks/UI/Common/UILoadingWindow";
  static constexpr const char* kWebTutorialPanel = "Kelmarks/UI/Main/WebTutorialPanel";
  static constexpr const char* kAbilityPanel = "Kelmarks/UI/Main/PlayerInfo/UIAbilityPanel";
  static constexpr const char* kUnlockedToast = "解锁关卡成功!";
  static constexpr const char* kNoTutorialToast = "此关卡暂时没有教程";

  void GuideProgress(int32_t progress) override;
  // The reward hearts of the life tasks, each prize text read as a decimal
  // integer (a text that is none leaves the task's hearts, logged): EVALUATE
  // from appReviewPrizeLife, SHARE, BINDING and INVITE from theirs.
  void LifeTaskPrizes(const std::shared_ptr<UserPrizeData>& prize) override;
  void LifePanel() override;
  // The reward panel with the task's hearts (INVITE, BINDING, EVALUATE; SHARE
  // only while the share task is configured).
  void LifeTaskPrizeCollected(PRIZETYPE type) override;
  void WeekSignPrizesCollected(const std::shared_ptr<RecordList<PrizedetailData>>& prizes) override;
  void MainMap() override;
  // The section's level resources load (at once without a resource loader,
  // logged), then the list opens and action runs.
  void LevelList(int32_t section, Action action) override;
  // The toast kUnlockedToast; then the level's start panel.
  void LevelUnlocked() override;
  void UnlockedLevelStart(const std::shared_ptr<MapListData>& level) override;
  // The toast kNoTutorialToast; the tutorial exchange panel; the loading
  // window, which then opens the tutorial's window.
  void NoTutorial() override;
  void TutorialToBuy(const std::shared_ptr<MapListData>& level, const std::string& from) override;
  void OpenTutorial(const std::shared_ptr<MapListData>& level, Action onHidden) override;
  void AbilityPanel() override;
};

}  // namespace Client
