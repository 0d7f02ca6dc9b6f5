// Which pages are the client's own: https on a configured host, loopback
// pages at a configured origin only, and local pages under the data or
// archive folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config/GameConfig.h"
#include "config/data/GameData.h"
#include "config/data/TrustedPages.h"
#include "engine/device/Folders.h"
#include "engine/testing/TestHost.h"

namespace Client {
namespace {

class TrustedPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = engine::Folders::MakeTempDirectory("mirvex-trusted");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before Load reads it. The mixed letter case, the port and the space after the comma in the
    // host list are there for the checks below.
    std::ofstream(dir / "game.xml") << R"(<gameconfig>
  <cdnurl baseurl="https://cdn.tavrel.invalid/cdn"/>
  <serverurl baseurl="https://API.tavrel.invalid:8443/api"/>
  <mirvexurl baseurl="https://api.tavrel.invalid/api"/>
  <mirvex2url baseurl="https://api3.tavrel.invalid/api3"/>
  <appleinnerurl baseurl="https://pay.tavrel.invalid/pay"/>
  <h5url baseurl="https://h5.tavrel.invalid/h5"/>
  <videoServerUrl baseurl="https://video.tavrel.invalid/video"/>
  <share link="https://www.tavrel.invalid/mirvex/"/>
  <trustedhosts hosts="extra.tavrel.invalid, Other.tavrel.invalid"/>
  <showLog code="1"/>
  <showBundleVersion code="0"/>
</gameconfig>)";
    // A failed ASSERT ends SetUp and the test body is then skipped, since without these hosts its
    // results would mean nothing.
    ASSERT_TRUE(GameConfig::Singleton().Load((dir / "game.xml").string()));
    GameData::ConfigData().set_BianChengApiH5WorkPreviewUrl("https://preview.tavrel.invalid/work");
    GameData::ConfigData().set_BianChengApiH5IdeUrl("http://127.0.0.1:5000/ide");  // the local test peer
  }
  void TearDown() override {
    // ConfigData outlives the test, so both addresses are emptied again. The error_code overload
    // below keeps a failed removal of the folder from throwing.
    GameData::ConfigData().set_BianChengApiH5WorkPreviewUrl("");
    GameData::ConfigData().set_BianChengApiH5IdeUrl("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  engine::TestHost host;
  std::filesystem::path dir;
};

TEST_F(TrustedPagesTest, OurPagesAndNoOthers) {
  const std::string data = engine::Folders::dataPath();
  const std::string archive = engine::Folders::persistentDataPath() + "/archive";
  struct Case {
    std::string url;
    bool trusted;
  };
  // For https the host decides and the port is ignored. On loopback the scheme, host and port must
  // all match, so 5001, the implied 80 and localhost are refused. A local path is judged by where
  // it leads, with escaped dots too: archive/build/../../secret.html ends up beside the archive
  // folder, not in it. The folder name must match as a whole, or archivex would pass for archive.
  const Case cases[] = {
      {"https://h5.tavrel.invalid/h5/course?id=1", true},
      {"HTTPS://H5.TAVREL.INVALID/x", true},                  // letter case
      {"https://api.tavrel.invalid:9000/page", true},        // any port
      {"https://video.tavrel.invalid/v", true},
      {"https://www.tavrel.invalid/mirvex/", true},          // the share link
      {"https://preview.tavrel.invalid/work?workId=1", true},  // a page of the version answer
      {"https://extra.tavrel.invalid/", true},               // the game.xml list
      {"https://other.tavrel.invalid/", true},
      {"http://h5.tavrel.invalid/h5", false},                // plain http off loopback
      {"https://h5.tavrel.invalid.evil.example/", false},
      {"https://evil.example/h5.tavrel.invalid", false},
      {"https://h5.tavrel.invalid@evil.example/", false},   // the user name is not the host
      {"https://evil.example\\@h5.tavrel.invalid/", false},
      {"https://evil.example?h5.tavrel.invalid", false},
      {"http://127.0.0.1:5000/h5", true},                    // the local test peer's origin
      {"http://user@127.0.0.1:5000/h5?x#y", true},
      {"http://127.0.0.1:5001/h5", false},                   // another program on loopback
      {"http://127.0.0.1/h5", false},                        // port 80
      {"https://127.0.0.1:5000/h5", false},                  // another scheme
      {"http://localhost:5000/x", false},                    // another host name
      {"http://127.0.0.2:5000/x", false},
      {"http://localhost/x", false},
      {"http://[::1]:80/x", false},
      {"http://127.0.0.1:5000x/h5", false},
      {"http://127.0.0.1.evil.example/", false},
      {"http://1270.0.0.1/", false},
      {"file://" + data + "/ide/index.html", true},
      {"file://" + archive + "/build/index.html?workId=3", true},
      {"file://" + archive + "/build/../../secret.html", false},
      {"file://" + archive + "/build/%2e%2e/%2e%2e/x.html", false},
      {"file://" + archive + "x/index.html", false},         // a sibling folder sharing the prefix
      {"file:///android_asset/build/index.html", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"hybird://method/exit", false},
      {"", false},
  };
  // EXPECT lets the rest of the table run after a mismatch, and the url names the failing row.
  for (const Case& c : cases) EXPECT_EQ(TrustedPages::IsTrusted(c.url), c.trusted) << c.url;
}

TEST_F(TrustedPagesTest, HostsAreReadWithoutUserNameOrPort) {
  // The host comes back in lower case without user name, password and port, while an IPv6 host
  // keeps its brackets. An ftp address gives an empty text.
  EXPECT_EQ(TrustedPages::HostOf("https://u:p@Example.COM:8080/a?b#c"), "example.com");
  EXPECT_EQ(TrustedPages::HostOf("http://[::1]:8080/"), "[::1]");
  EXPECT_EQ(TrustedPages::HostOf("ftp://example.com/"), "");
  // An origin has its port written out, 443 for https and 80 for http when the address names none,
  // so that two origins can be compared as plain strings.
  EXPECT_EQ(TrustedPages::OriginOf("HTTPS://u:p@Example.COM/a"), "https://example.com:443");
  EXPECT_EQ(TrustedPages::OriginOf("http://[::1]:8080/"), "http://[::1]:8080");
  EXPECT_EQ(TrustedPages::OriginOf("http://127.0.0.1"), "http://127.0.0.1:80");
  EXPECT_EQ(TrustedPages::OriginOf("file:///x"), "");
  const auto hosts = TrustedPages::ConfiguredHosts();
  EXPECT_NE(std::find(hosts.begin(), hosts.end(), "api.tavrel.invalid"), hosts.end());
  // In game.xml this entry has a capital letter and follows a comma and a space, so finding it in
  // this form shows that list entries are trimmed and put in lower case.
  EXPECT_NE(std::find(hosts.begin(), hosts.end(), "other.tavrel.invalid"), hosts.end());
}

}  // namespace
}  // namespace Client
