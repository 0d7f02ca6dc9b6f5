#include "account/pay/PayIntegration.h"

#include <string>

#include "account/pay/WebViewPanel.h"
#include "base/LogManager.h"
#include "ui/UIManager.h"

namespace Client {

void PayIntegration::StartH5Pay(const UserBuyData& buyData, PayResult payResult) {
  // The window starts loading inside ShowWindow; page messages come at the
  // next frame at the earliest, after the callback is in place.
  auto* window = dynamic_cast<WebViewPanel*>(UIManager::ShowWindow(WebViewPanel::kPath, std::to_string(buyData.productId)));
  if (!window) {
    LogManager::LogError("PayIntegration could not open the payment page window");
    if (payResult) payResult(PayStatus::Error);
    return;
  }
  window->set_onPayResult(std::move(payResult));
}

}  // namespace Client
