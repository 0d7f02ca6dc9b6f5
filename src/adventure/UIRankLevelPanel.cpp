/*
 * Shows two rankings through one recycling list view, with a toggle choosing between them. A
 * switch passes through OnToggleChange to a request method, which redraws from the list kept in
 * GameData or asks the server and stores the answer before calling UpdateItem. The row data must
 * be set before the item count changes, because OnGetItemByIndex reads it to build the rows. An
 * opening counter, raised by both Show and ToBack, ties each answer to the opening that asked for
 * it.
 */
#include "adventure/UIRankLevelPanel.h"

#include <string>

#include "account/PlayerInfoParam.h"
#include "adventure/AdventureRequests.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "ui/UIManager.h"

namespace Client {

namespace {
constexpr int kInitialRows = 6;
void SetShown(engine::Text* text, bool shown) {
  if (text) text->sceneObject().SetActive(shown);
}
}  // namespace

void UIRankLevelPanel::Init() {
  WWindow::Init();
  SetShown(allText.get(), false);
  SetShown(weekText.get(), false);
  // The list view is set up once. No rank data is held at the first setup, so the row callback
  // returns null for every index until UpdateItem supplies a list.
  if (mLoopListView && !mLoopListView->ListViewInited()) {
    engine::Ref<UIRankLevelPanel> self(this);
    mLoopListView->InitListView(kInitialRows, [self](engine::LoopListView& list, int index) {
      return self ? self->OnGetItemByIndex(list, index) : nullptr;
    });
  }
}

void UIRankLevelPanel::Show() {
  WWindow::Show();
  ++m_Opening;
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_RANKING_LOAD);
  if (toggle1) {
    engine::Ref<UIRankLevelPanel> self(this);
    // Each Show adds this listener and ToBack removes it; without the removal, a reopened panel
    // would handle one switch several times.
    toggle1->onValueChanged().AddListener([self](bool on) {
      if (self) self->OnToggleChange(on);
    });
    toggle1->set_isOn(true);
  }
  if (toggle2) toggle2->set_isOn(false);
  m_currenType = RANKTYPE::ALL;
  // If setting the toggle has already sent the request through the listener, the pending flag
  // keeps this call from sending a second one.
  REQAllRank();
  if (mLoopListView && mLoopListView->ItemTotalCount() > 0) mLoopListView->MovePanelToItemIndex(0, 0);
}

void UIRankLevelPanel::SetHeadings(bool all) {
  SetShown(allText.get(), all);
  SetShown(weekText.get(), !all);
}

void UIRankLevelPanel::REQAllRank() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_RANKING_PROGRESS_TOP_CLICK);
  if (IsReqAllRank) {
    m_currenType = RANKTYPE::ALL;
    UpdateItem(GameData::rankData().GetAllRankList(), GameData::rankData().GetMyRankByAll());
  } else if (!m_AllRankPending) {
    m_AllRankPending = true;
    engine::Ref<UIRankLevelPanel> self(this);
    const int opening = m_Opening;
    AdventureRequests::Current().AllRank([self, opening](std::shared_ptr<AllRankRsp> rsp) {
      // Suppose an opening numbered 1 is closed (2) and reopened (3): an answer carrying 1 is
      // dropped here, before it can clear the pending flag that now belongs to the new request.
      if (!self || self->m_Opening != opening) return;
      self->m_AllRankPending = false;
      if (!rsp) return;
      self->IsReqAllRank = true;
      GameData::rankData().set_allRank(rsp);
      self->m_currenType = RANKTYPE::ALL;
      self->UpdateItem(GameData::rankData().GetAllRankList(), GameData::rankData().GetMyRankByAll());
    });
  }
  SetHeadings(true);
}

void UIRankLevelPanel::OnToggleChange(bool isShow) {
  (void)isShow;
  // The choice rests on toggle1's own state, so the value passed by the event does not matter.
  if (toggle1 && toggle1->isOn()) REQAllRank();
  else REQWeekRank();
}

