#pragma once
// The payment entry of the purchase windows. The client manager makes it at
// start-up. Every purchase takes the payment page road: the payment page
// window opens for the product and reports the outcome to the caller.

#include <functional>

#include "account/pay/PayStatus.h"
#include "core/utils/TSingleton.h"
#include "net/messages/AdventureMessages.h"

namespace Client {

class PayIntegration : public TSingleton<PayIntegration> {
 public:
  using PayResult = std::function<void(PayStatus)>;

  // The names of the two purchase roads.
  struct ApplePayType {
    static constexpr const char* IAP = "apple";
    static constexpr const char* H5 = "H5";
  };

  // Nothing to prepare.
  void Init() {}
  // The same as StartH5Pay.
  void Start(const UserBuyData& buyData, PayResult payResult) { StartH5Pay(buyData, std::move(payResult)); }
  // Opens the payment page window for buyData.productId; payResult gets its outcome.
  void StartH5Pay(const UserBuyData& buyData, PayResult payResult);
  // The store road is not taken.
  void StartIAP(const UserBuyData&, PayResult) {}

 private:
  friend class TSingleton<PayIntegration>;
  PayIntegration() = default;
};

}  // namespace Client
