// The payment page window: its page address and opening, the page commands
// and the script calls it answers with, the purchase agreement, closing and
// reporting, failed loads, the back key, and commands from other pages.

#include <gtest/gtest.h>

#include <functional>

#include "account/pay/PaySecurityHelper.h"
#include "engine/kits/WebViewKit.h"
#include "PayPageFixture.h"

namespace Client::test {
namespace {

using engine::WebViewSwitch;

class PayPageWindowTest : public PayPageFixture {};

TEST_F(PayPageWindowTest, OpensTheAddressOfTheProductWithTheTokenMaskedInTheLog) {
  for (bool weixin : {true, false}) {
    SCOPED_TRACE(weixin ? "WeChat installed" : "no WeChat");
    android->platformAnswers["isWeixinAvilable"] = weixin;
    WebViewPanel* w = OpenPay(7);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(page->LastLoad(), GameConfig::Singleton().H5InterFaceBaseURL() + "token=" + token +
                                    "&productId=7&payPath=/game/pay/create-bill&lastPay=%22wx_wap%22,"
                                    "&payList=[%22wx_wap%22,%22alipay_wap%22]");
    EXPECT_TRUE(Logged(std::string("IsWeixinAvailable : ") + (weixin ? "True" : "False")));
    // Loading: the busy window up, the page and its frame hidden.
    EXPECT_TRUE(Shown(WebViewPanel::kNetLoaderPanel));
    EXPECT_FALSE(View().visible());
    EXPECT_FALSE(Active(w->m_close));
    EXPECT_FALSE(View().Switch(WebViewSwitch::SpinnerWhenLoading, true));
    EXPECT_FALSE(View().Switch(WebViewSwitch::BackButton, true));
    EXPECT_EQ(Title(), "支付确认");

    page->Loaded();
    EXPECT_TRUE(View().visible());
    EXPECT_TRUE(Active(w->m_close));
    EXPECT_TRUE(Active(w->m_bg));
    EXPECT_FALSE(Shown(WebViewPanel::kNetLoaderPanel));
    EXPECT_TRUE(View().Switch(WebViewSwitch::SpinnerWhenLoading));
    w->OnButtonCloseClicked();
    host().Step(2);
  }
  EXPECT_TRUE(Logged("url : " + GameConfig::Singleton().H5InterFaceBaseURL() + "token=***&productId=7"));
  EXPECT_FALSE(Logged(token));
}

TEST_F(PayPageWindowTest, AWideScreenGetsInsetsAndSixteenByNineDoesNot) {
  struct Case {
    int width, height;
    bool insets;
  } cases[] = {{2160, 1080, true}, {1920, 1080, false}, {1334, 750, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    host().SetScreen(c.width, c.height);
    WebViewPanel* w = OpenPay();
    ASSERT_NE(w, nullptr);
    const auto& changes = View().insetChanges;
    EXPECT_EQ(!changes.empty(), c.insets);
    if (c.insets) {
      EXPECT_EQ(changes.back(), (engine::WebViewInsets{115, 0, 0, 110}));
    }
    // The window and its view go, so the next case starts with a fresh view.
    w->OnButtonCloseClicked();
    UIManager::Singleton().DeleteWindow(WebViewPanel::kPath);
    host().Step(2);
  }
}

TEST_F(PayPageWindowTest, TheWholePagePaysThePackOnce) {
  const int64_t before = PeerCards();
  ASSERT_NE(OpenPay(1001), nullptr);
  PaymentPageDriver::Outcome o = page->Pay();
  EXPECT_EQ(o.stoppedAt, "") << o.bill.dump() << o.verify.dump();
  EXPECT_EQ(o.finish, 1);
  EXPECT_FALSE(o.chargeId.empty());
  EXPECT_EQ(Pay()->chargeId(), o.chargeId);
  EXPECT_EQ(PeerCards(), before + 10);
  EXPECT_EQ(reports, std::vector<PayStatus>{PayStatus::Success});
  EXPECT_FALSE(PayShown());
  EXPECT_FALSE(View().visible());
  EXPECT_TRUE(Logged("支付成功回调1"));
  EXPECT_FALSE(Logged(token));
}

// One loaded page each: what the page sends, what the window answers, what it reports.
TEST_F(PayPageWindowTest, PageCommands) {
  struct Case {
    const char* name;
    std::function<void(PayPageWindowTest&)> play;
    std::vector<PayStatus> reported;
    bool stillShown;
  };
  auto scripts = [](PayPageWindowTest& t) { return t.page->NewScripts().size(); };
  const Case cases[] = {
      {"a second encrypt on the same page is ignored",
       [&](PayPageWindowTest& t) {
         t.page->Command("method/encrypt?productId=1001&channel=wx_wap");
         EXPECT_EQ(scripts(t), 1u);
         t.page->Command("method/encrypt?productId=1001&channel=wx_wap");
         EXPECT_EQ(scripts(t), 0u);
       },
       {}, true},
      {"an encrypt without its channel answers nothing and uses up the page's encrypt",
       [&](PayPageWindowTest& t) {
         t.page->Command("method/encrypt?productId=1001");
         t.page->Command("method/encrypt?productId=1001&channel=wx_wap");
         EXPECT_EQ(scripts(t), 0u);
         EXPECT_TRUE(t.Pay()->hasEncrypt());
       },
       {}, true},
      {"payFinish 1 reports Success", [](PayPageWindowTest& t) { t.page->Command("method/payFinish?result=1"); },
       {PayStatus::Success}, false},
      {"payFinish 3 reports Error", [](PayPageWindowTest& t) { t.page->Command("method/payFinish?result=3"); },
       {PayStatus::Error}, false},
      {"payFinish 0 reports Fail", [](PayPageWindowTest& t) { t.page->Command("method/payFinish?result=0"); },
       {PayStatus::Fail}, false},
      {"a result that is no integer is dropped",
       [](PayPageWindowTest& t) {
         t.page->Command("method/payFinish?result=1x");
         t.page->Command("method/payFinish");
       },
       {}, true},
      {"payResult keeps the number and reports nothing",
       [](PayPageWindowTest& t) {
         t.page->Command("method/payResult?result=2");
         EXPECT_EQ(t.Pay()->result(), 2);
       },
       {}, true},
      {"unknown and empty paths are ignored",
       [&](PayPageWindowTest& t) {
         t.page->Command("method/other?x=1");
         t.page->Command("");
         EXPECT_EQ(scripts(t), 0u);
       },
       {}, true},
      {"the close button while the agreement shows goes back, then closes with Cancel",
       [](PayPageWindowTest& t) {
         t.page->Command("method/openNewWindow?url=httpswww.example.com/agreement.html");
         EXPECT_EQ(t.page->LastLoad(), "https://www.example.com/agreement.html");
         EXPECT_EQ(t.Title(), "购买协议");
         EXPECT_TRUE(t.Pay()->isServiceShow());
         t.Pay()->OnButtonCloseClicked();
         EXPECT_EQ(t.View().backs, 1);
         EXPECT_EQ(t.Title(), "支付确认");
         EXPECT_TRUE(t.reports.empty());
         t.Pay()->OnButtonCloseClicked();
       },
       {PayStatus::Cancel}, false},
      {"an agreement address already holding :// is not given a second one",
       [](PayPageWindowTest& t) {
         t.page->Command("method/openNewWindow?url=https%3A%2F%2Fwww.example.com%2Fa.html");
         EXPECT_EQ(t.page->LastLoad(), "https://www.example.com/a.html");
       },
       {}, true},
      {"an agreement that is not https is refused",
       [](PayPageWindowTest& t) {
         const size_t loads = t.View().loads.size();
         for (const char* url : {"http://www.example.com/a.html", "javascript:alert(1)", "https", "file:///etc/passwd"})
           t.page->Command(std::string("method/openNewWindow?url=") + PayPageText::PercentEncode(url));
         EXPECT_EQ(t.View().loads.size(), loads);
         EXPECT_FALSE(t.Pay()->isServiceShow());
         EXPECT_EQ(t.Title(), "支付确认");
       },
       {}, true},
      {"a deciphered answer without id keeps the charge id",
       [&](PayPageWindowTest& t) {
         t.page->Command("method/encrypt?productId=1001&channel=wx_wap");
         t.page->NewScripts();
         // An answer under the envelope's own pair, as the service sends it.
         const std::string withId = PaySecurityHelper::AesEncrypt64(R"({"id":"ch_1"})");
         const std::string without = PaySecurityHelper::AesEncrypt64(R"({"amount":6})");
         t.page->Command("method/decrypt?encryptString=" + PayPageText::PercentEncode(without));
         EXPECT_EQ(t.Pay()->chargeId(), "");
         t.page->Command("method/decrypt?encryptString=" + PayPageText::PercentEncode(withId));
         t.page->Command("method/decrypt?encryptString=" + PayPageText::PercentEncode(without));
         EXPECT_EQ(t.Pay()->chargeId(), "ch_1");
         auto calls = t.page->NewScripts();
         ASSERT_EQ(calls.size(), 3u);
         EXPECT_EQ(calls[2], R"(decryptCallback('{"amount":6}'))");
       },
       {}, true},
      {"a deciphered text with a quote and a line break reaches the page as an escaped literal",
       [&](PayPageWindowTest& t) {
         t.page->Command("method/encrypt?productId=1001&channel=wx_wap");
         t.page->NewScripts();
         // A line break between members, a quote and U+2028 inside the texts.
         const std::string plain = "{\"id\":\"x');alert(1);//\",\n\"note\":\"b\\\"\xE2\x80\xA8\"}";
         t.page->Command("method/decrypt?encryptString=" +
                         PayPageText::PercentEncode(PaySecurityHelper::AesEncrypt64(plain)));
         auto calls = t.page->NewScripts();
         ASSERT_EQ(calls.size(), 1u);
         EXPECT_EQ(calls[0].find('\n'), std::string::npos);
         EXPECT_EQ(calls[0].find("\xE2\x80\xA8"), std::string::npos);
         auto call = PaymentPageDriver::ParseCall(calls[0]);
         ASSERT_TRUE(call);
         EXPECT_EQ(call->function, "decryptCallback");
         EXPECT_EQ(call->args, std::vector<std::string>{plain});
       },
       {}, true},
      {"a text that does not decipher, or no JSON object, answers nothing",
       [&](PayPageWindowTest& t) {
         t.page->Command("method/encrypt?productId=1001&channel=wx_wap");
         t.page->NewScripts();
         t.page->Command("method/decrypt?encryptString=bm90IGVuY3J5cHRlZA%3D%3D");
         t.page->Command("method/decrypt?encryptString=" +
                         PayPageText::PercentEncode(PaySecurityHelper::AesEncrypt64("[1,2]")));
         t.page->Command("method/decrypt");
         EXPECT_EQ(scripts(t), 0u);
       },
       {}, true},
      {"verify before any charge sends the verification with no charge id",
       [](PayPageWindowTest& t) {
         t.page->Command("method/verify");
         auto call = t.page->NextCall();
         ASSERT_TRUE(call);
         ASSERT_EQ(call->args.size(), 2u);
         EXPECT_EQ(call->args[0], "/game/pay/pay-verify");
         EXPECT_EQ(t.page->Post(call->args[0], call->args[1])["code"], 40024);
       },
       {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reports.clear();
    ASSERT_NE(OpenPay(), nullptr);
    page->Loaded();
    page->NewScripts();
    c.play(*this);
    EXPECT_EQ(reports, c.reported);
    EXPECT_EQ(PayShown(), c.stillShown);
    if (PayShown()) Pay()->OnButtonCloseClicked();
    host().Step(2);
  }
}

TEST_F(PayPageWindowTest, ReopeningAcceptsAnEncryptAgainWithAFreshKey) {
  ASSERT_NE(OpenPay(), nullptr);
  page->Loaded();
  page->Command("method/encrypt?productId=1001&channel=wx_wap");
  auto first = page->NextCall();
  ASSERT_TRUE(first);
  Pay()->OnButtonCloseClicked();
  EXPECT_EQ(reports, std::vector<PayStatus>{PayStatus::Cancel});
  ASSERT_NE(OpenPay(), nullptr);
  page->Loaded();
  page->Command("method/encrypt?productId=1001&channel=wx_wap");
  auto second = page->NextCall();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->function, "encryptCallback");
  EXPECT_NE(second->args, first->args);
  // The peer takes the bill of the reopened page.
  EXPECT_EQ(page->Post("/game/pay/create-bill", second->args[0])["code"], 99999);
}

TEST_F(PayPageWindowTest, AFailedLoadLetsTheUserOutWithCancel) {
  WebViewPanel* w = OpenPay();
  ASSERT_NE(w, nullptr);
  page->Failed("net::ERR_NAME_NOT_RESOLVED");
  EXPECT_TRUE(Logged("errorMsg : net::ERR_NAME_NOT_RESOLVED"));
  EXPECT_FALSE(Shown(WebViewPanel::kNetLoaderPanel));
  EXPECT_TRUE(Active(w->m_close));
  EXPECT_FALSE(View().visible());
  w->OnButtonCloseClicked();
  EXPECT_EQ(reports, std::vector<PayStatus>{PayStatus::Cancel});
  EXPECT_FALSE(PayShown());
  // Closed is closed: a late press reports nothing more.
  w->OnButtonCloseClicked();
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(PayPageWindowTest, TheBackKeyActsAsTheCloseButton) {
  ASSERT_NE(OpenPay(), nullptr);
  page->Loaded();
  page->Command("method/openNewWindow?url=httpswww.example.com/agreement.html");
  // The game's back key (the window manager) steps back from the agreement...
  UIManager::Singleton().OnEscPress();
  EXPECT_EQ(View().backs, 1);
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(PayShown());
  // ...and the key as the web view reports it closes the page.
  page->web().PressKey(page->View(), "4");
  host().Step(2);
  EXPECT_EQ(reports, std::vector<PayStatus>{PayStatus::Cancel});
  EXPECT_FALSE(PayShown());
}

TEST_F(PayPageWindowTest, CommandsFromAPageOfAnotherOriginAreDropped) {
  const std::string base = GameConfig::Singleton().H5InterFaceBaseURL();
  const std::string others[] = {"http://evil.example/h5token=x", "https://" + peer().root().substr(7) + "/h5token=x",
                                "http://127.0.0.1:1/h5"};
  for (const std::string& other : others) {
    SCOPED_TRACE(other);
    ASSERT_NE(OpenPay(), nullptr);
    page->Loaded(200, other);
    page->Command("method/encrypt?productId=1001&channel=wx_wap");
    page->Command("method/verify");
    page->Command("method/payFinish?result=1");
    EXPECT_TRUE(page->NewScripts().empty());
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(Pay()->hasEncrypt());
    EXPECT_TRUE(PayShown());
    // Back at the payment page, its commands count again.
    page->Loaded(200, page->LastLoad());
    page->Command("method/payFinish?result=2");
    EXPECT_EQ(reports, std::vector<PayStatus>{PayStatus::Cancel});
    reports.clear();
  }
  EXPECT_TRUE(Logged("Payment page command dropped"));
}

}  // namespace
}  // namespace Client::test
