// The client's payment envelopes against the test peer's store-purchase
// routes: a bill for a card pack, its enciphered charge, the verification
// that pays it once.

#include <gtest/gtest.h>
#include <httplib.h>

#include "account/pay/PaySecurityHelper.h"
#include "config/GameConfig.h"
#include "engine/device/Folders.h"
#include "peer/Peer.h"
#include "BuildPaths.h"

namespace Client {
namespace {

using Json = PaySecurityHelper::Json;

// A test gets its own Peer and a token from a student login, so requests travel over real HTTP
// while balances are read straight from the peer's database. Members are destroyed in reverse
// order of declaration, so the HTTP client goes before the peer it talks to.
class PayPeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Data folder and certificate name have to be set before the first envelope: EncryptParam
    // reads the public key from there and gives an empty string without it.
    engine::Folders::set_dataPath(MIRVEX_DATA_DIR);
    GameConfig::Singleton().set_CertificateName("public_key.der");
    peer::PeerOptions options;
    options.dataDir = std::string(MIRVEX_DATA_DIR) + "/Peer";
    p = std::make_unique<peer::Peer>(options);
    p->Start();
    client = std::make_unique<httplib::Client>(p->root());
    // An answer without a token leaves the member empty, so the tests that pay check it first;
    // otherwise they would fail later with a misleading code.
    Json login = PostForm("/api/user/studentNoLogin", "studentNo=202600001&password=mirvex2026");
    token = login.value("token", "");
  }
  // No answer at all gives a null Json, and a body that is not JSON gives a discarded value,
  // because parse runs with exceptions turned off.
  Json PostForm(const std::string& path, const std::string& body) {
    auto r = client->Post(path.c_str(), body, "application/x-www-form-urlencoded");
    return r ? Json::parse(r->body, nullptr, false) : Json();
  }
  Json PostEnvelope(const std::string& path, const std::string& envelope) {
    auto r = client->Post(path.c_str(), envelope, "application/json");
    return r ? Json::parse(r->body, nullptr, false) : Json();
  }
  // The placeholders come first because a missing signed field makes no envelope. Only identity,
  // productID and token then get real values; the peer bills a pack with "x" in the others.
  Json Bill(const std::string& productId) {
    Json b;
    for (const char* name : {"identity", "payChannel", "bill", "clientChannel", "productID", "charge", "token",
                             "clientVersion", "deviceModel", "deviceBrand", "OSName", "OSVersion", "userSource"})
      b[name] = "x";
    b["identity"] = "student";
    b["productID"] = productId;
    b["token"] = token;
    return b;
  }
  // chargeContent is empty but present: a signed field may hold nothing, yet it may not be left
  // out.
  Json Verify(const std::string& chargeId) {
    Json v;
    v["identity"] = "student";
    v["chargeId"] = chargeId;
    v["type"] = "pingxx";
    v["chargeContent"] = "";
    v["token"] = token;
    return v;
  }
  // An unknown account gives -1, which cannot be mistaken for a balance of zero. The tests compare
  // against the count taken before paying, not against a fixed number.
  int64_t Cards() {
    auto rows = p->db().Query("SELECT learning_cards FROM account WHERE student_no = '202600001'");
    return rows.empty() ? -1 : peer::Database::Int(rows[0]["learning_cards"]);
  }
  std::unique_ptr<peer::Peer> p;
  std::unique_ptr<httplib::Client> client;
  std::string token;
};

TEST_F(PayPeerTest, PackIsBilledAndPaidOnce) {
  ASSERT_FALSE(token.empty());
  const int64_t before = Cards();
  Json bill = PostEnvelope("/pay/game/pay/create-bill", PaySecurityHelper::EncryptParam(Bill("1001"), SecurityType::pay));
  ASSERT_EQ(bill["code"], 99999) << bill.dump();
  // DecryptParam uses the pair of the latest envelope, so the charge must be opened before the
  // verification envelope below draws a new one.
  Json charge = Json::parse(PaySecurityHelper::DecryptParam(bill["data"].get<std::string>()), nullptr, false);
  ASSERT_TRUE(charge.contains("id")) << charge.dump();
  const std::string id = charge["id"].get<std::string>();

  Json paid = PostEnvelope("/pay/game/pay/pay-verify", PaySecurityHelper::EncryptParam(Verify(id), SecurityType::verify));
  EXPECT_EQ(paid["code"], 99999) << paid.dump();
  // Pack 1001 is worth ten cards, and they arrive with the verification, not with the bill.
  EXPECT_EQ(Cards(), before + 10);
  // The same charge goes out in a newly enciphered envelope, so the refusal hangs on the charge id
  // and not on repeated text. The balance stays at ten above the start.
  Json again = PostEnvelope("/pay/game/pay/pay-verify", PaySecurityHelper::EncryptParam(Verify(id), SecurityType::verify));
  EXPECT_EQ(again["code"], 40025);
  EXPECT_EQ(Cards(), before + 10);
}

