/*
 * Fills the weekly sign-in window from the stored sign-in data and claims the current day's
 * prizes. Init collects the day cells from the children of parent, and InitUI hands each cell its
 * day number and prizes; the cell then compares that number with the current day. A successful
 * claim closes the window.
 */
#include "account/rewards/UIWeekSignInPanel.h"

#include "config/TextConfig.h"
#include "config/data/GameData.h"
#include "net/messages/CommonNetRequest.h"
#include "ui/UITools.h"

namespace Client {

void WeekSignInRewardItem::SetData(const std::shared_ptr<PrizedetailData>& prizedetailData) {
  if (!prizedetailData) return;
  if (countText) countText->set_text("x" + std::to_string(prizedetailData->count));
  if (iconImg) iconImg->set_sprite(UITools::GetRewardImageByType(static_cast<REWARDITEMTYPE>(prizedetailData->type)));
}

void WeekSignInItem::SetData(int day, const std::shared_ptr<RecordList<PrizedetailData>>& datas) {
  if (!datas) return;
  // Day 1 takes text 1052 and day 7 text 1058.
  if (dayText) dayText->set_text(TextConfig::GetString(UIWeekSignInPanel::kDayTextBase + day));
  const int today = GameData::WeekSign().CurrenDay;
  // If today is 3, days 1 and 2 get the past mark, day 3 the current one, and day 4 onwards
  // neither.
  const bool past = day < today;
  const bool current = day == today;
  if (haveGo) haveGo->SetActive(past);
  if (seleteGo) seleteGo->SetActive(current);
  // A day shows as many rewards as it gives; the slots it does not use stay hidden.
  for (size_t i = 0; i < rewardItems.size(); ++i) {
    if (!rewardItems[i]) continue;
    const bool used = i < datas->size();
    rewardItems[i]->sceneObject().SetActive(used);
    if (used) rewardItems[i]->SetData((*datas)[i]);
  }
}

void UIWeekSignInPanel::Init() {
  WWindow::Init();
  // Emptied first so that a repeated Init does not list cells twice. Child order decides the day:
  // the first cell found is day 1.
  weekSignInItems.clear();
  if (!parent) return;
  for (int i = 0; i < parent->childCount(); ++i)
    if (auto* day = parent->GetChild(i)->sceneObject().GetComponent<WeekSignInItem>())
      weekSignInItems.emplace_back(day);
}

void UIWeekSignInPanel::Show(std::any param) {
  m_Param_ = std::move(param);
  if (!GameData::WeekSign().UserSign()) return;
  InitUI();
  WWindow::Show();
  RemoveUIClickListener(getBtn.get(), Delegate<>(this, &UIWeekSignInPanel::OnGetReward));
  AddUIClickListener(getBtn.get(), Delegate<>(this, &UIWeekSignInPanel::OnGetReward));
}

void UIWeekSignInPanel::InitUI() {
  if (weekSignInItems.empty()) return;
  GameWeekSignData& week = GameData::WeekSign();
  const auto answer = week.UserSign();
  if (timeText && answer && answer->weekSign) {
    const WeekSignData& period = *answer->weekSign;
    timeText->set_text(period.Starttime.value_or("") + "-" + period.Endtime.value_or(""));
  }
  // Days count from 1 and cells from 0, and the shorter of the two ends the loop: 7 days with 5
  // cells fill days 1 to 5.
  for (int day = 1; day - 1 < week.GetWeekDataCount() && day - 1 < static_cast<int>(weekSignInItems.size()); ++day)
    if (WeekSignInItem* cell = weekSignInItems[day - 1].get()) cell->SetData(day, week.GetWeekSignPrizeDataByDay(day));
}

void UIWeekSignInPanel::OnGetReward() {
  engine::Ref<UIWeekSignInPanel> self(this);
  CommonNetRequest::Singleton().REQGetPrizeByType(PRIZETYPE::WEEKSIGN, GameData::WeekSign().CurrenId, 0, [self] {
    // Runs on success only, so a failed claim can be pressed again.
    if (self) self->ToBack();
  });
}

void UIWeekSignInPanel::ToBack() {
  WWindow::ToBack();
  RemoveUIClickListener(getBtn.get(), Delegate<>(this, &UIWeekSignInPanel::OnGetReward));
}

}  // namespace Client
