// Page messages of the web view, parsed from the address the page opens.

#include "platform/PluginWebViewMessage.h"

#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Client {
namespace {

// Checks how an address is cut into scheme, path and decoded arguments, and what is logged when it
// has no scheme. The table gives the raw text and the expected parts, and a wrong part prints the
// raw text to name its row. rawMessage must hold the input unchanged even when nothing could be
// parsed, and a later duplicate of a key replaces the earlier one.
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
      {"hybird://x://y?k=v=w?z=1", "hybird", "xy", {{"k", "v"}}},
      {"hybird://method/exit//", "hybird", "method/exit", {}},
      {"hybird://a?flag&k=v", "hybird", "a", {{"k", "v"}}},
      {"hybird://a?k=x=y", "hybird", "a", {{"k", "x"}}},
      {"hybird://a?u=%2Fpath%20x", "hybird", "a", {{"u", "/path x"}}},
      {"hybird://a", "hybird", "a", {}},
      // Malformed escapes stay as typed: a bad digit, a final "%", one digit at the end; "+" stays "+".
      {"hybird://a?u=%zz1&v=50%&w=a%2&p=a+b", "hybird", "a", {{"u", "%zz1"}, {"v", "50%"}, {"w", "a%2"}, {"p", "a+b"}}},
  };
  for (const Case& c : cases) {
    PluginWebViewMessage m = PluginWebViewMessage::Parse(c.raw);
    EXPECT_EQ(m.rawMessage, c.raw);
    EXPECT_EQ(m.scheme, c.scheme) << c.raw;
    EXPECT_EQ(m.path, c.path) << c.raw;
    EXPECT_EQ(m.args, c.args) << c.raw;
  }
}

TEST(PluginWebViewMessage, AnAddressWithoutSchemeIsLoggedAndStillGiven) {
  engine::TestHost host;
  PluginWebViewMessage m = PluginWebViewMessage::Parse("method/exit");
  EXPECT_EQ(m.rawMessage, "method/exit");
  EXPECT_TRUE(m.path.empty());
  EXPECT_TRUE(host.log().Contains(engine::LogType::Error, "method/exit"));
  // Clears the error of the first parse so that the count of zero speaks for the valid address
  // alone.
  host.log().Clear();
  PluginWebViewMessage::Parse("hybird://method/exit");
  EXPECT_EQ(host.log().Count(engine::LogType::Error), 0u);
}

}  // namespace
}  // namespace Client