void UIRankLevelPanel::REQWeekRank() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_RANKING_PROGRESS_CLICK);
  if (IsReqWeekRank) {
    m_currenType = RANKTYPE::PROGRESS;
    SetHeadings(false);
    UpdateItem(GameData::rankData().GetWeekRankList(), GameData::rankData().GetMyRankByWeek());
    return;
  }
  if (m_WeekRankPending) return;
  m_WeekRankPending = true;
  engine::Ref<UIRankLevelPanel> self(this);
  const int opening = m_Opening;
  AdventureRequests::Current().WeekRank([self, opening](std::shared_ptr<WeekRankRsp> rsp) {
    if (!self || self->m_Opening != opening) return;
    self->m_WeekRankPending = false;
    if (!rsp) return;
    self->IsReqWeekRank = true;
    GameData::rankData().set_weekRank(rsp);
    self->m_currenType = RANKTYPE::PROGRESS;
    // Type and heading change only once the weekly answer is in; until then the earlier list stays
    // on view under its own heading.
    self->SetHeadings(false);
    if (self->weekText) self->weekText->set_text("新增能力值排行榜 (" + rsp->startTime + "-" + rsp->endTime + ")");
    self->UpdateItem(GameData::rankData().GetWeekRankList(), GameData::rankData().GetMyRankByWeek());
  });
}

void UIRankLevelPanel::UpdateItem(const RecordList<RankListData>& rankList, const std::shared_ptr<RankListData>& myData) {
  m_rankListData = rankList;
  m_myRankData = myData;
  if (mLoopListView && mLoopListView->ListViewInited()) {
    // Passing through zero makes a switch between two lists of equal length, such as 100 and 100
    // rows, still a change of count.
    mLoopListView->SetListItemCount(0, true);
    if (!m_rankListData.empty()) mLoopListView->SetListItemCount(static_cast<int>(m_rankListData.size()), true);
  }
  if (myRankItem) {
    myRankItem->sceneObject().SetActive(m_myRankData != nullptr);
    myRankItem->SetItemData(m_myRankData, m_currenType);
  }
}

engine::LoopListViewItem* UIRankLevelPanel::OnGetItemByIndex(engine::LoopListView& list, int index) {
  // An index outside the current list or an empty entry gives no row, which also covers calls made
  // before any data has arrived.
  if (index < 0 || index >= static_cast<int>(m_rankListData.size()) || !m_rankListData[index]) return nullptr;
  engine::RectTransform* content = list.content();
  if (!content || content->transform().childCount() == 0) return nullptr;
  engine::LoopListViewItem* item = list.NewListViewItem(content->transform().GetChild(0)->sceneObject().name());
  if (!item) return nullptr;
  item->sceneObject().set_name(std::to_string(index));
  RankItem* row = item->sceneObject().GetComponent<RankItem>();
  if (!row) row = &item->sceneObject().AddComponent<RankItem>();
  // Items are reused for different indices, so InitUI runs once per item while the data below is
  // set on every request.
  if (!item->IsInitHandlerCalled()) {
    item->set_IsInitHandlerCalled(true);
    row->InitUI();
  }
  row->SetItemData(m_rankListData[index], m_currenType);
  return item;
}

void UIRankLevelPanel::ToBack() {
  SetShown(allText.get(), false);
  SetShown(weekText.get(), false);
  IsReqAllRank = false;
  IsReqWeekRank = false;
  // The pending flags are cleared by hand because an answer dropped for its old opening number
  // returns before it would clear them.
  m_AllRankPending = false;
  m_WeekRankPending = false;
  ++m_Opening;
  if (toggle1) toggle1->onValueChanged().RemoveAllListeners();
  WWindow::ToBack();
}

void UIRankLevelPanel::OnPlayerJumpClick() {
  if (!m_myRankData) return;
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_RANKING_PROGRESS_MYSELF_CLICK);
  PlayerInfoParam info;
  info.IsSelf = true;
  info.UserId = "0";
  info.UserName = m_myRankData->UserName;
  info.HeadPhoto = m_myRankData->HeadPhoto;
  info.AbilityValue = m_myRankData->AbilityValue;
  UIManager::ShowWindow(kPlayerInfoPanel, info);
  // Ranks count from 1 and rows from 0, so rank 1 scrolls to row 0 and rank 100 to row 99; for any
  // other rank the list stays where it is.
  if (m_myRankData->Rank >= 1 && m_myRankData->Rank <= 100) OnJumpClicked(m_myRankData->Rank - 1);
}

void UIRankLevelPanel::OnJumpClicked(int itemIndex) {
  if (mLoopListView && mLoopListView->ItemTotalCount() > 0) mLoopListView->MovePanelToItemIndex(itemIndex, 0);
}

}  // namespace Client
