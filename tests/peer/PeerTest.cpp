// The test peer on its own: the HTTP rules of its API, its storage and its faults.

#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "peer/AccountStore.h"
#include "peer/Peer.h"
#include "BuildPaths.h"

namespace peer {
namespace {

// Starts a real Peer inside the test process and checks it from both sides: over HTTP through a
// client on its root URL, and directly through its database, sessions and fault list. The fixture
// starts a new peer for each test and builds the client after Start, from the root the running
// peer reports. PostForm reduces an answer to Json, so a failed request shows up as a wrong code
// in the test. The storage tests skip the fixture because they need their own database file or
// data folder, which a second peer then opens to show what survived the first.
class PeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    p.Start();
    client = std::make_unique<httplib::Client>(p.root());
  }
  // A transport error or a status other than 200 gives null Json. Indexing that gives null again,
  // which equals no expected code, so the caller's comparison fails instead of crashing.
  Json PostForm(const std::string& path, const std::string& body) {
    auto r = client->Post(path.c_str(), body, "application/x-www-form-urlencoded");
    if (!r || r->status != 200) return Json();
    return Json::parse(r->body, nullptr, false);
  }
  Peer p;
  // Declared after the peer, so it is destroyed first and its connection closes while the server
  // still exists.
  std::unique_ptr<httplib::Client> client;
};

TEST_F(PeerTest, ApiRequestsFollowTheHttpRules) {
  struct Case {
    const char* method;
    const char* path;
    const char* type;
    std::string body;
    int status;
  };
  // The rows differ in one respect at a time: method, content type, path or size. The last body is
  // 1,048,586 bytes, ten more than 1 MiB, and must be refused with 413 even though its type and
  // path are right.
  const std::vector<Case> cases = {
      {"POST", "/api/base/getVersion", "application/x-www-form-urlencoded", "deviceType=android", 200},
      {"POST", "/api/base/getVersion", "application/json", "{\"deviceType\":\"android\"}", 200},
      {"GET", "/api/base/getVersion", "", "", 405},
      {"POST", "/api/base/getVersion", "text/plain", "x", 415},
      {"POST", "/api/base/getVersion", "multipart/form-data; boundary=b", "--b\r\n\r\nx\r\n--b--\r\n", 415},
      {"POST", "/api/no/such", "application/x-www-form-urlencoded", "a=1", 404},
      {"POST", "/api/base/getVersion", "application/x-www-form-urlencoded", std::string((1 << 20) + 10, 'a'), 413},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path + " " + c.type);
    httplib::Result r = std::string(c.method) == "GET" ? client->Get(c.path) : client->Post(c.path, c.body, c.type);
    // A refusal such as 405 or 413 is still a result. Only a request that got no response is empty
    // here, and reading its status would be invalid.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status);
  }
}

TEST_F(PeerTest, MissingOrMistypedFieldsAnswer40002AndVisitorTokensAreFresh) {
  EXPECT_EQ(PostForm("/api/base/getVersion", "x=1")["code"], kBadField);
  // Here the field is present but is not a number. The message must name it, so that a caller can
  // tell which field was wrong.
  Json ide = PostForm("/api/version/getIDEVersionUrl", "version=abc");
  EXPECT_EQ(ide["code"], kBadField);
  EXPECT_NE(ide["msg"].get<std::string>().find("version"), std::string::npos);
  Json a = PostForm("/api/base/getVersion", "deviceType=android");
  Json b = PostForm("/api/base/getVersion", "deviceType=android");
  // Stops the test before the token is read: get<std::string>() on a missing field would throw.
  ASSERT_EQ(a["code"], kSuccess);
  EXPECT_EQ(a["tourist"].get<std::string>().size(), 32u);
  EXPECT_NE(a["tourist"], b["tourist"]);
  EXPECT_EQ(p.sessions().AccountOf(a["tourist"]), 0);
  // The version number comes from the settings.
  p.db().SetSetting("Versionnum", "232");
  // The setting is stored as text but answered as the number 232. It takes effect on the next
  // request, without a restart.
  EXPECT_EQ(PostForm("/api/base/getVersion", "deviceType=android")["data"]["Versionnum"], 232);
  EXPECT_EQ(PostForm("/api/version/getVersionUrl", "version=1&deviceType=android")["apiUrl"], p.root() + "/api");
}

TEST_F(PeerTest, FaultsFireTheirCountAndAreRecorded) {
  // A spec reads path=kind:argument, then x and the count. This path is shorter than the route's,
  // yet the fault also covers /api/base/getVersion.
  ASSERT_TRUE(p.faults().AddSpec("/api/base=status:500x2"));
  EXPECT_FALSE(p.faults().AddSpec("no-equals"));
  auto f = Faults::Parse("/x=delay:150x3");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->kind, "delay");
  EXPECT_EQ(f->arg, "150");
  EXPECT_EQ(f->times, 3);
  for (int i = 0; i < 3; ++i) {
    auto r = client->Post("/api/base/getVersion", "deviceType=a", "application/x-www-form-urlencoded");
    ASSERT_TRUE(r);
    // With a count of 2, requests 0 and 1 get 500, and request 2 finds the fault used up and gets
    // the normal 200.
    EXPECT_EQ(r->status, i < 2 ? 500 : 200);
    if (i < 2) {
      EXPECT_NE(r->body.find("\"tourist\""), std::string::npos) << "the route's body is kept";
    }
  }
  EXPECT_EQ(p.faults().FiredCount("status"), 2);
  p.faults().AddSpec("/api/base=body:[]x1");
  auto r = client->Post("/api/base/getVersion", "deviceType=a", "application/x-www-form-urlencoded");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "[]");
  // A kind without an argument is followed directly by its count. The dropped request has no
  // status at all, so the client's result is empty.
  p.faults().AddSpec("/api/base=dropx1");
  EXPECT_FALSE(client->Post("/api/base/getVersion", "deviceType=a", "application/x-www-form-urlencoded"));
}

