#pragma once
// One learning-card pack of the pack window: its cards, price and discount
// badge. A press confirms the purchase (dialog 1004) and pays through the
// payment page; after a successful payment the player's numbers are asked
// for again and the cards come from that answer, not from the page's word.

#include <memory>
#include <string>

#include "account/pay/PayStatus.h"
#include "engine/base/Object.h"
#include "engine/ui/Text.h"
#include "net/messages/AdventureMessages.h"
#include "ui/WObject.h"

namespace Client {

class ProductItem : public WObject {
 public:
  // The payment record's source of a card pack.
  static constexpr int kPaySource = 9;

  // Keeps the pack and its product id text, then InitUI.
  void SetData(std::shared_ptr<UserBuyData> itemData);
  // Nothing without a pack.
  void InitUI();
  void OnBuyClick();
  void OnPayResult(PayStatus resultCode);
  // The outcome of a payment of that pack; the row need not exist any more.
  static void PayResultOf(const UserBuyData& pack, PayStatus resultCode);

  const std::shared_ptr<UserBuyData>& pack() const { return m_userBuyData; }
  const std::string& productId() const { return m_ProductId; }

  engine::Ref<engine::Text> dicText;
  engine::Ref<engine::Text> cardText;
  engine::Ref<engine::Text> moneyText;

 private:
  std::string m_ProductId;
  std::shared_ptr<UserBuyData> m_userBuyData;
};

}  // namespace Client
