// What the peer believes: reported figures within reason, a result sent
// again counted once, stars from real progress, logins with few tries,
// sessions that end and are stored as hashes, files that stay in their
// folder, and a database file only its owner reads.

#include <gtest/gtest.h>
#include <httplib.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "peer/Peer.h"
#include "BuildPaths.h"

namespace peer {
namespace {

// Starts a peer on the shipped sample data and tries to make it believe things it should not:
// impossible figures, repeated results, guessed passwords, old tokens and links out of its folder.
// Most tests log in as the first sample account, act through the public routes and then read or
// change the database directly, to see what was stored or to move time along without waiting. The
// remaining tests need no login and work on a bare Database, on Sessions alone or on a peer with a
// temporary data folder.
class TrustTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PeerOptions options;
    options.dataDir = std::string(MIRVEX_DATA_DIR) + "/Peer";
    p = std::make_unique<Peer>(options);
    p->Start();
    client = std::make_unique<httplib::Client>(p->root());
  }
  Json Post(const std::string& path, const std::string& body) {
    auto r = client->Post(path.c_str(), body, "application/x-www-form-urlencoded");
    if (!r || r->status != 200) return Json();
    return Json::parse(r->body, nullptr, false);
  }
  Json LoginWith(const std::string& password) {
    return Post("/api/user/studentNoLogin", "studentNo=202600001&password=" + password);
  }
  // A refused login carries no token and gives an empty string here.
  std::string Login() { return LoginWith("mirvex2026").value("token", ""); }
  // Sends a run of one fixed level with an empty answer list (%5B%5D is []). Only the figures
  // vary, so equal figures from one token give an identical body, which the test of repeated
  // results relies on.
  Json Run(const std::string& token, const std::string& figures) {
    return Post("/api/user/addThrough", "scenesId=1&mapNo=1&answer=%5B%5D&" + figures + "&token=" + token);
  }
  int Lives(const std::string& token) { return Post("/api/user/life", "token=" + token)["lifeCount"]; }
  std::unique_ptr<Peer> p;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(TrustTest, ReportedFiguresARunCannotHaveAreRefused) {
  const std::string token = Login();
  // Each row breaks one figure and keeps the others plausible, so a refusal can only come from
  // that figure.
  for (const char* figures : {"isPass=1&answerCount=-100&rightCount=0&spendTime=30",
                              "isPass=1&answerCount=1&rightCount=0&spendTime=-5",
                              "isPass=1&answerCount=1&rightCount=-1&spendTime=5",
                              "isPass=2&answerCount=1&rightCount=0&spendTime=5",
                              "isPass=1&answerCount=1&rightCount=0&spendTime=99999999"}) {
    SCOPED_TRACE(figures);
    EXPECT_EQ(Run(token, figures)["code"], kBadField);
  }
  // The error code alone would not show that nothing was saved, so the progress table is checked
  // as well.
  EXPECT_TRUE(p->db().Query("SELECT 1 FROM level_progress WHERE star > 0").empty());
  Json fair = Run(token, "isPass=1&answerCount=1&rightCount=0&spendTime=70");
  // One answer earns the full three stars. The 70 seconds affect only the time score, which is
  // sent as text.
  EXPECT_EQ(fair["star"], 3);
  EXPECT_EQ(fair["timeScore"], "0");
}

TEST_F(TrustTest, AResultSentAgainCountsOnce) {
  const std::string token = Login();
  const int lives = Lives(token);
  const std::string failed = "isPass=0&answerCount=2&rightCount=0&spendTime=9";
  Json first = Run(token, failed);
  Json again = Run(token, failed);  // the client's retry after a time-out: the same body
  EXPECT_EQ(first["lifeCount"], lives - 1);
  // The repeat must bring back the whole first answer, not just leave the lives alone. Starting
  // from 5 lives, both answers say 4.
  EXPECT_EQ(again, first);
  EXPECT_EQ(Lives(token), lives - 1);
  // One second more makes this a different result, so it costs a life of its own: from 5 lives, 4
  // after the first run and its repeat, then 3.
  Run(token, "isPass=0&answerCount=2&rightCount=0&spendTime=10");  // another run
  EXPECT_EQ(Lives(token), lives - 2);
}

TEST_F(TrustTest, ALevelNeedingStarsOpensWithTheStarsEarned) {
  const std::string token = Login();
  p->db().Exec("UPDATE level SET open_stars = 3 WHERE map_id = 102");
  // Asks again at each call, because the lock has to be worked out from the stars held at that
  // moment. Index 1 is the second level of the scene.
  auto second = [&] { return Post("/api/user/myMapList", "scenesId=1&token=" + token)["data"][1]; };
  EXPECT_EQ(second()["Openstars"], 3);
  // Nine answers still pass the level but earn one star. The later run of the same level with one
  // answer earns three, enough for the limit of 3 set above.
  ASSERT_EQ(Run(token, "isPass=1&answerCount=9&rightCount=0&spendTime=30")["star"], 1);
  EXPECT_EQ(second()["Islock"], 1) << "one star of three";
  ASSERT_EQ(Run(token, "isPass=1&answerCount=1&rightCount=0&spendTime=30")["star"], 3);
  EXPECT_EQ(second()["Islock"], 0);
}

TEST_F(TrustTest, WrongPasswordsAndCodesRunOutOfTries) {
  // Ten misses are still answered as wrong passwords. After them even the right password is
  // refused, with a different code.
  for (int i = 0; i < 10; ++i) ASSERT_EQ(LoginWith("wrong")["code"], 20002);
  EXPECT_EQ(LoginWith("mirvex2026")["code"], 20010) << "the account waits out its window";
  // Ends the wait at once, so the test need not sleep through it.
  p->db().Exec("UPDATE login_failure SET window_ms = 0");
  EXPECT_EQ(LoginWith("mirvex2026")["code"], kSuccess);

  ASSERT_EQ(Post("/api/user/sendMobileCode", "mobile=13800000009&smsType=1")["code"], kSuccess);
  const std::string code =
      Database::Text(p->db().Query("SELECT code FROM sms_code WHERE mobile = '13800000009'")[0]["code"]);
  // Makes sure the guess differs from the real code, which could itself be 000000.
  const std::string wrong = code == "000000" ? "111111" : "000000";
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Post("/api/user/checkLoginCode", "mobile=13800000009&code=" + wrong)["code"], 20003);
  EXPECT_EQ(Post("/api/user/checkLoginCode", "mobile=13800000009&code=" + code)["code"], 20003) << "used up by the misses";
}