TEST(PeerStorage, ModulesRecordTheirSchemaAndAFileDatabaseKeepsItsData) {
  std::string file = ::testing::TempDir() + "/peer-storage-test.db";
  // The path is the same in each run, and a file left by an aborted one would already hold data
  // and not be seeded afresh.
  std::remove(file.c_str());
  PeerOptions o;
  o.dbPath = file;
  {
    Peer p(o);
    p.Start();
    EXPECT_EQ(p.db().SchemaVersion("sessions"), 2);
    EXPECT_EQ(p.db().SchemaVersion("collector"), 2);
    // The first peer goes out of scope after this, so the second opens a file nobody else is
    // using. Seeding again would replace the 7.
    p.db().SetSetting("Versionnum", "7");
  }
  Peer again(o);
  again.Start();
  EXPECT_EQ(again.db().Setting("Versionnum"), "7") << "a database with data is not seeded again";
  again.Stop();
  std::remove(file.c_str());
}

TEST(PeerStorage, AShippedSeedThatIsNoJsonObjectStopsTheStartAndAMissingOneIsEmpty) {
  const std::string dir = ::testing::TempDir() + "/peer-seed-test";
  std::filesystem::create_directories(dir);
  PeerOptions o;
  o.dataDir = dir;
  o.methodDir = "-";
  std::remove((dir + "/classhomework.json").c_str());
  {
    Peer p(o);
    EXPECT_NO_THROW(p.Start()) << "a data folder without the file";
  }
  // Valid JSON of the wrong type, text that is not JSON, and an object cut short: each must stop
  // the start.
  for (const char* text : {"[1]", "not json", "{\"courses\": "}) {
    SCOPED_TRACE(text);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Start reads the file.
    std::ofstream(dir + "/classhomework.json") << text;
    Peer p(o);
    try {
      p.Start();
      ADD_FAILURE() << "started";
    } catch (const std::runtime_error& e) {
      // The error must name the file. An exception of another type is not caught here and fails
      // the test.
      EXPECT_NE(std::string(e.what()).find("classhomework.json"), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(PeerStorage, AnEarlierRunsSampleAccountsKeepTheirDataUnderTheirNewNumbers) {
  // The process id keeps test runs going on at the same time from sharing one file.
  const std::string file = ::testing::TempDir() + "/peer-seed-numbers-" + std::to_string(getpid()) + ".db";
  std::remove(file.c_str());
  PeerOptions o;
  o.dbPath = file;
  o.dataDir = std::string(MIRVEX_DATA_DIR) + "/Peer";
  int64_t first = 0, second = 0, handMade = 0;
  std::string token;
  {
    // The database as an earlier run left it: the sample accounts under eight
    // characters, one of them with progress and a session, and an account made
    // since under the second account's new number.
    Peer p(o);
    p.Start();
    first = *accounts::ByStudentNo(p.db(), "202600001");
    second = *accounts::ByStudentNo(p.db(), "202600002");
    p.db().Query("UPDATE account SET student_no = '20260001', coins = 777 WHERE id = ?", {first});
    // This must come before the Create below, which can take 202600002 only once the second sample
    // account has given it up.
    p.db().Query("UPDATE account SET student_no = '20260002' WHERE id = ?", {second});
    handMade = accounts::Create(p.db(), "202600002", "secret22", "小刚", "");
    // Takes away what later schema versions added, so that the migration from version 1 really has
    // to create it again.
    p.db().Exec("ALTER TABLE sms_code DROP COLUMN attempts; DROP TABLE login_failure");
    p.db().Query("UPDATE schema SET version = 1 WHERE module = 'accounts'");
    token = p.sessions().Issue(first);
  }
  Peer again(o);
  again.Start();
  EXPECT_EQ(again.db().SchemaVersion("accounts"), 3);
  EXPECT_EQ(accounts::ByStudentNo(again.db(), "202600001"), first);
  EXPECT_FALSE(accounts::ByStudentNo(again.db(), "20260001"));
  EXPECT_EQ(Database::Int(accounts::Row(again.db(), first)["coins"]), 777) << "the child's data stays with the account";
  EXPECT_EQ(again.sessions().AccountOf(token), first) << "a stored login stays valid";
  EXPECT_EQ(accounts::ByStudentNo(again.db(), "202600002"), handMade) << "a number already taken is left alone";
  // The second account cannot move to 202600002 because the handmade one holds it, so it keeps its
  // eight-character number.
  EXPECT_EQ(accounts::ByStudentNo(again.db(), "20260002"), second);

  httplib::Client client(again.root());
  auto r = client.Post("/api/user/studentNoLogin", "studentNo=202600001&password=mirvex2026",
                       "application/x-www-form-urlencoded");
  ASSERT_TRUE(r);
  EXPECT_EQ(Json::parse(r->body, nullptr, false).value("code", -1), kSuccess) << r->body;
  again.Stop();
  std::remove(file.c_str());
}

}  // namespace
}  // namespace peer
