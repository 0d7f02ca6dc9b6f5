#pragma once
// Shown for a star-gated level while the player is short of stars: the stars
// the level needs and its coin price, with two ways in: pay the coins, or let
// an invited friend help (the friend-help panel).

#include <any>
#include <cstdint>
#include <memory>

#include "config/data/ServerRecords.h"
#include "engine/base/Object.h"
#include "engine/ui/Text.h"
#include "ui/WWindow.h"

namespace Client {

class UIStarLackOfTipsPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UIStarLackOfTipsPanel";
  static constexpr const char* kFriendHelpPanel = "Kelmarks/UI/Main/UIFriendHelpPanel";

  using WWindow::Show;
  void Show(std::any param) override;
  void OnHelpFriendClick();
  void OnCardBuyLevelClick();

  // The coin price of a level unlock: the learning-card price x 60, in 64 bits.
  static int64_t UnlockPrice();
  const std::shared_ptr<MapListData>& mapListData() const { return m_mapListData; }

  engine::Ref<engine::Text> starText;
  engine::Ref<engine::Text> CardText;

 private:
  std::shared_ptr<MapListData> m_mapListData;
};

}  // namespace Client