TEST_F(TrustTest, SessionsAreStoredAsHashesAndEnd) {
  const std::string token = Login();
  // Also guards the search below: an empty token would be found in every column.
  ASSERT_EQ(token.size(), 32u);
  for (DbRow& row : p->db().Query("SELECT * FROM session"))
    for (auto& [column, value] : row) EXPECT_EQ(Database::Text(value).find(token), std::string::npos) << column;
  EXPECT_EQ(Post("/api/user/openApp", "token=" + token)["code"], kSuccess);
  // Moves the login back 31 days, or 2,678,400,000 ms. That is more than 32 bits hold, but SQLite
  // calculates with 64-bit integers.
  p->db().Exec("UPDATE session SET created_ms = created_ms - 31 * 24 * 3600 * 1000");
  EXPECT_EQ(Post("/api/user/openApp", "token=" + token)["code"], kNotLoggedIn);
  // Logins pile up no more than an account's allowance of sessions.
  for (int i = 0; i < 60; ++i) Login();
  EXPECT_LE(Database::Int(p->db().Query("SELECT COUNT(*) AS n FROM session")[0]["n"]), 50);
}

TEST(PeerSessions, AnEarlierRunsTokensStayValidAndAreKeptAsHashes) {
  Database db(":memory:");
  const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count();
  // Builds the table of version 1, with tokens in the clear, and records that version so that
  // Migrate has something to convert. The schema table itself already exists in a new Database.
  db.Exec("CREATE TABLE session(token TEXT PRIMARY KEY, account_id INTEGER NOT NULL, created_ms INTEGER NOT NULL);"
          "INSERT INTO schema(module, version) VALUES('sessions', 1)");
  // Created now, so the session cannot be refused for its age and the result depends on the
  // conversion alone.
  db.Query("INSERT INTO session VALUES('0123456789abcdef0123456789abcdef', 7, ?)", {now});
  Sessions::Migrate(db);
  Sessions sessions(db);
  EXPECT_EQ(sessions.AccountOf("0123456789abcdef0123456789abcdef"), 7);
  EXPECT_FALSE(sessions.AccountOf("0123456789abcdef0123456789abcdee"));
  EXPECT_TRUE(db.Query("SELECT 1 FROM session WHERE token_hash LIKE '0123456789%'").empty());
}

