#pragma once
// The leaderboard: two tabs, the all-time ability ranking and the week's new
// progress, each a recycling list of rows plus a fixed row for the player's
// own entry. Each list is fetched once per opening (the first switch to the
// weekly tab fetches that one); a request on its way is not sent again, and
// a failed answer leaves the list unfetched so the next switch asks again.

#include <memory>

#include "adventure/RankItem.h"
#include "config/data/ServerRecords.h"
#include "engine/base/Object.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/WWindow.h"

namespace Client {

class UIRankLevelPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UIRankLevelPanel";
  static constexpr const char* kPlayerInfoPanel = "Kelmarks/UI/Main/PlayerInfo/UIPlayerInfoPanel";

  void Init() override;
  using WWindow::Show;
  void Show() override;
  void ToBack() override;

  void REQAllRank();
  void REQWeekRank();
  void OnToggleChange(bool isShow);
  void UpdateItem(const RecordList<RankListData>& rankList, const std::shared_ptr<RankListData>& myData);
  void OnPlayerJumpClick();
  void OnJumpClicked(int itemIndex);

  RANKTYPE currentType() const { return m_currenType; }
  const RecordList<RankListData>& shownList() const { return m_rankListData; }

  engine::Ref<engine::LoopListView> mLoopListView;
  engine::Ref<engine::Toggle> toggle1;
  engine::Ref<engine::Toggle> toggle2;
  engine::Ref<RankItem> myRankItem;
  engine::Ref<engine::Text> allText;
  engine::Ref<engine::Text> weekText;
  bool IsReqAllRank = false;
  bool IsReqWeekRank = false;

 private:
  engine::LoopListViewItem* OnGetItemByIndex(engine::LoopListView& list, int index);
  void SetHeadings(bool all);

  RecordList<RankListData> m_rankListData;
  std::shared_ptr<RankListData> m_myRankData;
  RANKTYPE m_currenType = RANKTYPE::ALL;
  bool m_AllRankPending = false;
  bool m_WeekRankPending = false;
  // Answers of an earlier opening are dropped.
  int m_Opening = 0;
};

}  // namespace Client
