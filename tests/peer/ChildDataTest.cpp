// Each child's data is their own: another child's upload token, invite or
// profile gives no power over it, and a visitor uploads nothing.

#include <gtest/gtest.h>
#include <httplib.h>

#include "peer/CloudStore.h"
#include "peer/FilesModule.h"
#include "peer/Peer.h"
#include "BuildPaths.h"

namespace peer {
namespace {

// Runs a Peer with two children logged in: a is student 202600001 and b is 202600002. The tests
// let one act on what belongs to the other. The assertions in SetUp keep a test body from running
// with an empty session token, where refusals would prove nothing.
class ChildDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PeerOptions options;
    options.dataDir = std::string(MIRVEX_DATA_DIR) + "/Peer";
    p = std::make_unique<Peer>(options);
    p->Start();
    client = std::make_unique<httplib::Client>(p->root());
    a = Login("202600001");
    b = Login("202600002");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
  }
  Json Post(const std::string& path, const std::string& body) {
    auto r = client->Post(path.c_str(), body, "application/x-www-form-urlencoded");
    if (!r || r->status != 200) return Json();
    return Json::parse(r->body, nullptr, false);
  }
  std::string Login(const std::string& studentNo) {
    return Post("/api/user/studentNoLogin", "studentNo=" + studentNo + "&password=mirvex2026").value("token", "");
  }
  // Takes the first row unchecked, so the student number must belong to an existing account.
  int64_t AccountId(const std::string& studentNo) {
    return Database::Int(p->db().Query("SELECT id FROM account WHERE student_no = ?", {studentNo})[0]["id"]);
  }
  // Uploads bytes under the key with the child's upload token; the HTTP status.
  int Upload(const std::string& session, const std::string& key, const std::string& bytes) {
    // Asks for a fresh upload token on each call, so the upload carries the rights of the session
    // passed in. A refused token or a missing HTTP answer gives -1, which can't be mistaken for a
    // status such as 403. The token travels both as a form field and in the Authorization header.
    Json t = Post("/api/user/getQiniuUpToken", "token=" + session);
    if (t["code"] != kSuccess) return -1;
    const std::string token = t["upToken"];
    httplib::MultipartFormDataItems form = {
        {"key", key, "", ""}, {"token", token, "", ""}, {"file", bytes, "cover.jpg", "image/jpeg"}};
    auto r = client->Post("/cloud/upload", httplib::Headers{{"Authorization", token}}, form);
    return r ? r->status : -1;
  }
  // Reads the file back over HTTP, as a client would see it. A missing file gives an empty string,
  // so a comparison with the expected bytes fails.
  std::string Stored(const std::string& key) {
    auto r = client->Get(("/files/head/" + key).c_str());
    return r && r->status == 200 ? r->body : std::string();
  }
  std::unique_ptr<Peer> p;
  std::unique_ptr<httplib::Client> client;
  std::string a, b;
};

TEST_F(ChildDataTest, AChildsUploadedCoverIsReplacedOnlyByThatChild) {
  ASSERT_EQ(Upload(a, "work_1_7_1.jpg", "a's cover"), 200);
  // The key is the same and b's token is valid in itself; what refuses the upload is that a
  // uploaded the file first. Reading it back shows that the stored bytes were left alone, and a's
  // own second upload still replaces them.
  EXPECT_EQ(Upload(b, "work_1_7_1.jpg", "b's picture"), 403);
  EXPECT_EQ(Stored("work_1_7_1.jpg"), "a's cover");
  EXPECT_EQ(Upload(a, "work_1_7_1.jpg", "a's new cover"), 200);
  EXPECT_EQ(Stored("work_1_7_1.jpg"), "a's new cover");
  // A file the peer holds already is no child's to replace.
  PutFile(p->db(), "head/shipped.jpg", "shipped");
  // An upload key is stored under head/, so "shipped.jpg" meets the file just placed at
  // head/shipped.jpg.
  EXPECT_EQ(Upload(b, "shipped.jpg", "b's picture"), 403);
  EXPECT_EQ(Stored("shipped.jpg"), "shipped");
}

