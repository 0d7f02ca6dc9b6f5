// The launch layer's HTTP messages against the local test peer.

#include <gtest/gtest.h>

#include "net/NetWorkManager.h"
#include "support/PeerFixture.h"

namespace Client::test {
namespace {

using Framework::HttpKitMethod;

class NetWorkManagerTest : public PeerFixture {
 protected:
  // These tests need only the manager and the peer, so the start scene is left out.
  bool LoadStartScene() const override { return false; }
  NetWorkManager manager;
};

TEST_F(NetWorkManagerTest, OnlyStatus200ReachesTheCallback) {
  // The fault answers one request with 204; the trailing x1 lets the second request below through
  // normally. Although 204 is a 2xx status, it has to end in the failure action.
  peer().faults().AddSpec("/data/data/dot-log=status:204x1");
  int bodies = 0, failures = 0;
  const std::string url = peer().root() + "/data/data/dot-log?token=abcdef123456";
  manager.SendMessage(HttpKitMethod::Post, url, {{"e", "1"}}, [&](const std::string&) { ++bodies; }, [&] { ++failures; });
  ASSERT_TRUE(PumpUntil([&] { return failures == 1; }));
  EXPECT_EQ(bodies, 0);
  EXPECT_TRUE(host().log().Contains(engine::LogType::Error, "Req Error, StatusCode : 204 req is " + peer().root() +
                                                                 "/data/data/dot-log?token=***"))
      << host().log().Dump();
  // Searches the whole log, so the token may not appear in any other entry either.
  EXPECT_FALSE(host().log().Contains("abcdef123456")) << "the query's token is masked";

  // Success: the body, and the form's fields reached the collector.
  std::string body;
  manager.SendMessage(HttpKitMethod::Post, url, {{"e", "2"}}, [&](const std::string& b) { body = b; }, [&] { ++failures; });
  // An empty body would not end this wait, so passing it proves that content reached the callback.
  ASSERT_TRUE(PumpUntil([&] { return !body.empty(); }));
  EXPECT_EQ(failures, 1);
  auto rows = peer().db().Query("SELECT line FROM collected WHERE path = '/data/data/dot-log'");
  EXPECT_EQ(rows.size(), 2u);  // a status fault keeps the route: both requests were collected
}

TEST_F(NetWorkManagerTest, AnUnreachedServerLogsNoResponseThenItsState) {
  int failures = 0;
  // Nothing listens on port 1.
  manager.SendMessage(HttpKitMethod::Get, "http://127.0.0.1:1/x", {}, nullptr, [&] { ++failures; });
  ASSERT_TRUE(PumpUntil([&] { return failures == 1; }));
  auto entries = host().log().entries();
  // The entry count serves as "not found", since no valid index can equal it. The assertions below
  // reject that value before the two positions are compared.
  size_t first = entries.size(), second = entries.size();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].message.find("Req Error, StatusCode : res is nil req is http://127.0.0.1:1/x") != std::string::npos) first = i;
    if (entries[i].message.find("Request Finished with Error! ") != std::string::npos) second = i;
  }
  ASSERT_LT(first, entries.size());
  ASSERT_LT(second, entries.size());
  EXPECT_LT(first, second);
  // Without callback and failure action a success does nothing visible.
  manager.SendMessage(HttpKitMethod::Get, peer().root() + "/logger-api/collect/fe?message=hi", {}, nullptr, nullptr);
  // With no callbacks given, the row stored by the peer is the only sign that the request arrived,
  // so the wait polls the database.
  ASSERT_TRUE(PumpUntil([&] { return !peer().db().Query("SELECT line FROM collected WHERE line = 'hi'").empty(); }));
}

TEST_F(NetWorkManagerTest, AMultipartBodyIsReadBackByThePeer) {
  std::string answer;
  // CreateMessage hands back a request that has not been sent, leaving room to add the header and
  // form before Send. With no failure action, a failed upload shows up as the wait below running
  // out.
  auto request = NetWorkManager::CreateMessage(HttpKitMethod::Post, peer().root() + "/upload",
                                               [&](const std::string& b) { answer = b; }, nullptr);
  request->SetHeader("Authorization", "UpToken abc");
  auto form = std::make_shared<Framework::HttpKitMultipartForm>();
  form->AddField("key", "works/cover.png");
  // The zero byte at index 4 checks that the content is handled by length: treated as a C string,
  // it would end after four of its seven bytes.
  form->AddBinaryData("file", {0x89, 'P', 'N', 'G', 0, 1, 2}, "cover.png");
  request->set_Form(form);
  request->Send();
  ASSERT_TRUE(PumpUntil([&] { return !answer.empty(); }));
  EXPECT_NE(answer.find("\"parts\":2"), std::string::npos) << answer;
  // The cast makes SQLite count bytes; on a text value, length() stops at the first zero
  // character. Ordering by name puts "file" in row 0 and "key" in row 1, whatever order the parts
  // were stored in.
  auto rows = peer().db().Query("SELECT name, file_name, length(CAST(content AS BLOB)) AS n, authorization FROM upload_part ORDER BY name");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(peer::Database::Text(rows[0]["name"]), "file");
  EXPECT_EQ(peer::Database::Text(rows[0]["file_name"]), "cover.png");
  EXPECT_EQ(peer::Database::Int(rows[0]["n"]), 7);
  // The request's header is recorded with the part, so it is read back from the same row.
  EXPECT_EQ(peer::Database::Text(rows[0]["authorization"]), "UpToken abc");
  EXPECT_EQ(peer::Database::Text(rows[1]["name"]), "key");
}

}  // namespace
}  // namespace Client::test
