// The texts between the payment page window and its web page.

#include "account/pay/PayPageText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Client::PayPageText {
namespace {

TEST(PayPageText, PageAddressFollowsTheBaseDirectlyWithTheTokenEncoded) {
  EXPECT_EQ(PageAddress("http://h5.test/pay?", "T", "7"),
            "http://h5.test/pay?token=T&productId=7&payPath=/game/pay/create-bill&lastPay=%22wx_wap%22,"
            "&payList=[%22wx_wap%22,%22alipay_wap%22]");
  const std::string address = PageAddress("B", "a b&c=d", "7");
  EXPECT_EQ(address.rfind("Btoken=a%20b%26c%3Dd&productId=7", 0), 0u);
  EXPECT_EQ(MaskToken(address, "a b&c=d").rfind("Btoken=***&productId=7", 0), 0u);
}

TEST(PayPageText, ScriptStringsAreEscaped) {
  struct Case {
    std::string in, out;
  };
  const std::vector<Case> cases = {
      {"{\"id\":\"ch_1\"}", "{\"id\":\"ch_1\"}"},
      {"it's", "it\\'s"},
      {"a\\'); alert(1); ('", "a\\\\\\'); alert(1); (\\'"},
      {"line\nbreak\r", "line\\nbreak\\r"},
      {"tab\tbell\x07", "tab\\u0009bell\\u0007"},
      {"u\xE2\x80\xA8v\xE2\x80\xA9w", "u\\u2028v\\u2029w"},
      {"支付确认", "支付确认"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeScriptString(c.in), c.out) << c.in;
  EXPECT_EQ(ScriptCall("verifyCallback('{0}','{1}')", {"/game/pay/pay-verify", "{'k'}"}),
            "verifyCallback('/game/pay/pay-verify','{\\'k\\'}')");
}

TEST(PayPageText, AgreementAddress) {
  struct Case {
    std::string in;
    std::optional<std::string> out;
  };
  const std::vector<Case> cases = {
      {"httpsa.test/terms", "https://a.test/terms"},
      {"https://a.test/terms?next=https", "https://a.test/terms?next=https"},
      {"httpsa.test/x?u=https", "https://a.test/x?u=https"},
      {"http://a.test/terms", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"https", std::nullopt},
      {"https:/a", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(AgreementAddress(c.in), c.out) << c.in;
}

TEST(PayPageText, SameOrigin) {
  const std::string base = "http://127.0.0.1:8080/h5/pay?";
  struct Case {
    std::string address;
    bool same;
  };
  const std::vector<Case> cases = {
      {"http://127.0.0.1:8080/h5/pay?token=T", true},
      {"HTTP://127.0.0.1:8080/other", true},
      {"http://127.0.0.1:8081/h5/pay", false},
      {"https://127.0.0.1:8080/h5/pay", false},
      {"http://evil.test/h5/pay", false},
      {"http://127.0.0.1:8080@evil.test/h5", false},
      {"http://evil.test/?http://127.0.0.1:8080/", false},
      {"about:blank", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameOrigin(c.address, base), c.same) << c.address;
  EXPECT_TRUE(SameOrigin("https://Pay.Test/x", "https://pay.test:443/"));
  EXPECT_TRUE(SameOrigin("http://pay.test/x", "http://pay.test:80"));
}

}  // namespace
}  // namespace Client::PayPageText
