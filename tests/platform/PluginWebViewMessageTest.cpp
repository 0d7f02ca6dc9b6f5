// Page messages of the web view, parsed from the address the page opens.

#include "platform/PluginWebViewMessage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Client {
namespace {

TEST(PluginWebViewMessage, Parse) {
  struct Case {
    std::string raw, scheme, path;
    std::map<std::string, std::string> args;
  };
  const std::vector<Case> cases = {
      {"hybird://method/encrypt?productId=7&channel=wx_wap", "hybird", "method/encrypt",
       {{"productId", "7"}, {"channel", "wx_wap"}}},
      {"hybird://method/verify/", "hybird", "method/verify", {}},
      {"hybird://method/decrypt?encryptString=ab%2Bc%3D%3D&bare&=x&e=", "hybird", "method/decrypt",
       {{"encryptString", "ab+c=="}, {"", "x"}, {"e", ""}}},
      {"hybird://method/payFinish?result=1&result=2", "hybird", "method/payFinish", {{"result", "2"}}},
      {"hybird://method/openNewWindow?url=https%3A%2F%2Fa.b%2Fc%3Fd%3D1%25", "hybird", "method/openNewWindow",
       {{"url", "https://a.b/c?d=1%"}}},
      {"no scheme here", "", "", {}},
      {"", "", "", {}},
      {"x://?a=%zz%4", "x", "", {{"a", "%zz%4"}}},
  };
  for (const Case& c : cases) {
    PluginWebViewMessage m = PluginWebViewMessage::Parse(c.raw);
    EXPECT_EQ(m.rawMessage, c.raw);
    EXPECT_EQ(m.scheme, c.scheme) << c.raw;
    EXPECT_EQ(m.path, c.path) << c.raw;
    EXPECT_EQ(m.args, c.args) << c.raw;
  }
}

}  // namespace
}  // namespace Client
