// The version, IDE and configuration messages and the record readers.

#include <gtest/gtest.h>

#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/data/GameData.h"
#include "engine/testing/TestHost.h"
#include "net/messages/VersionMessages.h"
#include "startup/VersionUpdateView.h"

namespace Client::test {
namespace {

std::vector<std::pair<std::string, std::string>> FieldsOf(NHSender& req) {
  std::vector<std::pair<std::string, std::string>> out;
  for (auto& f : req.FormatToForm()->fields()) out.emplace_back(f.name, f.value);
  return out;
}

struct MessagesTest : ::testing::Test {
  engine::TestHost host;
};

TEST_F(MessagesTest, RequestsWriteTheirFieldsInOrderAsFormAndJson) {
  GetVersionUrlReq url(123, "android");
  auto fields = FieldsOf(url);
  ASSERT_GE(fields.size(), 3u);
  EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"version", "123"}));
  EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"deviceType", "android"}));
  EXPECT_EQ(fields[2].first, "source") << "the default fields follow";
  EXPECT_EQ(url.FormatToJson(), "{\"version\":123,\"deviceType\":\"android\"}");
  EXPECT_EQ(FieldsOf(url), fields) << "building the form again gives the same fields";

  GetConfigReq config;
  EXPECT_EQ(FieldsOf(config).front().first, "source");
  EXPECT_EQ(config.FormatToJson(), "{}");
  EXPECT_EQ(config.api(), "/coding/getConfig");
  EXPECT_EQ(GetIDEVersionUrlReq(7).FormatToJson(), "{\"version\":7}");
  GetVersionReq version("android");
  EXPECT_EQ(version.urlType(), 0);
  EXPECT_NE(version.GetReceiver<GetVersionRsp>(), nullptr);
  EXPECT_EQ(version.GetReceiver<GetConfigRsp>(), nullptr);
}

TEST_F(MessagesTest, AnswersReadTheirKeysUntilTheFirstWrongKind) {
  struct Case {
    const char* text;
    int isForce;
    const char* log;  // a line the read writes, or ""
  };
  for (const Case& c : {Case{"{\"data\":{\"Isforceupdate\":\"1\"}}", 1, ""},
                        Case{"{\"data\":{\"Isforceupdate\":\"abc\"}}", -1, "ToInt error. jd = abc"}}) {
    GetVersionRsp rsp;
    rsp.Parse(std::string(c.text));
    ASSERT_TRUE(rsp.data);
    EXPECT_EQ(rsp.data->Isforceupdate, c.isForce) << c.text;
    if (*c.log) {
      EXPECT_TRUE(host.log().Contains(c.log));
    }
  }
  struct Bool {
    const char* value;
    bool expect;
  };
  for (const Bool& b : {Bool{"1", true}, Bool{"2", false}, Bool{"true", true}, Bool{"\"true\"", false}}) {
    GetIDEVersionRsp rsp;
    rsp.Parse(std::string("{\"haveNew\":") + b.value + ",\"version\":3}");
    EXPECT_EQ(rsp.haveNew, b.expect) << b.value;
    EXPECT_EQ(rsp.version, 3);
  }
  EXPECT_TRUE(host.log().Contains("ToBool error. jd = true"));

  GetVersionUrlRsp url;
  url.Parse(std::string("{\"code\":99999,\"apiUrl\":\"http://a/api\",\"certificate\":5,\"h5url\":\"http://h5\","
                        "\"bianChengAPIH5PayUrl\":\"http://pay\",\"switchInfo\":{}}"));
  EXPECT_EQ(url.apiUrl, "http://a/api");
  EXPECT_EQ(url.h5url, "http://h5") << "keys before the error keep their values";
  EXPECT_TRUE(url.bianChengAPIH5PayUrl.empty()) << "the error at certificate ends the reading";
  EXPECT_FALSE(url.switchInfo);
  EXPECT_TRUE(host.log().Count(engine::LogType::Exception) >= 1);

  GetConfigRsp empty;
  empty.Parse(std::string());
  EXPECT_EQ(empty.code, 99999);
  EXPECT_TRUE(host.log().Contains("GetConfigRsp parse error. text is null. "));
}

