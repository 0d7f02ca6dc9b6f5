#pragma once
// The weekly sign-in window, queued after a login when the answer carries a
// period: the period's dates, one cell per day with its prizes and its place
// (past, today, later), and the button that claims today's prizes. A claim
// that succeeds shows the reward window (whose dismissal moves the prompt
// queue on) and sends this window back; a failed one leaves it open.

#include <vector>

#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/messages/AdventureMessages.h"
#include "ui/WObject.h"
#include "ui/WWindow.h"

namespace Client {

// One prize of a day: its sign-in picture and "x" with its count.
class WeekSignInRewardItem : public WObject {
 public:
  void SetData(const std::shared_ptr<PrizedetailData>& prizedetailData);

  engine::Ref<engine::Image> iconImg;
  engine::Ref<engine::Text> countText;
};

// One day of the period.
class WeekSignInItem : public WObject {
 public:
  // Nothing for a day without prizes; else the day's label, its place
  // against the current day and its prizes in the cells while both last.
  void SetData(int day, const std::shared_ptr<RecordList<PrizedetailData>>& datas);

  std::vector<engine::Ref<WeekSignInRewardItem>> rewardItems;
  engine::Ref<engine::SceneObject> seleteGo;
  engine::Ref<engine::SceneObject> haveGo;
  engine::Ref<engine::Text> dayText;
};

class UIWeekSignInPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/SignIn/UIWeekSignInPanel";
  static constexpr int kDayTextBase = 1051;

  void Init() override;
  using WWindow::Show;
  // Shows nothing without a stored weekly answer; no parameter is read.
  void Show(std::any param) override;
  void InitUI();
  void ToBack() override;
  void OnGetReward();

  const std::vector<engine::Ref<WeekSignInItem>>& days() const { return weekSignInItems; }

  engine::Ref<engine::Transform> parent;
  engine::Ref<engine::Image> getBtn;
  engine::Ref<engine::Text> timeText;

 private:
  std::vector<engine::Ref<WeekSignInItem>> weekSignInItems;
};

}  // namespace Client
