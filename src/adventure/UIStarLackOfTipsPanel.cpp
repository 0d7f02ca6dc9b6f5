/*
 * Holds the level handed to Show and offers two ways to unlock it. Show fills in the star and
 * price labels, while the buy handler works the price out again, checks its range and the player's
 * coins, and sends the unlock request, closing the panel only from the request's callback.
 */
#include "adventure/UIStarLackOfTipsPanel.h"

#include <limits>
#include <string>

#include "adventure/AdventureRequests.h"
#include "config/data/GameData.h"
#include "core/utils/StringUtils.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"
#include "ui/UITools.h"

namespace Client {

int64_t UIStarLackOfTipsPanel::UnlockPrice() {
  // Widening comes before the multiplication: a card price of 40,000,000 gives 2,400,000,000,
  // which a 32-bit int cannot hold.
  return static_cast<int64_t>(GameData::mapData().openMapLearningCardNum()) * 60;
}

void UIStarLackOfTipsPanel::Show(std::any param) {
  const auto* level = std::any_cast<std::shared_ptr<MapListData>>(&param);
  m_mapListData = level ? *level : nullptr;
  WWindow::Show(param);
  if (!m_mapListData) return;
  if (starText) starText->set_text(StringUtils::GetJointAndXText(m_mapListData->Openstars));
  if (CardText) CardText->set_text("x" + std::to_string(UnlockPrice()));
}

void UIStarLackOfTipsPanel::OnHelpFriendClick() {
  // This copy keeps the level alive for the next panel, whatever closing does to the member.
  std::shared_ptr<MapListData> level = m_mapListData;
  ToBack();
  UIManager::ShowWindow(kFriendHelpPanel, level);
}

void UIStarLackOfTipsPanel::OnCardBuyLevelClick() {
  if (!m_mapListData) return;
  const int64_t price = UnlockPrice();
  // A price beyond the counters' range can never be paid.
  if (price > std::numeric_limits<int32_t>::max() || price < std::numeric_limits<int32_t>::min()) {
    Toast::Show(UITools::kLackCoinsToast);
    return;
  }
  if (UITools::CheckEnough(GROWTHTYPE::GOLDCOINS, static_cast<int>(price)) == UITools::RESULT::LACK) return;
  engine::Ref<UIStarLackOfTipsPanel> self(this);
  AdventureRequests::Current().REQUnLockMap(
      UNLOCKMAPTYPE::COIN, m_mapListData->Mapid,
      [self] {
        if (self) self->ToBack();
      },
      "");
}

}  // namespace Client
