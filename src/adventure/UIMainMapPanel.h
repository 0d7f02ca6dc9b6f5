#pragma once
// The adventure's chapter map: one button per section with the stars won in
// it, a cloud and a lock over each locked section, a bobbing head on the
// selected section, the total of all stars and the lives. A section button
// asks for the section's level list, whose answer opens the level list; the
// rank, rule, star and life buttons open their panels.
//
// Position i of the section list belongs to button i and section number i + 1;
// the clouds and locks start at the second section (entry i - 1 for position i).

#include <memory>
#include <vector>

#include "config/data/PlayerData.h"
#include "config/data/ServerRecords.h"
#include "engine/anim/Tween.h"
#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIButtonExtension.h"
#include "ui/UITitleBarPanel.h"
#include "ui/WWindow.h"

namespace Client {

class UIMainMapPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UIMainMapWindow";
  static constexpr const char* kHudWindow = "Kelmarks/UI/Main/UIMainHudWindow";
  static constexpr const char* kLevelListWindow = "Kelmarks/UI/Main/UILevelListWindow";
  static constexpr const char* kRankPanel = "Kelmarks/UI/Main/UIRankLevelPanel";
  static constexpr const char* kLifeInfoPanel = "Kelmarks/UI/Main/LifeInfoPanel";
  static constexpr const char* kLoadingWindow = "Kelmarks/UI/Common/UILoadingWindow";
  static constexpr const char* kBuildingToast = "关卡正在建设中,敬请期待!";
  static constexpr const char* kUpdateToast = "功能已更新，请去商店下载最新版本!";

  void Init() override;
  using WWindow::Show;
  void Show() override;
  void OnHide() override;
  void ToBack() override;
  void OnDestroyed() override;

  void Refresh(const std::shared_ptr<MyScenesRsp>& data);
  void UpdatePlayHead();
  void OnMapClick(int index);
  void OnLockCloudClick(int index);
  void OnTipsLockClick(int index);
  void ChangeTouch() { cantouch = false; }
  void ShowHideUnlockTips(int index, int needStarCount);
  void ShowUnlockTips();
  void OnRankClick();
  void OnRuleClick();
  void OnStarsClick();
  void OnLifeClick();
  void OnCardClick() {}

  bool IsCloudMoveIng() const { return m_IsCloudMoveIng; }
  bool IsPlayerBobbing() const { return m_CurTweener.IsActive(); }

  std::vector<engine::Ref<UIButtonExtension>> levelBtn;
  std::vector<engine::Ref<UIButtonExtension>> levelUnLock;
  std::vector<engine::Ref<engine::Text>> starCount;
  std::vector<engine::Ref<engine::Image>> player;
  std::vector<engine::Ref<engine::SceneObject>> levelLock;
  std::vector<engine::Ref<engine::SceneObject>> yunImage;
  engine::Ref<engine::Text> tottleCount;
  engine::Ref<engine::Text> lifeCount;
  engine::Ref<engine::Text> lifeCountDown;
  std::vector<engine::Ref<engine::Text>> UnLockTips;
  engine::Ref<UITitleBarPanel> UITitleBar;

 private:
  void OnCountMessage(const std::string& key, const int& count);
  void SetCountDownBox(bool shown);
  // The stored life record's countdown in seconds; -1 without a record.
  static int StoredCountDown();

  std::shared_ptr<PlayerSetting> m_setting;
  engine::TweenHandle m_CurTweener;
  std::vector<engine::Vec3> localPosPlayList;
  engine::Ref<UIButtonExtension> mRanBtn;
  bool cantouch = false;
  bool m_IsCloudMoveIng = false;
};

}  // namespace Client
