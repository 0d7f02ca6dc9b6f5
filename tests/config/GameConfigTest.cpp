/*
 * Exercises the game settings reader, the start-up settings reader and the channel lookup against
 * small XML files and a fake Java bridge. The tests write a file through the test host, load it,
 * and compare the getters with the values in the XML, including what remains after a failed load.
 * The settings object is a singleton shared by the tests, so a test loads a file before it reads
 * anything. The channel is cached in a static that must be cleared before a new source is
 * consulted.
 */
#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "ConfigTestSupport.h"
#include "base/LogUtils.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "engine/device/IJavaBridge.h"
#include "platform/Platform.h"
#include "startup/LaunchConfig.h"

using Client::GameConfig;

namespace {

// Has the elements a load needs but no certificate element, so it also shows the default
// certificate name. The two method entries differ just in the case of the first letter, which
// makes the name comparison visible.
const char* kFullFile = R"(<gameconfig>
  <cdnurl baseurl="http://cdn/"/>
  <serverurl baseurl="http://server/"/>
  <mirvexurl baseurl="http://mirvex/"/>
  <mirvex2url baseurl="http://mirvex2/"/>
  <appleinnerurl baseurl="http://apple/"/>
  <h5url baseurl="http://h5/"/>
  <videoServerUrl baseurl="http://video/"/>
  <showLog code="1" flag="TRUE"/>
  <showBundleVersion code="0"/>
  <methods><m name="mirvex" version="1.0"/><m name="Mirvex" version="2.0"/></methods>
  <api baseurl="http://api/"/>
</gameconfig>)";

// The settings are held by reference to the singleton, so values set in one test are still there
// when the next one starts.
struct GameConfigTest : ::testing::Test {
  ConfigTestHost host;
  GameConfig& config = GameConfig::Singleton();
};

TEST_F(GameConfigTest, SampleFileResolvesBaseUrlsByKind) {
  // The data folder must be set before Init, which takes no path and finds the sample file from
  // there.
  engine::Folders::set_dataPath(MIRVEX_DATA_DIR);
  ASSERT_TRUE(config.Init());
  // The kind number picks the address: 1 and 2 give the api address, 3 gives api3 and 99 gives
  // pay. Kind 0 answers the same value as MirvexInterfaceBaseUrl.
  EXPECT_EQ(config.BaseUrlByKind(1), "http://127.0.0.1:0/api");
  EXPECT_EQ(config.BaseUrlByKind(3), "http://127.0.0.1:0/api3");
  EXPECT_EQ(config.BaseUrlByKind(99), "http://127.0.0.1:0/pay");
  EXPECT_EQ(config.BaseUrlByKind(2), "http://127.0.0.1:0/api");
  EXPECT_TRUE(config.UsesEmbeddedServer());
  EXPECT_EQ(config.BaseUrlByKind(0), config.MirvexInterfaceBaseUrl());
  EXPECT_EQ(config.CertificateName(), "public_key.der");
  EXPECT_TRUE(config.IsShowLog());
  EXPECT_FALSE(config.isShowBundleVersion());

  // The start-up reader is a separate object with its own copy of the values. Its Init also hands
  // the log switch to LogUtils, which the last expectation of this test checks.
  LaunchConfig launch;
  EXPECT_TRUE(launch.Init("Mirvex"));
  EXPECT_EQ(launch.MethodVersion(), "1.0.0");
  EXPECT_EQ(launch.DownLoadCDNURL(), "http://127.0.0.1:0/cdn");
  EXPECT_EQ(launch.ApiURL(), "http://127.0.0.1:0/api");
  EXPECT_TRUE(LogUtils::showLogFlag());
}

TEST_F(GameConfigTest, MissingElementStopsTheReadAndIsReported) {
  // A complete load first gives every field a known value, so values from the second file can be
  // told from those that were kept.
  ASSERT_TRUE(config.Load(host.Write("full.xml", kFullFile)));
  // The h5url element is left out between appleinnerurl and certificate. Fields are stored as they
  // are read, so those before the gap change and those after it don't: showLog code="0" in this
  // file never takes effect.
  std::string partial = R"(<gameconfig><cdnurl baseurl="http://cdn2/"/><serverurl baseurl="http://s2/"/>
    <mirvexurl baseurl="http://m2/"/><mirvex2url baseurl="http://m22/"/><appleinnerurl baseurl="http://a2/"/>
    <certificate/><videoServerUrl baseurl="http://v2/"/><showLog code="0"/><showBundleVersion code="1"/></gameconfig>)";
  EXPECT_FALSE(config.Load(host.Write("partial.xml", partial)));
  EXPECT_EQ(config.AppleInnerBaseUrl(), "http://a2/");  // read before the gap
  EXPECT_EQ(config.H5InterFaceBaseURL(), "http://h5/");  // the rest kept
  EXPECT_EQ(config.VideoBaseURL(), "http://video/");
  EXPECT_TRUE(config.IsShowLog());
  EXPECT_TRUE(host.Logged({"h5url"}));

  // Three ways to fail outright: no such file, a different root element, and XML that is never
  // closed.
  EXPECT_FALSE(config.Load((host.dir / "missing.xml").string()));
  EXPECT_FALSE(config.Load(host.Write("other.xml", "<other/>")));
  EXPECT_FALSE(config.Load(host.Write("bad.xml", "<gameconfig>")));
}

