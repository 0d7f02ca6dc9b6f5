#pragma once
// The one popup that announces a gain: bought cards, lives from a task, a
// level's first three-star coins, a higher ability level. It plays the reward
// sound, titles itself by the parameter's kind, shows one row per prize and,
// when dismissed (the mask, the back key), lets the prompt queue move on in
// the Begin scene and then runs the parameter's continuation once.

#include <any>
#include <optional>
#include <vector>

#include "adventure/UserPrizeItem.h"
#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/RewardItemParam.h"
#include "ui/WWindow.h"

namespace Client {

class RewardPanel : public WWindow {
 public:
  static constexpr const char* kPath = RewardItemParam::kWindowPath;
  static constexpr int kRewardSound = 20009;

  using WWindow::Show;
  void Show(std::any param) override;
  void SetData();
  // A copy of the row template under parent, bound to the prize; null without a template.
  UserPrizeItem* AddItem(const std::shared_ptr<PrizedetailData>& data);
  void DestroyItem();
  void ToBack() override;
  void OnMaskClick() { ToBack(); }

  // The parameter shown, none when the window was given something else.
  const std::optional<RewardItemParam>& rewardItem() const { return m_rewardItem; }
  const std::vector<engine::Ref<UserPrizeItem>>& userPrizeItems() const { return m_userPrizeItems; }

  engine::Ref<engine::Text> m_textTitle;
  engine::Ref<engine::SceneObject> cachaItem;
  engine::Ref<engine::Transform> parent;
  engine::Ref<engine::SceneObject> abilityParent;
  engine::Ref<engine::Image> mask;
  engine::Ref<engine::Text> abilityName;
  engine::Ref<engine::Image> abilityIcon;

 private:
  std::optional<RewardItemParam> m_rewardItem;
  std::vector<engine::Ref<UserPrizeItem>> m_userPrizeItems;
};

}  // namespace Client
