#pragma once
// The system prize window, queued after a login when the server grants
// prizes: one unclaimed entry at a time (title, reason, a cell per prize),
// its claim button taking the entry shown and moving to the next unclaimed
// one; after the last it goes back and the next queued prompt shows. Entries
// already claimed are skipped.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "adventure/UserPrizeItem.h"
#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/messages/RewardMessages.h"
#include "ui/WWindow.h"

namespace Client {

class UIUserPrizePanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UIUserPrizePanel";

  void Init() override;
  using WWindow::Show;
  // The parameter is the user prize answer (a std::shared_ptr<UserPrizeRsp>);
  // anything else leaves the window unshown.
  void Show(std::any param) override;
  // Draws the first unclaimed entry from m_index on (m_index moves to it);
  // false, with nothing changed, when none is left.
  bool ShowReward();
  // The prizes of a text holding a JSON array; empty for any other text.
  static RecordList<PrizedetailData> JsonParse(const std::string& jsonStr);
  UserPrizeItem* AddItem(const std::shared_ptr<PrizedetailData>& prize);
  void DestroyItem();
  // Claims the entry shown; a failed claim (the request layer's toast) leaves
  // it shown and claimable again.
  void OnGetClick();
  void Hide() override;
  void ToBack() override;

  int index() const { return m_index; }
  const std::shared_ptr<UserPrizeRsp>& answer() const { return m_userPrizeRsp; }
  const std::vector<engine::Ref<UserPrizeItem>>& cells() const { return userPrizeItems; }

  engine::Ref<engine::SceneObject> cachaItem;
  engine::Ref<engine::Transform> parent;
  engine::Ref<engine::Image> getBtn;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> desText;

 private:
  std::shared_ptr<PrizedetailListData> Entry(int index) const;
  void OnClaimed(const std::shared_ptr<PrizedetailListData>& entry);

  int m_index = 0;
  RecordList<PrizedetailData> m_currenRewardListData;
  std::vector<engine::Ref<UserPrizeItem>> userPrizeItems;
  std::shared_ptr<UserPrizeRsp> m_userPrizeRsp;
};

// The store-review window: when the child leaves the app to write the review
// and comes back, it goes back and shows the reward window with the review
// task's hearts; it sends no request. A resume without a pause before it does
// nothing.
class AppStoreEvaluation : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UIAppStoreEvaluationWindow";

  using WWindow::Show;
  void Show() override;
  void OnEvaluationClick() {}
  void OnApplicationPause(bool paused) override;

  bool isLoad = false;
};

}  // namespace Client
