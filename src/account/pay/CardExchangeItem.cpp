/*
 * Shows one card exchange offer and carries out the exchange. SetData must come first: without an
 * offer InitUI and OnExchangeClick return at once. A click keeps copies of the offer, type and
 * balance label for the answer, so OnExchanged works from those alone and not from the item. It
 * writes the new balances to GameData, and for lives also records the purchase and opens the
 * reward window.
 */
#include "account/pay/CardExchangeItem.h"

#include <string>

#include "account/pay/PayLabels.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/RewardMessages.h"
#include "ui/RewardItemParam.h"
#include "ui/UIManager.h"

namespace Client {

void CardExchangeItem::SetData(std::shared_ptr<LifeProductData> itemData, const ExchangeParam& exchangeParam,
                               int itemIndex, engine::Ref<engine::Text> cardText) {
  m_userBuyData = std::move(itemData);
  m_exchangeParam = exchangeParam;
  m_itemIndex = itemIndex;
  cardCountText = std::move(cardText);
  InitUI();
}

void CardExchangeItem::InitUI() {
  if (!m_userBuyData) return;
  const LifeProductData& offer = *m_userBuyData;
  PayLabels::Set(lifeText, "x" + std::to_string(offer.lifeCount));
  PayLabels::ShowParent(lifeText, m_exchangeParam.cardType == CARDEXCHANGTYPE::LIFE);
  ShowIconByType();
  PayLabels::Set(cardText, "x" + std::to_string(offer.cardCount));
  PayLabels::Set(dicText, PayLabels::Discount(offer.disCount));
  // A value of 80 shows the discount; 0 and 100 both hide it.
  PayLabels::ShowParent(dicText, offer.disCount > 0 && offer.disCount != 100);
}

void CardExchangeItem::ShowIconByType() {
  const bool life = m_exchangeParam.cardType == CARDEXCHANGTYPE::LIFE;
  auto& own = life ? heatIconArr : levelIconArr;
  auto& other = life ? levelIconArr : heatIconArr;
  // heatIconArr sets the count for both types, and the size tests keep a shorter levelIconArr in
  // range. With lives and index 1, heat icon 1 alone is active; an index beyond the list shows
  // none.
  for (size_t i = 0; i < heatIconArr.size(); ++i) {
    if (i < own.size() && own[i]) own[i]->SetActive(static_cast<int>(i) == m_itemIndex);
    if (i < other.size() && other[i]) other[i]->SetActive(false);
  }
}

void CardExchangeItem::OnExchangeClick() {
  if (!m_userBuyData) return;
  // SetData may replace the item's offer while the request is out; this copy keeps the clicked one
  // alive for the answer.
  std::shared_ptr<LifeProductData> offer = m_userBuyData;
  const CARDEXCHANGTYPE type = m_exchangeParam.cardType;
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_BUY_LIFE_CLICK, offer->lifeCount);
  catalogue::SendRequest(
      std::make_shared<ExchangeProductReq>(offer->productId, m_exchangeParam.mapId, kExchangeType),
      [label = cardCountText, offer, type](ExchangeProductRsp& rsp) { OnExchanged(rsp, label, *offer, type); },
      [] { DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_BUY_LIFE_FAIL_CALLBACK); });
}

void CardExchangeItem::OnExchanged(const ExchangeProductRsp& rsp, const engine::Ref<engine::Text>& label,
                                   const LifeProductData& offer, CARDEXCHANGTYPE type) {
  PayLabels::Set(label, std::to_string(rsp.learningCard));
  GameGrowthNumData& numbers = GameData::growthNumData();
  numbers.set_LearningCard(rsp.learningCard);
  // The card balance is taken even at 0, but a life or coin count of 0 leaves the stored one:
  // cards 0, lives 5, coins 0 sets cards and lives only.
  if (rsp.lifeCount > 0) numbers.set_LifeCount(rsp.lifeCount);
  if (rsp.coinCount > 0) numbers.set_GoldCoins(rsp.coinCount);
  if (type != CARDEXCHANGTYPE::LIFE) return;
  // What was bought comes from the offer; the answer's counts were stored above as balances.
  DataRecord::Buy(REWARDITEMTYPE::LIFE, offer.lifeCount, offer.cardCount);
  UIManager::ShowWindow(RewardItemParam::kWindowPath,
                        RewardItemParam(REWARDITEMTYPE::LIFE, offer.lifeCount, nullptr, REWARDTYPE::GETREWARD));
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_BUY_LIFE_SUCCESS_CALLBACK, offer.lifeCount);
}

}  // namespace Client
