#include "account/pay/CardExchangeItem.h"

#include <string>

#include "adventure/RewardItemParam.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "net/CatalogueSupport.h"
#include "net/NLoader.h"
#include "net/messages/RewardMessages.h"
#include "ui/UIManager.h"

namespace Client {

namespace {
constexpr const char* kRewardPanel = "Kelmarks/UI/Main/RewardPanel";

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->set_text(text);
}

// The parent of a label (its badge or frame) shown or hidden.
void ShowParent(const engine::Ref<engine::Text>& label, bool shown) {
  if (!label) return;
  if (engine::Transform* parent = label->transform().parent()) parent->sceneObject().SetActive(shown);
}
}  // namespace

void CardExchangeItem::SetData(std::shared_ptr<LifeProductData> itemData, const ExchangeParam& exchangeParam,
                               int itemIndex, engine::Text* cardText_) {
  m_userBuyData = std::move(itemData);
  m_exchangeParam = exchangeParam;
  m_itemIndex = itemIndex;
  cardCountText = engine::Ref<engine::Text>(cardText_);
  InitUI();
}

void CardExchangeItem::InitUI() {
  if (!m_userBuyData) return;
  const LifeProductData& offer = *m_userBuyData;
  SetText(lifeText, "x" + std::to_string(offer.lifeCount));
  ShowParent(lifeText, m_exchangeParam.cardType == CARDEXCHANGTYPE::LIFE);
  ShowIconByType();
  SetText(cardText, "x" + std::to_string(offer.cardCount));
  SetText(dicText, std::to_string(offer.disCount / 10) + "折");
  ShowParent(dicText, offer.disCount > 0 && offer.disCount != 100);
}

void CardExchangeItem::ShowIconByType() {
  const bool life = m_exchangeParam.cardType == CARDEXCHANGTYPE::LIFE;
  auto& own = life ? heatIconArr : levelIconArr;
  auto& other = life ? levelIconArr : heatIconArr;
  for (size_t i = 0; i < heatIconArr.size(); ++i) {
    if (i < own.size() && own[i]) own[i]->SetActive(static_cast<int>(i) == m_itemIndex);
    if (i < other.size() && other[i]) other[i]->SetActive(false);
  }
}

void CardExchangeItem::OnExchangeClick() {
  if (!m_userBuyData) return;
  const std::shared_ptr<LifeProductData> offer = m_userBuyData;
  const ExchangeParam param = m_exchangeParam;
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_BUY_LIFE_CLICK, offer->lifeCount);
  const bool life = param.cardType == CARDEXCHANGTYPE::LIFE;
  auto request =
      std::make_shared<ExchangeProductReq>(life ? offer->productId : param.productId, param.mapId, kExchangeType);
  engine::Ref<CardExchangeItem> self(this);
  request->SetCallBack([self, offer, life](Framework::NHSender& sent) {
    if (!catalogue::Usable(sent)) {
      DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_BUY_LIFE_FAIL_CALLBACK);
      return;
    }
    const auto* rsp = sent.GetReceiver<ExchangeProductRsp>();
    if (!rsp) return;
    GameGrowthNumData& numbers = GameData::growthNumData();
    if (self && self->cardCountText) self->cardCountText->set_text(std::to_string(rsp->learningCard));
    numbers.set_LearningCard(rsp->learningCard);
    if (rsp->lifeCount > 0) numbers.set_LifeCount(rsp->lifeCount);
    if (rsp->coinCount > 0) numbers.set_GoldCoins(rsp->coinCount);
    if (!life) return;
    DataRecord::Buy(REWARDITEMTYPE::LIFE, offer->lifeCount, offer->cardCount);
    UIManager::ShowWindow(kRewardPanel,
                          RewardItemParam(REWARDITEMTYPE::LIFE, offer->lifeCount, nullptr, REWARDTYPE::GETREWARD));
    DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_BUY_LIFE_SUCCESS_CALLBACK, offer->lifeCount);
  });
  Framework::NLoader::Send(request);
}

}  // namespace Client