TEST_F(GameConfigTest, CertificateAndSwitches) {
  std::string noCert = kFullFile;
  ASSERT_TRUE(config.Load(host.Write("a.xml", noCert)));
  EXPECT_EQ(config.CertificateName(), "public_key.der");
  // An absent certificate element keeps the default name, while an empty one gives an empty name.
  // Elements without baseurl load as empty text and are no error. The switches want exactly "1":
  // neither " 1" with its blank nor "true" turns one on.
  std::string emptyCert = R"(<gameconfig><cdnurl/><serverurl/><mirvexurl/><mirvex2url/><appleinnerurl/><h5url/>
    <certificate/><videoServerUrl/><showLog code=" 1"/><showBundleVersion code="true"/></gameconfig>)";
  ASSERT_TRUE(config.Load(host.Write("b.xml", emptyCert)));
  EXPECT_EQ(config.CertificateName(), "");
  EXPECT_EQ(config.DownLoadCDNURL(), "");
  EXPECT_FALSE(config.IsShowLog());
  EXPECT_FALSE(config.isShowBundleVersion());
}

TEST_F(GameConfigTest, ServerValuesAreCheckedBeforeTheyReplaceTheFilesValues) {
  ASSERT_TRUE(config.Load(host.Write("full.xml", kFullFile)));
  struct Case {
    const char* url;
    // The order of the rows matters, because each accepted address becomes the current one. The
    // third row leaves an https address in place, and that is why the plain http address in the
    // last row is refused.
    bool ok;
  } cases[] = {{"http://10.0.0.1:8080", true}, {"http://[::1]:80/", true}, {"https://api.example.com/v1/", true},
               {"ftp://example.com/", false},   {"//example.com/", false},   {"javascript:alert(1)", false},
               {"http:///path", false},         {"http://a b/", false},      {"", false},
               {"http://api.example.com/v1/", false}};  // https never becomes http
  for (const Case& c : cases) {
    EXPECT_EQ(config.set_ServerInterFaceBaseURL(c.url), c.ok) << c.url;
    EXPECT_EQ(config.ServerInterFaceBaseURL(), c.ok ? std::string(c.url) : config.ServerInterFaceBaseURL());
  }
  ASSERT_TRUE(config.set_H5InterFaceBaseURL("https://h5.example/"));
  EXPECT_FALSE(config.set_H5InterFaceBaseURL("file:///etc/passwd"));
  EXPECT_EQ(config.H5InterFaceBaseURL(), "https://h5.example/");
  EXPECT_TRUE(config.set_CertificateName("server_key.der"));
  // A certificate name must be a bare file name: separators of either kind, the parent folder and
  // empty text are refused, and the name accepted before stays.
  for (const char* bad : {"../key.der", "a/b.der", "a\\b.der", "..", ""}) {
    EXPECT_FALSE(config.set_CertificateName(bad)) << bad;
  }
  EXPECT_EQ(config.CertificateName(), "server_key.der");
}

TEST_F(GameConfigTest, LaunchReaderMatchesTheMethodNameExactly) {
  std::string path = host.Write("full.xml", kFullFile);
  LaunchConfig launch;
  // A marker value, so that an untouched version can be told from one read out of the file.
  launch.set_MethodVersion("old");
  // empty method name: methods are not looked at
  EXPECT_TRUE(launch.Load(path));
  EXPECT_EQ(launch.MethodVersion(), "old");
  EXPECT_TRUE(launch.showLogFlag());

  launch.Init("Mirvex");  // names the method; Load below reads our file over the same instance
  EXPECT_TRUE(launch.Load(path));
  // The entry "mirvex" with version 1.0 comes first in the file, so a comparison that ignored case
  // would have answered 1.0.
  EXPECT_EQ(launch.MethodVersion(), "2.0");
  EXPECT_EQ(launch.ApiURL(), "http://api/");

  // Without a methods element the load fails for a reader that has a method name, yet the CDN
  // address read earlier is kept. A reader without a name accepts the same file.
  std::string noMethods = R"(<x><cdnurl baseurl="http://c/"/><showLog flag="1"/></x>)";
  EXPECT_FALSE(launch.Load(host.Write("nomethods.xml", noMethods)));
  EXPECT_EQ(launch.DownLoadCDNURL(), "http://c/");
  LaunchConfig unnamed;
  EXPECT_TRUE(unnamed.Load(host.Write("nomethods2.xml", noMethods)));
  // The flag attribute is parsed as a boolean word, so "1" is logged as an error and counts as
  // false without failing the load.
  EXPECT_FALSE(unnamed.showLogFlag());
  EXPECT_TRUE(host.Logged({"StringToBool error from 1"}));
  EXPECT_FALSE(unnamed.Load((host.dir / "missing.xml").string()));
}

