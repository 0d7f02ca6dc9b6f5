#pragma once
// One row of learning cards for lives or level tutorials: the cards it costs,
// what it gives, its discount badge and the icon of its position. The card
// exchange window and the lives window both build their rows of it. A press
// exchanges the row's own offer; a successful answer sets the player's cards,
// lives and coins, and a life exchange announces the lives it bought.

#include <memory>
#include <vector>

#include "account/pay/ExchangeParam.h"
#include "engine/base/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "net/messages/AdventureMessages.h"
#include "ui/WObject.h"

namespace Client {

class ExchangeProductRsp;

class CardExchangeItem : public WObject {
 public:
  static constexpr int kExchangeType = 2;

  // Keeps the arguments (cardText is the window's card count label), then InitUI.
  void SetData(std::shared_ptr<LifeProductData> itemData, const ExchangeParam& exchangeParam, int itemIndex,
               engine::Ref<engine::Text> cardText);
  // Nothing without an offer.
  void InitUI();
  // The row's own kind of icon only at its position; the other kind hidden.
  void ShowIconByType();
  void OnExchangeClick();

  const std::shared_ptr<LifeProductData>& offer() const { return m_userBuyData; }
  const ExchangeParam& exchangeParam() const { return m_exchangeParam; }
  int itemIndex() const { return m_itemIndex; }

  engine::Ref<engine::Text> dicText;
  engine::Ref<engine::Text> cardText;
  engine::Ref<engine::Text> lifeText;
  std::vector<engine::Ref<engine::SceneObject>> heatIconArr;
  std::vector<engine::Ref<engine::SceneObject>> levelIconArr;
  engine::Ref<engine::SceneObject> heatIconBtn;
  engine::Ref<engine::SceneObject> levelIconBtn;
  engine::Ref<engine::Text> cardCountText;

 private:
  // The offer and the kind as they were at the press: the row may be rebound before the answer.
  static void OnExchanged(const ExchangeProductRsp& rsp, const engine::Ref<engine::Text>& label,
                          const LifeProductData& offer, CARDEXCHANGTYPE type);

  ExchangeParam m_exchangeParam;
  int m_itemIndex = 0;
  std::shared_ptr<LifeProductData> m_userBuyData;
};

// A scene component of the exchange template with nothing of its own.
class ExchangePanel : public engine::SceneBehaviour {};

}  // namespace Client