TEST_F(MessagesTest, ListKeysStayAbsentOrHoldOneRecordPerElement) {
  struct Case {
    const char* data;
    int count;  // -1: absent
  };
  for (const Case& c : {Case{"{}", -1}, Case{"{\"banner\":[]}", 0},
                        Case{"{\"banner\":[{\"purchaseUrl\":\"a\"},{\"purchaseUrl\":\"b\"},{\"purchaseUrl\":\"c\"}]}", 3},
                        Case{"{\"banner\":[{\"purchaseUrl\":\"a\"},null]}", 2}}) {
    GetConfigRsp rsp;
    rsp.Parse(std::string("{\"data\":") + c.data + "}");
    ASSERT_TRUE(rsp.data) << c.data;
    if (c.count < 0) {
      EXPECT_FALSE(rsp.data->banner) << c.data;
      continue;
    }
    ASSERT_TRUE(rsp.data->banner) << c.data;
    ASSERT_EQ(static_cast<int>(rsp.data->banner->size()), c.count) << c.data;
    if (c.count == 3) {
      EXPECT_EQ((*rsp.data->banner)[2]->purchaseUrl, "c");
    }
  }
  EXPECT_TRUE(host.log().Contains("BannerData parse error. jd is null. "));

  // A record read again is updated in place: keys the node lacks keep their values.
  GetVersionRsp rsp;
  rsp.Parse(std::string("{\"data\":{\"Versionnum\":5,\"Newfeature\":\"x\"}}"));
  rsp.Parse(std::string("{\"data\":{\"Versionnum\":6}}"));
  EXPECT_EQ(rsp.data->Versionnum, 6);
  EXPECT_EQ(rsp.data->Newfeature, "x");
}

TEST_F(MessagesTest, TheAddressAnswerReplacesOnlyWhatItHolds) {
  GameConfig& config = GameConfig::Singleton();
  ASSERT_TRUE(config.Init());
  const std::string kind3 = config.Mirvex2InterfaceBaseUrl();
  const std::string api = config.MirvexInterfaceBaseUrl();
  for (const char* text : {"{\"apiUrl\":\"\"}", "{}"}) {
    GetVersionUrlRsp rsp;
    rsp.Parse(std::string(text));
    VersionUpdateView::ApplyVersionUrl(rsp);
    EXPECT_EQ(config.MirvexInterfaceBaseUrl(), api) << text;
  }
  Global::set_IsDeliverIOS(true);
  // The page address held before the answer (an earlier test of the process may have set one).
  GameData::ConfigData().set_BianChengApiH5PayUrl("https://pages.test/pay");
  GetVersionUrlRsp rsp;
  rsp.Parse(std::string("{\"status\":5,\"apiUrl\":\"https://svc.test/api\",\"bianChengAPIH5PayUrl\":\"file:///x\","
                        "\"bianChengAPIH5WorkPreviewUrl\":\"https://pages.test/preview\"}"));
  VersionUpdateView::ApplyVersionUrl(rsp);
  EXPECT_EQ(config.ServerInterFaceBaseURL(), "https://svc.test/api");
  EXPECT_EQ(config.MirvexInterfaceBaseUrl(), "https://svc.test/api");
  EXPECT_EQ(config.Mirvex2InterfaceBaseUrl(), kind3);
  EXPECT_TRUE(Global::IsDeliverIOS()) << "status 5 leaves the flag";
  EXPECT_EQ(GameData::ConfigData().BianChengApiH5PayUrl(), "https://pages.test/pay")
      << "a page that is no web address is refused";
  EXPECT_EQ(GameData::ConfigData().BianChengApiH5WorkPreviewUrl(), "https://pages.test/preview");
  EXPECT_EQ(GameData::ConfigData().BianChengApiH5IdeUrl(), "file:///android_asset/build/index.html");

  // An answer may not turn the https addresses back into plain ones.
  GetVersionUrlRsp downgrade;
  downgrade.Parse(std::string("{\"status\":1,\"apiUrl\":\"http://svc.test/api\","
                              "\"bianChengAPIH5WorkPreviewUrl\":\"http://pages.test/preview\"}"));
  VersionUpdateView::ApplyVersionUrl(downgrade);
  EXPECT_EQ(config.MirvexInterfaceBaseUrl(), "https://svc.test/api");
  EXPECT_EQ(GameData::ConfigData().BianChengApiH5WorkPreviewUrl(), "https://pages.test/preview");
  EXPECT_FALSE(Global::IsDeliverIOS());
  ASSERT_TRUE(config.Init());
}

TEST(VersionNumber, IsTheDigitsOfTheVersionText) {
  EXPECT_EQ(NHSender::AppVersionNumber("2.3.1"), 231);
  EXPECT_EQ(NHSender::AppVersionNumber("3.0"), 30);
  EXPECT_LT(NHSender::AppVersionNumber("3.0"), NHSender::AppVersionNumber("2.9.9"));
}

}  // namespace
}  // namespace Client::test