// Stands in for the Java side with just the two calls the channel lookup makes. Other method names
// throw, so an unexpected call shows up as a bridge error.
class ChannelBridge : public engine::IJavaBridge {
 public:
  std::string channel;
  bool HasClass(const std::string&) override { return true; }
  // The platform class's instance, whose "GetChannel" answers the channel.
  engine::JavaValue CallStatic(const std::string& cls, const std::string& method, const engine::JavaArgs&) override {
    if (method == "getInstance") return std::make_shared<const engine::JavaObjectData>(engine::JavaObjectData{cls, 1});
    throw engine::JavaError("no method");
  }
  engine::JavaValue GetStatic(const std::string&, const std::string&) override { return {}; }
  engine::JavaValue Call(const engine::JavaObject&, const std::string& method, const engine::JavaArgs&) override {
    if (method == "GetChannel") return channel;
    throw engine::JavaError("no method");
  }
};

TEST_F(GameConfigTest, ChannelFallsBackToTavrelAndStays) {
  auto bridge = std::make_shared<ChannelBridge>();
  engine::JavaBridge::Install(bridge);
  Client::Global::set_ChannelSource([] { return Client::Platform::GetChannel(); });  // as the client wires it
  // Channel() remembers its answer in m_Channel; clearing it forces the next call to ask the
  // source again.
  Client::Global::m_Channel.clear();
  // The bridge answers an empty channel here, which is replaced by the default. That default is
  // then remembered too, so the change to "huawei" is not seen until the cache is cleared.
  EXPECT_EQ(Client::Global::Channel(), "tavrel");
  bridge->channel = "huawei";
  EXPECT_EQ(Client::Global::Channel(), "tavrel");
  Client::Global::m_Channel.clear();
  EXPECT_EQ(Client::Global::Channel(), "huawei");
  engine::JavaBridge::Install(nullptr);
  Client::Global::m_Channel.clear();
  EXPECT_EQ(Client::Global::Channel(), "tavrel");  // a failing bridge is logged, not fatal
  Client::Global::set_ChannelSource(nullptr);
  Client::Global::m_Channel.clear();
  EXPECT_EQ(Client::Global::Channel(), "tavrel");  // nothing to ask
}

}  // namespace

TEST_F(GameConfigTest, ServerOverrideReplacesOriginsAndOutlivesReloads) {
  engine::Folders::set_dataPath(MIRVEX_DATA_DIR);
  ASSERT_TRUE(config.Init());
  EXPECT_FALSE(GameConfig::SetServerOverride("ftp://x", false));
  // The trailing slash of the override is dropped before a path is joined, giving "/api3" and not
  // "//api3". The addresses in the sample file use port 0, so they qualify for replacement under
  // the true argument.
  ASSERT_TRUE(GameConfig::SetServerOverride("https://peer.test:8443/", true));
  EXPECT_EQ(config.BaseUrlByKind(3), "https://peer.test:8443/api3");
  ASSERT_TRUE(config.Init());  // the file again: the override stays in force
  EXPECT_EQ(config.BaseUrlByKind(1), "https://peer.test:8443/api");
  EXPECT_EQ(config.DownLoadCDNURL(), "https://peer.test:8443/cdn");
  EXPECT_FALSE(config.UsesEmbeddedServer());
  // A server answer may not turn the https address into a plain one.
  EXPECT_FALSE(config.set_MirvexInterfaceBaseUrl("http://peer.test/api"));
  EXPECT_EQ(config.MirvexInterfaceBaseUrl(), "https://peer.test:8443/api");
  EXPECT_TRUE(config.set_MirvexInterfaceBaseUrl("https://other.test/api"));
  // The override is static and survives reloads, so leaving it in force would change the addresses
  // other tests read.
  GameConfig::ClearServerOverride();

  // Only port-0 addresses move when asked so.
  EXPECT_EQ(GameConfig::ReplaceOrigin("http://a:0/x?y", "http://p:5", true), "http://p:5/x?y");
  EXPECT_EQ(GameConfig::ReplaceOrigin("http://a:80/x", "http://p:5", true), "http://a:80/x");
  EXPECT_EQ(GameConfig::ReplaceOrigin("http://a:80", "http://p:5", false), "http://p:5");
}
