// Push registration against the local test peer: the agent of the scene
// "Start" starts the kit, the kit's id is kept and tags the device, and each
// successful login afterwards registers the id with the server.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccountFixture.h"
#include "core/utils/LaunchGlobal.h"
#include "engine/fakes/FakePushKit.h"
#include "net/messages/CommonNetRequest.h"
#include "platform/PushServiceAgent.h"

namespace Client::test {
namespace {

class PushRegistrationTest : public AccountFixture {
 protected:
  bool RunsApplication() const override { return true; }
  void SetUp() override {
    LaunchGlobal::PushClientId.clear();
    Global::m_Channel.clear();
    AccountFixture::SetUp();
    ASSERT_TRUE(host().LoadScene("Init"));
    ASSERT_TRUE(PumpUntil([&] { return ActiveScene() == "Start"; }, 10));
    ASSERT_TRUE(PumpUntil([&] { return Shown(UIBeginGamePanel::kPath); }, 20)) << host().log().Dump();
  }
  void TearDown() override {
    LaunchGlobal::PushClientId.clear();
    Global::m_Channel.clear();
    AccountFixture::TearDown();
  }
  // A stored login, then the login-game request up to the hub.
  void LoginGame() {
    const int64_t id = MakeAccount("20260" + std::to_string(++logins), "secret", "");
    WeixinLoginData data;
    data.token = peer().sessions().Issue(id);
    data.userId = static_cast<int32_t>(id);
    DataManager::Singleton().SetPlayerData(data, PLAYERLOGINTYPE::MP_LOGIN);
    const size_t sent = Sent("/api/user/openApp");
    CommonNetRequest::Singleton().REQLoginGame();
    ASSERT_TRUE(PumpUntil([&] { return Sent("/api/user/openApp") > sent; }, 20)) << host().log().Dump();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(PumpUntil([&] { return ActiveScene() == "Begin"; }, 20));
    ASSERT_TRUE(Settle());
  }
  std::vector<std::string> DeviceCodes() {
    std::vector<std::string> codes;
    for (const auto& r : peer().journal().For("/api/user/addDevice")) codes.push_back(r.First("deviceCode").value_or("?"));
    return codes;
  }
  int logins = 0;
};

TEST_F(PushRegistrationTest, TheIdArrivesIsTaggedAndGoesToTheServerAfterEachLaterLogin) {
  // Started by the agent of "Start" with its object's name on its first frame.
  ASSERT_EQ(host().push().calls().size(), 1u);
  EXPECT_EQ(host().push().calls()[0].op, "initPush");
  EXPECT_EQ(host().push().objectName(), "PushServiceAgent");

  // A login before the id registers nothing; the login also leaves "Start" and the agent stays.
  LoginGame();
  EXPECT_TRUE(DeviceCodes().empty());
  EXPECT_NE(ActiveScene(), "Start");
  ASSERT_NE(host().Find("PushServiceAgent"), nullptr);

  ASSERT_TRUE(host().push().ReportClientId("cid-1"));
  host().Step(1);
  EXPECT_EQ(LaunchGlobal::PushClientId, "cid-1");
  EXPECT_EQ(host().push().tags(), std::vector<std::string>{"huawei"}) << "the app's distribution channel";

  LoginGame();
  EXPECT_EQ(DeviceCodes(), std::vector<std::string>{"cid-1"});

  // A second id replaces the first; bad ones are refused and the kept one stays.
  ASSERT_TRUE(host().push().ReportClientId("cid-2"));
  host().push().ReportClientId("");
  host().push().ReportClientId(std::string(300, 'x'));
  host().push().ReportClientId("bad id\n");
  host().push().ReportMessage(R"({"title":"hi"})");
  host().push().ReportNotificationArrived("n");
  host().push().ReportNotificationClicked("n");
  host().Step(1);
  EXPECT_EQ(LaunchGlobal::PushClientId, "cid-2");
  EXPECT_EQ(host().push().tags().size(), 2u);
  LoginGame();
  EXPECT_EQ(DeviceCodes(), (std::vector<std::string>{"cid-1", "cid-2"}));
}

}  // namespace
}  // namespace Client::test
