#pragma once
// The ability window: the player's ability level as a medal, the value
// against the value of the next level, the descriptions of both levels and
// the place in the all-time ranking, from the last ability answer. It leads
// to the leaderboard.

#include <memory>

#include "config/data/PlayerData.h"
#include "config/data/ServerRecords.h"
#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/WWindow.h"

namespace Client {

class UIAbilityPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/PlayerInfo/UIAbilityPanel";
  static constexpr const char* kRankPanel = "Kelmarks/UI/Main/UIRankLevelPanel";

  using WWindow::Show;
  void Show() override;
  void InitUI();
  void SetHeadImage(int level) { (void)level; }
  void OnRankClick();

  engine::Ref<engine::Text> abilityText;
  engine::Ref<engine::Text> abilityNextText;
  engine::Ref<engine::Text> abilityDesText;
  engine::Ref<engine::Text> abilityDesNextText;
  engine::Ref<engine::Text> RankText;
  engine::Ref<engine::Text> DesText;
  engine::Ref<engine::Image> currenModelImage;
  engine::Ref<engine::Image> nextModelImage;
  engine::Ref<engine::Slider> abilitySlider;

 private:
  std::shared_ptr<PlayerData> m_playerData;
  std::shared_ptr<MyAlibityRankRsp> m_myAlibityRankData;
};

}  // namespace Client