TEST_F(ChildDataTest, AVisitorGetsNoUploadToken) {
  // The visitor session is issued straight from the session store. It is a real session, yet the
  // upload token route answers it as if nobody were logged in.
  const std::string visitor = p->sessions().IssueVisitor();
  EXPECT_EQ(Post("/api/user/getQiniuUpToken", "token=" + visitor)["code"], kNotLoggedIn);
  Json own = Post("/api/user/getQiniuUpToken", "token=" + a);
  ASSERT_EQ(own["code"], kSuccess);
  auto policy = cloud::CheckUploadToken(own["upToken"]);
  ASSERT_TRUE(policy);
  EXPECT_EQ(policy->bucket, cloud::kBucket);
  // The token names the account it was issued to, for example "account:5" for id 5, which ties an
  // upload to one child.
  EXPECT_EQ(policy->endUser, "account:" + std::to_string(AccountId("202600001")));
}

TEST_F(ChildDataTest, AFriendsHelpUnlocksWithOwnInvitesOnlyAndOnce) {
  // b joins through a's invite code: the invite is a's.
  const std::string code = Database::Text(p->db().Query("SELECT invite_code FROM account WHERE student_no = '202600001'")[0]["invite_code"]);
  ASSERT_EQ(Post("/api/user/addInvite", "code=" + code + "&token=" + b)["code"], kSuccess);
  // The join above creates the invite, so it must come first; without it there would be no row to
  // read here.
  const std::string invite = std::to_string(Database::Int(p->db().Query("SELECT id FROM invite")[0]["id"]));
  auto unlock = [&](const std::string& session, const std::string& inviteId) {
    return Post("/api/user/unLockMap", "unLockType=2&mapId=105&inviteId=" + inviteId + "&token=" + session)["code"];
  };
  // The refused tries come before the valid one on purpose: a's success afterwards shows that b's
  // attempt did not use the invite up.
  EXPECT_EQ(unlock(b, invite), 30004) << "not b's own invite";
  EXPECT_EQ(unlock(a, "424242"), 30004) << "no such invite";
  EXPECT_EQ(unlock(a, invite), kSuccess);
  EXPECT_EQ(Post("/api/user/inviteLog", "token=" + a)["data"][0]["IsHelp"], 1);
  EXPECT_EQ(unlock(a, invite), 30004) << "an invite helps once";
  // Four unlock calls were made and one succeeded. A single unlocked row shows that the refused
  // calls changed no progress, neither b's nor a's.
  EXPECT_EQ(Database::Int(p->db().Query("SELECT COUNT(*) AS n FROM level_progress WHERE unlocked = 1")[0]["n"]), 1);
}

TEST_F(ChildDataTest, AnotherChildsProfileIsNotTheOwnAndAnUnknownOneIsNoExpiredSession) {
  const std::string other = std::to_string(AccountId("202600002"));
  struct Case {
    std::string studentId;
    int code;
    int isSelf;
  };
  // Id 0 stands for the asking child, as does a's own id. For the unknown id the code must be
  // 20011, and -1 marks that isSelf isn't checked, since there is no profile to compare.
  for (const Case& c : {Case{"0", kSuccess, 1}, Case{std::to_string(AccountId("202600001")), kSuccess, 1},
                        Case{other, kSuccess, 0}, Case{"987654", 20011, -1}}) {
    SCOPED_TRACE(c.studentId);
    Json profile = Post("/api/coding/userProfile2", "studentId=" + c.studentId + "&token=" + a);
    EXPECT_EQ(profile["code"], c.code);
    if (c.isSelf >= 0) {
      EXPECT_EQ(profile["isSelf"], c.isSelf);
    }
  }
}

}  // namespace
}  // namespace peer
