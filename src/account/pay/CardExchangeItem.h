#pragma once
// One offer of the card exchange: learning cards for lives (or for a level's
// tutorial), with the offer's discount badge and the picture of its place in
// the list. Its button sends the exchange; a successful answer sets the cards,
// lives and coins to the answer's totals and, for lives, shows the reward.
// The lives window and the card exchange window both make their rows of it.

#include <memory>
#include <vector>

#include "account/pay/ExchangeParam.h"
#include "engine/base/Object.h"
#include "engine/ui/Text.h"
#include "net/messages/AdventureMessages.h"
#include "ui/WObject.h"

namespace Client {

class CardExchangeItem : public WObject {
 public:
  static constexpr int kExchangeType = 2;

  // Keeps the offer, the window's parameter, the row's index and the window's
  // card count label, then redraws.
  void SetData(std::shared_ptr<LifeProductData> itemData, const ExchangeParam& exchangeParam, int itemIndex,
               engine::Text* cardText);
  void InitUI();
  // The icon of the row's kind at the row's own position; the other kind's icons hidden.
  void ShowIconByType();
  void OnExchangeClick();

  const std::shared_ptr<LifeProductData>& offer() const { return m_userBuyData; }
  const ExchangeParam& exchangeParam() const { return m_exchangeParam; }

  engine::Ref<engine::Text> dicText;
  engine::Ref<engine::Text> cardText;
  engine::Ref<engine::Text> lifeText;
  std::vector<engine::Ref<engine::SceneObject>> heatIconArr;
  std::vector<engine::Ref<engine::SceneObject>> levelIconArr;
  engine::Ref<engine::SceneObject> heatIconBtn;
  engine::Ref<engine::SceneObject> levelIconBtn;
  engine::Ref<engine::Text> cardCountText;

 private:
  ExchangeParam m_exchangeParam;
  int m_itemIndex = 0;
  std::shared_ptr<LifeProductData> m_userBuyData;
};

}  // namespace Client
