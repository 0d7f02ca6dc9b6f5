// The peer's own web pages: each page the client's addresses name is served
// as a page, with the script and style they share; unsafe paths are not.

#include <gtest/gtest.h>
#include <httplib.h>

#include "peer/Peer.h"
#include "BuildPaths.h"

namespace peer {
namespace {

// Runs a Peer for each test and points the client at its root. The client is declared last and so
// is destroyed before the peer.
class PagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PeerOptions o;
    o.dataDir = std::string(MIRVEX_DATA_DIR) + "/Peer";
    p = std::make_unique<Peer>(o);
    p->Start();
    client = std::make_unique<httplib::Client>(p->root());
  }
  std::unique_ptr<Peer> p;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(PagesTest, EveryPageTheClientOpensIsServed) {
  // The text in holds must occur in the body, so a 200 with some other page doesn't pass. The
  // first path has no question mark: its parameters are part of the path itself, and it must still
  // lead to the same payment page as /h5/pay.
  struct Case {
    const char* path;
    const char* type;
    const char* holds;
  } cases[] = {
      {"/h5token=T&productId=7&payPath=/game/pay/create-bill", "text/html", "payFinish"},
      {"/h5/pay", "text/html", "payFinish"},
      {"/h5/pay.html", "text/html", "支付失败"},
      {"/h5/ide/index.html?worksType=2&workId=5&token=T", "text/html", "setWorkInfoToPublish"},
      {"/h5/preview.html?workId=5", "text/html", "作品预览"},
      {"/h5/codematch.html", "text/html", "Mirvex.listArgs"},
      {"/h5/loading.html", "text/html", "<h1>"},
      {"/h5/purchase.html", "text/html", "<h1>"},
      {"/h5/free.html", "text/html", "<h1>"},
      {"/h5/payresult.html", "text/html", "<h1>"},
      {"/h5/code.html", "text/html", "<h1>"},
      {"/h5/lesson.html", "text/html", "<h1>"},
      {"/h5/activity.html", "text/html", "<h1>"},
      {"/h5/agreement.html", "text/html", "<h1>"},
      {"/h5/page.js", "text/javascript", "hybird://method/"},
      {"/h5/style.css", "text/css", "button"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto r = client->Get(c.path);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // "text/html; charset=utf-8" passes for "text/html".
    EXPECT_EQ(r->get_header_value("Content-Type").rfind(c.type, 0), 0u) << r->get_header_value("Content-Type");
    EXPECT_NE(r->body.find(c.holds), std::string::npos);
  }
}

TEST_F(PagesTest, UnknownAndUnsafePathsAreNotFound) {
  // Besides a plain missing page, the list climbs out of the page folder with "..", once directly
  // and once from a subfolder, and tries a backslash, written twice here for the C++ escape.
  for (const char* path : {"/h5/missing.html", "/h5/../keys/pay_dev.pem", "/h5/ide/../../seed.json", "/h5/a\\b"}) {
    SCOPED_TRACE(path);
    auto r = client->Get(path);
    ASSERT_TRUE(r);
    // On failure the first 200 characters of the body are printed, enough to see what was served
    // instead of a 404.
    EXPECT_EQ(r->status, 404) << r->body.substr(0, 200);
  }
}

}  // namespace
}  // namespace peer
