#pragma once
// The lives window: the life count, the countdown to the next life, two
// offers of lives for learning cards and one earning entry (the daily share,
// or the store review), read from the life answer of the game data. The life
// answer opens it; its countdown text follows the life holder's per-second
// ticks, also while the window is hidden, for as long as it exists.

#include <memory>
#include <string>
#include <vector>

#include "adventure/LifeConfigData.h"
#include "config/data/ServerRecords.h"
#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Text.h"
#include "ui/WWindow.h"

namespace Client {

class LifeInfoPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/LifeInfoPanel";
  static constexpr const char* kExchangeRow = "CardExchangeItem";
  static constexpr const char* kTaskRow = "TaskListItem";
  static constexpr int kExchangeRows = 2;
  static constexpr const char* kFullLivesText = "生命值满{0}点,不自动增长体力";
  static constexpr const char* kIosHint = "编程的世界需要更多的思考，请努力前进吧";
  static constexpr const char* kShareHint = "每天分享都可以获得<color=#DD4C10FF>生命值x1</color>哦~";
  static constexpr const char* kReviewHint = "评价一次可获得<color=#DD4C10FF>生命值x2</color>哦~";

  void Init() override;
  void OnStart() override;
  using WWindow::Show;
  void Show() override;
  void OnDestroyed() override;

  void ExchangeLifeREQ();
  void UpdateHpInfoViewUI(const std::string& key, const std::shared_ptr<LifeRsp>& life);
  void SetDesText();
  void ShareUpdate();
  void EvaluateUpdate();
  // One countdown tick: the countdown text (or the full-lives text) and, at a
  // whole hour or at the end, the life answer asked for again.
  void Timer();
  engine::LoopListViewItem* OnGetItemByIndexEX(engine::LoopListView& listView, int index);
  engine::LoopListViewItem* OnGetItemByIndex(engine::LoopListView& listView, int index);
  void InitUI() {}

  void OnShareClick();
  void OnGetShareClick();
  void OnEvaluationClick();
  void OnGetEvaluationRewardClick();

  const RecordList<LifeProductData>& offers() const { return m_atalist; }

  engine::Ref<engine::Text> m_timeText;
  engine::Ref<engine::Text> taskDesText;
  engine::Ref<engine::Text> DesText;
  engine::Ref<engine::Image> getBtn;
  engine::Ref<engine::Image> shareVeBtn;
  engine::Ref<engine::Text> lifeCountText;
  engine::Ref<engine::Text> nouseText;
  engine::Ref<engine::LoopListView> exchangeListView;
  engine::Ref<engine::LoopListView> taskListView;
  std::vector<std::shared_ptr<TaskItemData>> taskItemDataList;

 private:
  void OnLifeCountDown(const std::string& key, const int& count);
  void ShowLifeCount();
  // The label of the share or review button (its child "Text").
  void SetShareButtonLabel(const std::string& text);

  RecordList<LifeProductData> m_atalist;
  bool m_subscribed = false;
};

}  // namespace Client