TEST_F(PayPeerTest, EnvelopesThatDoNotHoldAreRefused) {
  ASSERT_FALSE(token.empty());
  // The data of one envelope under the signature of another.
  Json a = Json::parse(PaySecurityHelper::EncryptParam(Bill("1001"), SecurityType::pay));
  Json b = Json::parse(PaySecurityHelper::EncryptParam(Bill("1002"), SecurityType::pay));
  Json mixed = a;
  // The key and data still belong to the first envelope, so the peer deciphers the foreign
  // signature with the wrong pair and finds no match.
  mixed["signature"] = b["signature"];
  EXPECT_EQ(PostEnvelope("/pay/game/pay/create-bill", mixed.dump())["code"], 40022);

  // An unsigned field may change, a signed one may not: the client signs
  // the bill, and the peer recomputes over the data it deciphers.
  Json data = Bill("1001");
  // The last argument of EncryptParam replaces what is enciphered, while the first is still what
  // gets signed: the peer reads 1002 under a signature made for 1001.
  data["productID"] = "1002";
  EXPECT_EQ(PostEnvelope("/pay/game/pay/create-bill",
                         PaySecurityHelper::EncryptParam(Bill("1001"), SecurityType::pay, &data))["code"],
            40022);

  // The token is changed before signing, so the signature holds and the answer is about the
  // unknown token. The two cases after it are also properly signed and fail on the product and on
  // the charge.
  Json stranger = Bill("1001");
  stranger["token"] = "unknown";
  EXPECT_EQ(PostEnvelope("/pay/game/pay/create-bill", PaySecurityHelper::EncryptParam(stranger, SecurityType::pay))["code"],
            10001);
  EXPECT_EQ(PostEnvelope("/pay/game/pay/create-bill", PaySecurityHelper::EncryptParam(Bill("9"), SecurityType::pay))["code"],
            40023);
  EXPECT_EQ(PostEnvelope("/pay/game/pay/pay-verify",
                         PaySecurityHelper::EncryptParam(Verify("ch_none"), SecurityType::verify))["code"],
            40024);
}

TEST_F(PayPeerTest, ThePaymentPageStandsAtTheH5Address) {
  // The client puts the query right after the H5 base ("<root>/h5").
  auto page = client->Get("/h5token=T&productId=1001&payPath=/game/pay/create-bill");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->get_header_value("Content-Type").find("text/html"), std::string::npos);
  for (const char* part : {"encryptCallback", "decryptCallback", "verifyCallback", "payFinish", "/h5/page.js"})
    EXPECT_NE(page->body.find(part), std::string::npos) << part;
  // The page's commands go through the pages' shared script.
  EXPECT_NE(client->Get("/h5/page.js")->body.find("hybird://method/"), std::string::npos);
  EXPECT_EQ(client->Get("/h5/pay")->status, 200);
  // The query may follow "/h5" directly, but the route must not swallow every path that merely
  // begins that way.
  EXPECT_EQ(client->Get("/h5other")->status, 404);
}

TEST_F(PayPeerTest, PacksAreTheLifeAnswersBuyList) {
  ASSERT_FALSE(token.empty());
  // The setting replaces the whole list: 1007 becomes billable at seven cards, and 1001, sold in
  // the first test, is refused at the end with the code for an unknown product.
  p->db().SetSetting("life.buy", R"([{"disCount":0,"card":7,"price":3,"productId":1007,"appleId":"c7"}])");
  Json life = PostForm("/api/user/life", "token=" + token);
  ASSERT_EQ(life["buy"].size(), 1u) << life.dump();
  EXPECT_EQ(life["buy"][0]["card"], 7);
  const int64_t before = Cards();
  Json bill = PostEnvelope("/pay/game/pay/create-bill", PaySecurityHelper::EncryptParam(Bill("1007"), SecurityType::pay));
  ASSERT_EQ(bill["code"], 99999) << bill.dump();
  Json charge = Json::parse(PaySecurityHelper::DecryptParam(bill["data"].get<std::string>()), nullptr, false);
  Json paid = PostEnvelope("/pay/game/pay/pay-verify",
                           PaySecurityHelper::EncryptParam(Verify(charge.value("id", "")), SecurityType::verify));
  EXPECT_EQ(paid["code"], 99999);
  // Seven is the "card" value from the setting, so the amount credited follows the same list that
  // the life answer shows.
  EXPECT_EQ(Cards(), before + 7);
  EXPECT_EQ(PostEnvelope("/pay/game/pay/create-bill", PaySecurityHelper::EncryptParam(Bill("1001"), SecurityType::pay))["code"],
            40023);
}

}  // namespace
}  // namespace Client
