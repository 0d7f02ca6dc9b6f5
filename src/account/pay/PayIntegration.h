#pragma once
// The payment entry of the purchase windows. The client manager makes it at
// start-up; the payment page road is built with the purchases.

#include "core/TSingleton.h"

namespace Client {

class PayIntegration : public TSingleton<PayIntegration> {
 public:
  // Nothing to prepare.
  void Init() {}

 private:
  friend class TSingleton<PayIntegration>;
  PayIntegration() = default;
};

}  // namespace Client
