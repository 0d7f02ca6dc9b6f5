// What one request may cost the peer: bodies nested or sized past its limits
// are refused however they are sent, and its journals keep only the newest.

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "peer/Peer.h"

namespace peer {
namespace {

std::string Nested(size_t depth) {
  return "{\"a\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

class RequestLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    p.Start();
    client = std::make_unique<httplib::Client>(p.root());
  }
  Json Post(const std::string& path, const std::string& body, const char* type) {
    auto r = client->Post(path.c_str(), body, type);
    if (!r || r->status != 200) return Json();
    return Json::parse(r->body, nullptr, false);
  }
  Peer p;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(RequestLimitsTest, DeeplyNestedJsonBodiesAreRefusedWithoutHarm) {
  struct Case {
    size_t depth;
    int code;
  };
  // 512 levels are read (the route then asks for a login); one more is refused,
  // and a body 100,000 deep neither crashes nor stops the peer.
  for (const Case& c : {Case{512, kNotLoggedIn}, Case{513, kBadField}, Case{100000, kBadField}}) {
    SCOPED_TRACE(c.depth);
    EXPECT_EQ(Post("/api/user/openApp", Nested(c.depth), "application/json")["code"], c.code);
  }
  EXPECT_EQ(Post("/api/base/getVersion", "deviceType=android", "application/x-www-form-urlencoded")["code"], kSuccess);
}

TEST_F(RequestLimitsTest, ChunkedBodiesAreHeldToTheLimit) {
  const std::string piece(64 * 1024, 'a');
  auto chunked = [&](httplib::Client& to, const char* path, size_t total) {
    return to.Post(
        path,
        [&, sent = size_t{0}](size_t, httplib::DataSink& sink) mutable {
          if (sent >= total) {
            sink.done();
            return true;
          }
          sent += piece.size();
          return sink.write(piece.data(), piece.size());
        },
        "application/x-www-form-urlencoded");
  };
  // A small chunked form is read as any other.
  auto small = chunked(*client, "/api/base/getVersion", 1);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->status, 200);
  EXPECT_EQ(p.journal().For("/api/base/getVersion").size(), 1u);
  // 8 MiB to the API and to a collector: no answer of success, nothing recorded.
  for (const char* path : {"/api/base/getVersion", "/logger-api/collect/fe"}) {
    SCOPED_TRACE(path);
    httplib::Client other(p.root());
    auto r = chunked(other, path, 8u << 20);
    if (r) {
      EXPECT_NE(r->status, 200);
    }
  }
  EXPECT_EQ(p.journal().For("/api/base/getVersion").size(), 1u);
  EXPECT_EQ(Database::Int(p.db().Query("SELECT COUNT(*) AS n FROM collected")[0]["n"]), 0);
  EXPECT_EQ(Post("/api/base/getVersion", "deviceType=android", "application/x-www-form-urlencoded")["code"], kSuccess);
}

TEST_F(RequestLimitsTest, FormsUpToTheLimitAreRead) {
  // A long program of blocks is larger than the HTTP library's own form limit.
  const std::string body = "deviceType=android&padding=" + std::string(200 * 1024, 'b');
  EXPECT_EQ(Post("/api/base/getVersion", body, "application/x-www-form-urlencoded")["code"], kSuccess);
}

TEST(RequestJournalRing, KeepsOnlyTheNewestRequests) {
  PeerOptions options;
  options.journalCapacity = 3;
  Peer p(options);
  p.Start();
  httplib::Client client(p.root());
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(client.Post("/api/base/getVersion", "deviceType=d" + std::to_string(i), "application/x-www-form-urlencoded"));
  const auto all = p.journal().all();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all.front().body, "deviceType=d2");
  EXPECT_EQ(all.back().body, "deviceType=d4");
}

}  // namespace
}  // namespace peer
