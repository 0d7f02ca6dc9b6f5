// The dot-log upload against the local test peer: the lines, their extension,
// the signed body, the percent-encoded token kept out of the logs.

#include <nlohmann/json.hpp>

#include <map>

#include "config/GameConfig.h"
#include "config/data/DataManager.h"
#include "config/data/DotDataLogManger.h"
#include "core/session/LoginSession.h"
#include "core/utils/MD5Util.h"
#include "support/PeerFixture.h"

namespace Client::test {
namespace {

// Empty fields are kept, so a line with n bars always gives n + 1 entries: "a||b" becomes "a", "",
// "b". The field positions checked below rely on this.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t bar = line.find('|', start);
    out.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return out;
    start = bar + 1;
  }
}

class DotDataLogTest : public PeerFixture {
 protected:
  void SetUp() override {
    PeerFixture::SetUp();
    // Init can load a stored login into the session, so the id and token below have to be set
    // after it.
    DataManager::Singleton().Init();  // the stored player record, which the keys read
    LoginSession::Current().SetUserId("77");
    // The space, "&", "=" and "/" would break the query if sent raw, and "secret" is the part the
    // log check searches for.
    LoginSession::Current().SetToken("tok en&=secret/42");
  }
  void TearDown() override {
    LoginSession::Current().SetUserId("");
    LoginSession::Current().SetToken("");
    PeerFixture::TearDown();
  }
  struct Upload {
    std::string body;
    int64_t valid;
    std::string query;
  };
  std::vector<Upload> Uploads() {
    std::vector<Upload> out;
    for (auto& row : peer().db().Query("SELECT line, code_valid, query FROM collected WHERE path = '/data/data/dot-log' ORDER BY id"))
      out.push_back({peer::Database::Text(row["line"]), peer::Database::Int(row["code_valid"]),
                     peer::Database::Text(row["query"])});
    return out;
  }
  // The dot line inside an upload body.
  static std::string LineOf(const std::string& body) {
    // "data" is itself JSON text inside a JSON string, so it takes two parses to reach the line,
    // which is the array's first element.
    std::string data = nlohmann::json::parse(body)["data"].get<std::string>();
    return nlohmann::json::parse(data)[0].get<std::string>();
  }
};

TEST_F(DotDataLogTest, LinesCarryTheirFieldsAndTheExtensionOfTheAction) {
  using A = DotDataConfig::ActionCodeType;
  auto fields = Split(DotDataLogManger::getLogCommons("qrvt001", "", "", ""));
  ASSERT_EQ(fields.size(), 13u);
  EXPECT_EQ(fields[0].size(), 19u);  // yyyy-MM-dd HH:mm:ss
  EXPECT_EQ(fields[1], "77");
  EXPECT_EQ(fields[2], "14");
  EXPECT_EQ(fields[6], "");
  EXPECT_EQ(fields[7], "");
  EXPECT_EQ(fields[11], "");
  EXPECT_EQ(fields[12], "qrvt001");
  // The quotes come back already escaped, because the extension ends up inside a line that is
  // itself a JSON string.
  EXPECT_EQ(DotDataLogManger::Extension(A::qrvt002, ""), R"({\"Device\":\"\"})");
  EXPECT_EQ(DotDataLogManger::Extension(A::qrvt013, "0"), R"({\"device\":\"0\"})");
  // An action without an extension name still gives an object, with an empty key, and leaves a log
  // line.
  EXPECT_EQ(DotDataLogManger::Extension(A::qrvt003, "x"), R"({\"\":\"x\"})");
  EXPECT_TRUE(host().log().Contains("ActionCodeType  = qrvt003  is no "));
  // A "|" in a page code shifts the fields after it.
  EXPECT_EQ(Split(DotDataLogManger::getLogCommons("qrvt001", "", "a|b", "")).size(), 14u);
}

TEST_F(DotDataLogTest, TheCodeSignsDataAndTimestamp) {
  const std::string key = "0123456789abcdef0123456789abcdef";
  const std::string a = DotDataLogManger::Body("l", 1000, key);
  EXPECT_EQ(a, DotDataLogManger::Body("l", 1000, key));
  EXPECT_NE(nlohmann::json::parse(a)["code"], nlohmann::json::parse(DotDataLogManger::Body("l", 1001, key))["code"]);
  auto j = nlohmann::json::parse(a);
  EXPECT_EQ(j["data"], "[\"l\"]");
  EXPECT_EQ(j["timestamp"], "1000");
  // The code is the MD5 of the data text, the timestamp digits and the key joined without
  // separators, here ["l"]1000 followed by the key. Any change to the data's formatting therefore
  // changes the code.
  EXPECT_EQ(j["code"], MD5Util::encode("[\"l\"]1000" + key));
}

TEST_F(DotDataLogTest, UploadsAreSignedWithTheConfiguredConstantAndCarryTheTokenEncoded) {
  auto* m = DotDataLogManger::Singleton();
  ASSERT_NE(m, nullptr);
  m->SendNetLog(DotDataConfig::ActionCodeType::qrvt002, "");
  m->SendNetLog(DotDataConfig::ActionCodeType::qrvt001);
  EXPECT_TRUE(Uploads().empty());  // sent one frame later
  ASSERT_TRUE(PumpUntil([&] { return Uploads().size() == 2; }));
  for (const Upload& u : Uploads()) {
    EXPECT_EQ(u.valid, 1) << u.body;
    EXPECT_EQ(u.query, "token=tok en&=secret/42");
  }
  // The two posts may arrive in either order.
  std::map<std::string, std::vector<std::string>> byAction;
  for (const Upload& u : Uploads()) {
    auto fields = Split(LineOf(u.body));
    // The last field is the action code, which identifies each line whatever the arrival order.
    byAction[fields.back()] = fields;
  }
  ASSERT_EQ(byAction.count("qrvt002"), 1u);
  ASSERT_EQ(byAction.count("qrvt001"), 1u);
  EXPECT_EQ(byAction["qrvt002"][11], R"({"Device":""})");  // the escaped quotes are plain once the data is read
  EXPECT_EQ(byAction["qrvt001"][11], "");
  EXPECT_TRUE(host().log().Contains("url = " + GameConfig::Singleton().DotLogUrl()));
  // Percent-encoding leaves letters as they are, so this one search covers both the raw and the
  // encoded token.
  EXPECT_FALSE(host().log().Contains("secret"));
}

TEST_F(DotDataLogTest, WithoutAnEndpointNothingIsPosted) {
  GameConfig::Singleton().set_DotLog("", "");
  DotDataLogManger::Singleton()->SendNetLog(DotDataConfig::ActionCodeType::qrvt001);
  host().Step(3);
  // A post leaves a frame after the call, so an immediate check would prove nothing; the predicate
  // is never true, which makes the pump use its full time.
  PumpUntil([] { return false; }, 0.3);
  EXPECT_TRUE(Uploads().empty());
  EXPECT_TRUE(host().log().Contains("dot log not sent"));
}

}  // namespace
}  // namespace Client::test