TEST_F(TrustTest, TheQrPictureIsAWholePng) {
  Json ticket = Post("/api3/student/getLoginTicket", "");
  auto r = client->Get(("/cgi-bin/showqrcode?ticket=" + ticket["data"]["ticket"].get<std::string>()).c_str());
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200);
  const std::string& png = r->body;
  ASSERT_EQ(png.substr(1, 3), "PNG");
  // The CRC-32 that PNG uses, bit by bit. The expression 0u - (c & 1u) is all ones when the low
  // bit is set and zero otherwise, so the polynomial is applied without a branch.
  auto crc = [](const std::string& bytes) {
    uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
      c ^= b;
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
  };
  // PNG numbers are big-endian. The cast to uint8_t keeps a byte of 0x80 or more from being
  // sign-extended.
  auto be = [&](size_t at) {
    return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 | uint32_t(uint8_t(png[at + 2])) << 8 |
           uint32_t(uint8_t(png[at + 3]));
  };
  std::vector<std::string> chunks;
  // Starts after the 8-byte signature. A chunk is length, type, data and checksum, so it takes 12
  // bytes plus its data: an IHDR of 13 bytes at offset 8 puts the next chunk at 33.
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = be(at);
    ASSERT_LE(at + 12 + length, png.size());
    const std::string typeAndData = png.substr(at + 4, 4 + length);
    // The checksum covers type and data but not the length field.
    EXPECT_EQ(be(at + 8 + length), crc(typeAndData)) << typeAndData.substr(0, 4);
    chunks.push_back(typeAndData.substr(0, 4));
    at += 12 + length;
  }
  EXPECT_EQ(chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
}

TEST(PeerFiles, LinksLeavingTheFilesFolderAreNotFollowed) {
  const auto dir = std::filesystem::temp_directory_path() / ("peer-links-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "data" / "files");
  std::ofstream(dir / "secret.txt") << "secret";
  std::ofstream(dir / "data" / "files" / "plain.txt") << "plain";
  std::filesystem::create_symlink(dir / "secret.txt", dir / "data" / "files" / "out.txt");
  std::filesystem::create_symlink("/etc", dir / "data" / "files" / "etc");
  // A relative target is resolved from the link's own folder, so this link stays inside. It must
  // still be served: what counts is where a link leads, not that it is one.
  std::filesystem::create_symlink("plain.txt", dir / "data" / "files" / "in.txt");
  PeerOptions options;
  options.dataDir = (dir / "data").string();
  options.methodDir = "-";
  Peer p(options);
  p.Start();
  httplib::Client client(p.root());
  for (const auto& [path, status] : std::vector<std::pair<const char*, int>>{
           {"/files/plain.txt", 200}, {"/files/in.txt", 200}, {"/files/out.txt", 404}, {"/files/etc/passwd", 404}}) {
    SCOPED_TRACE(path);
    auto r = client.Get(path);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, status);
    if (status == 200) {
      EXPECT_EQ(r->body, "plain");
    }
  }
  p.Stop();
  std::filesystem::remove_all(dir);
}

TEST(PeerFiles, ADatabaseFileIsTheOwnersAloneAndWritesAhead) {
  const auto path = std::filesystem::temp_directory_path() / ("peer-mode-" + std::to_string(getpid()) + ".db");
  std::filesystem::remove(path);
  {
    Database db(path.string());
    db.SetSetting("k", "v");
    EXPECT_EQ(Database::Text(db.Query("PRAGMA journal_mode")[0]["journal_mode"]), "wal");
  }
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // Write-ahead logging may leave two side files next to the database. Removing one that does not
  // exist is no error.
  for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + end);
}

}  // namespace
}  // namespace peer
