/*
 * Shows one prize by choosing a sprite from its kind and writing its count.
 */
#include "adventure/UserPrizeItem.h"

#include <string>

#include "engine/assets/AssetKinds.h"
#include "ui/UITools.h"

namespace Client {

void UserPrizeItem::SetItemData(std::shared_ptr<PrizedetailData> userPrizeData, bool isSystem) {
  m_userPrizeData = std::move(userPrizeData);
  // The null prize is stored first, so prize() returns null while the picture and count text keep
  // what they showed before.
  if (!m_userPrizeData) return;
  const auto type = static_cast<REWARDITEMTYPE>(m_userPrizeData->type);
  if (images) {
    engine::Sprite* sprite = isSystem ? UITools::GetSystemRewardImageByType(type) : UITools::GetRewardLightImageByType(type);
    images->set_sprite(sprite);
    images->SetNativeSize();
  }
  if (count) count->set_text("x" + std::to_string(m_userPrizeData->count));
}

}  // namespace Client
