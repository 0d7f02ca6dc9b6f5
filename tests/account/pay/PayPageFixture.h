#pragma once
// The payment page window against the local test peer: a seeded account
// logged in, the window opened through the payment entry with its reports
// collected, and the page played through the fake web view.

#include <memory>
#include <string>
#include <vector>

#include "account/pay/PayIntegration.h"
#include "account/pay/WebViewPanel.h"
#include "account/rewards/RewardsFixture.h"
#include "config/GameConfig.h"
#include "core/session/LoginSession.h"
#include "platform/web/PluginWebView.h"
#include "support/PaymentPageDriver.h"

namespace Client::test {

class PayPageFixture : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    GameConfig::Singleton().set_CertificateName("public_key.der");
    account = LogIn();
    token = LoginSession::Current().Token();
    page = std::make_unique<PaymentPageDriver>(host(), peer().root());
  }
  void TearDown() override {
    page.reset();
    RewardsFixture::TearDown();
  }

 public:
  // Public: the tests' tables of cases act on the fixture from outside it.

  // The payment entry for that product; the window's reports go to `reports`.
  WebViewPanel* OpenPay(int productId = 1001) {
    UserBuyData pack;
    pack.productId = productId;
    PayIntegration::Singleton().StartH5Pay(pack, [this](PayStatus s) { reports.push_back(s); });
    host().Step(2);
    return Window<WebViewPanel>(WebViewPanel::kPath);
  }
  WebViewPanel* Pay() { return Window<WebViewPanel>(WebViewPanel::kPath); }
  bool PayShown() { return Shown(WebViewPanel::kPath); }
  int64_t PeerCards() { return peer::accounts::Number(peer().db(), account, "learning_cards"); }
  std::string Title() {
    WebViewPanel* w = Pay();
    return w && w->m_title ? w->m_title->text() : "";
  }
  const engine::FakeWebView::View& View() { return *page->Record(); }

  int64_t account = 0;
  std::string token;
  std::vector<PayStatus> reports;
  std::unique_ptr<PaymentPageDriver> page;
};

}  // namespace Client::test
