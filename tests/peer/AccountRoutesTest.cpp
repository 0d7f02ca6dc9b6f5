// The peer's accounts, logins, progress and lives: what a server must check
// (passwords, codes used once, the session's own account) and the numbers
// it keeps.

#include <gtest/gtest.h>
#include <httplib.h>

#include "peer/AccountStore.h"
#include "peer/Peer.h"
#include "BuildPaths.h"

namespace peer {
namespace {

// Gives each test its own running Peer and an HTTP client aimed at its root. The client is
// declared after the peer, so it is destroyed first and never outlives the server it talks to.
class AccountRoutesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PeerOptions options;
    options.dataDir = std::string(MIRVEX_DATA_DIR) + "/Peer";
    p = std::make_unique<Peer>(options);
    p->Start();
    client = std::make_unique<httplib::Client>(p->root());
  }
  // Sends a form body. No answer or a status other than 200 gives a null Json, whose ["code"]
  // equals no number, so the expectation fails without a crash. Parsing runs with exceptions off:
  // a malformed body comes back as a discarded value.
  Json Post(const std::string& path, const std::string& body) {
    auto r = client->Post(path.c_str(), body, "application/x-www-form-urlencoded");
    if (!r || r->status != 200) return Json();
    return Json::parse(r->body, nullptr, false);
  }
  // An answer object without a token gives an empty string, which the callers' first assertion
  // then catches. A null Json from Post makes value() throw instead, which also fails the test.
  std::string Login() {
    Json a = Post("/api/user/studentNoLogin", "studentNo=202600001&password=mirvex2026");
    return a.value("token", "");
  }
  std::unique_ptr<Peer> p;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(AccountRoutesTest, PasswordsAreCheckedAndStoredHashed) {
  EXPECT_EQ(Post("/api/user/studentNoLogin", "studentNo=202600001&password=wrong")["code"], 20002);
  // An unknown student number gets the same code as a wrong password, so the answer doesn't tell
  // which of the two was wrong.
  EXPECT_EQ(Post("/api/user/studentNoLogin", "studentNo=nobody&password=mirvex2026")["code"], 20002);
  std::string token = Login();
  ASSERT_EQ(token.size(), 32u);
  auto rows = p->db().Query("SELECT password_hash, salt FROM account WHERE student_no = '202600001'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(Database::Text(rows[0]["password_hash"]).find("mirvex2026"), std::string::npos);
  EXPECT_EQ(Database::Text(rows[0]["password_hash"]).size(), 64u);
  // The account record answers for the request's own token, not for the session's.
  Json info = Post("/api3/student/getStudentAndGameInfo", "token=" + token + "&token=unknown");
  // The body names token twice and the first one counts: the valid token followed by "unknown" is
  // answered, and the swapped order below is refused as not logged in.
  EXPECT_EQ(info["code"], kSuccess);
  EXPECT_EQ(info["data"]["studentNo"], "202600001");
  EXPECT_EQ(Post("/api3/student/getStudentAndGameInfo", "token=unknown&token=" + token)["code"], kNotLoggedIn);
}

TEST_F(AccountRoutesTest, ATextMessageCodeServesOneLoginWithinItsTime) {
  ASSERT_EQ(Post("/api/user/sendMobileCode", "mobile=13800000009&smsType=1")["code"], kSuccess);
  EXPECT_EQ(Post("/api/user/sendMobileCode", "mobile=12345&smsType=1")["code"], kBadField);
  auto code = Database::Text(p->db().Query("SELECT code FROM sms_code WHERE mobile = '13800000009'")[0]["code"]);
  ASSERT_EQ(code.size(), 6u);
  // Seven characters with a letter at the end can't equal the six-character code, whatever code
  // was drawn. The failed try also must not use up the real code, because the next request logs in
  // with it.
  EXPECT_EQ(Post("/api/user/checkLoginCode", "mobile=13800000009&code=000000x")["code"], 20003);
  Json first = Post("/api/user/checkLoginCode", "mobile=13800000009&code=" + code);
  EXPECT_EQ(first["code"], kSuccess);
  EXPECT_EQ(first["mobile"], "13800000009");
  EXPECT_EQ(Post("/api/user/checkLoginCode", "mobile=13800000009&code=" + code)["code"], 20003) << "used up";
  ASSERT_EQ(Post("/api/user/sendMobileCode", "mobile=13800000009&smsType=1")["code"], kSuccess);
  p->db().Exec("UPDATE sms_code SET expires_ms = 0");
  // Two codes have been issued to this number by now, so the newest row is picked by id. Its
  // expiry was just set to 0, which makes the refusal below come from the time and not from
  // earlier use.
  auto late = Database::Text(p->db().Query("SELECT code FROM sms_code ORDER BY id DESC LIMIT 1")[0]["code"]);
  EXPECT_EQ(Post("/api/user/checkLoginCode", "mobile=13800000009&code=" + late)["code"], 20003) << "expired";
}

TEST_F(AccountRoutesTest, RunsRateStarsAndAFailedRunCostsALife) {
  std::string token = Login();
  Json before = Post("/api/user/life", "token=" + token);
  ASSERT_EQ(before["code"], kSuccess);
  // The starting count is read from the answer rather than written here, so the later check holds
  // for whatever number of lives the account begins with.
  const int lives = before["lifeCount"];
  EXPECT_EQ(before["lifeCountDown"], 0);
  // Level 1-1 (map 101) has a best line count of 1.
  Json won = Post("/api/user/addThrough",
                  "scenesId=1&mapNo=1&answer=%5B%5D&isPass=1&answerCount=1&rightCount=0&spendTime=30&token=" + token);
  // One line against a best count of 1 earns three stars. The four-line run that follows still
  // passes but earns one star and no further coins.
  EXPECT_EQ(won["star"], 3);
  EXPECT_EQ(won["addCoin"], 10);
  Json longer = Post("/api/user/addThrough",
                     "scenesId=1&mapNo=1&answer=%5B%5D&isPass=1&answerCount=4&rightCount=0&spendTime=30&token=" + token);
  EXPECT_EQ(longer["star"], 1);
  EXPECT_EQ(longer["addCoin"], 0) << "coins for the first pass only";
  Json failed = Post("/api/user/addThrough",
                     "scenesId=1&mapNo=2&answer=%5B%5D&isPass=0&answerCount=2&rightCount=0&spendTime=9&token=" + token);
  EXPECT_EQ(failed["star"], 0);
  // The two passing runs before this one cost nothing: the count is exactly one below the value
  // read at the start.
  EXPECT_EQ(failed["lifeCount"], lives - 1);
  // The countdown was 0 before the loss and is running now. A lower bound is used because some
  // time may pass before the answer is written.
  EXPECT_GT(failed["lifeCountDown"].get<int>(), 3500);
  Json best = Post("/api/user/bestThroughResult", "mapId=101&token=" + token);
  // The later run with four lines and one star must not overwrite the better result: three stars
  // and one line stay on record.
  EXPECT_EQ(best["star"], 3);
  EXPECT_EQ(best["codeRows"], 1);
  Json levels = Post("/api/user/myMapList", "scenesId=1&token=" + token);
  ASSERT_EQ(levels["data"].size(), 8u);
  // The list is indexed from 0, so entry 1 is level 2. It is open because level 1 was passed, and
  // its own failed run doesn't close it; entry 2 stays locked because level 2 has not been passed
  // yet.
  EXPECT_EQ(levels["data"][1]["Islock"], 0) << "the level after a passed one is open";
  EXPECT_EQ(levels["data"][2]["Islock"], 1);
  // A first pass with one star pays nothing; the level's coins come with its first three stars.
  Json oneStar = Post("/api/user/addThrough",
                      "scenesId=1&mapNo=2&answer=%5B%22long%22%5D&isPass=1&answerCount=9&rightCount=0&spendTime=30&token=" +
                          token);
  EXPECT_EQ(oneStar["star"], 1);
  EXPECT_EQ(oneStar["addCoin"], 0);
  // 25 differs from the 10 coins level 1 paid, so the reward below can only match if it is read
  // from this level's row when the run is recorded.
  p->db().Exec("UPDATE level SET coins = 25 WHERE map_id = 102");
  Json threeStars = Post("/api/user/addThrough",
                         "scenesId=1&mapNo=2&answer=%5B%22short%22%5D&isPass=1&answerCount=1&rightCount=0&spendTime=30&token=" +
                             token);
  EXPECT_EQ(threeStars["star"], 3);
  EXPECT_EQ(threeStars["addCoin"], 25);
  // Rows with an empty answer are left out. The level had a failed run with [] and two passing
  // runs, yet a single row remains, holding the program of the second pass in place of "long".
  auto kept = p->db().Query("SELECT answer FROM level_progress WHERE map_id = 102 AND answer != ''");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(Database::Text(kept[0]["answer"]), "[\"short\"]") << "the program of the last passing run";
  // The scene's list held eight levels, so map number 99 names none of them. The run is refused
  // with a code of its own although it claims a pass.
  EXPECT_EQ(Post("/api/user/addThrough", "scenesId=1&mapNo=99&answer=x&isPass=1&answerCount=1&rightCount=0&spendTime=1&token=" +
                                             token)["code"],
            30001);
}

TEST_F(AccountRoutesTest, StorePurchaseEnvelopesThatDoNotOpenAreRefused) {
  // Posted directly because this route takes JSON and the Post helper sends form bodies. The three
  // fields are filler, and the refusal is read from the code in the body whatever the HTTP status.
  auto r = client->Post("/pay/game/pay/create-bill", R"({"key":"k","data":"d","signature":"s"})", "application/json");
  ASSERT_TRUE(r);
  Json a = Json::parse(r->body, nullptr, false);
  EXPECT_EQ(a["code"], 40020);
}

// The two offer lists of the store: each setting is a JSON array of objects,
// its own default where it is not an array.
TEST_F(AccountRoutesTest, OfferSettingsFallBackToTheirOwnDefaultsAndKeepOnlyObjects) {
  // Reduces an offer list to its product ids, in order. An object without productId would show up
  // as 0, and a kept element that is no object would make value() throw, so neither could slip
  // through unseen.
  const auto ids = [](const Json& list) {
    std::vector<int> out;
    for (const Json& o : list) out.push_back(o.value("productId", 0));
    return out;
  };
  struct Case {
    const char* stored;
    std::vector<int> products, packs;
  };
  // Text that doesn't parse and a lone object both give the defaults. An empty array is a valid
  // setting and stays empty. In the mixed array only the top-level object with 9 survives; the one
  // with 8 sits inside a nested array and is dropped with it.
  const std::vector<Case> cases = {
      {"not json", {2001, 2002}, {1001, 1002}},
      {R"({"productId":9})", {2001, 2002}, {1001, 1002}},
      {R"([])", {}, {}},
      {R"([1,"x",{"productId":9},null,[{"productId":8}]])", {9}, {9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Both settings get the same text, so the two lists differ only by their defaults: 2001 and
    // 2002 against 1001 and 1002. Mixing up the defaults would fail the first two cases.
    p->db().SetSetting("life.products", c.stored);
    p->db().SetSetting("life.buy", c.stored);
    EXPECT_EQ(ids(accounts::LifeProducts(p->db())), c.products);
    EXPECT_EQ(ids(accounts::CardPacks(p->db())), c.packs);
  }
}

}  // namespace
}  // namespace peer
