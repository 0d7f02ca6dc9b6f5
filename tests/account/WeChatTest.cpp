// WeChat: the phone login through the kit, the QR login on a tablet with its
// poll, the binding window and the order-list record.

#include "AccountFixture.h"

#include "account/JSONParseUserInfo.h"
#include "account/UIUserLoginWindow.h"
#include "account/UIWXBindPanel.h"
#include "config/data/PrefsSystem.h"
#include "core/messaging/MessageBusManager.h"
#include "core/session/LoginSession.h"

namespace Client::test {
namespace {

// The refresh and secret values checked in the phone login test are this string behind a prefix,
// for example refresh-test-wechat-access-token. It has to stay distinctive, because that test
// searches the whole log for it.
constexpr const char* kAccess = "test-wechat-access-token";

// Each test gets a new kit, whose requests wait until the test calls Answer, Fail or Cancel. The
// order of the replies is therefore the test's own choice.
class WeChatTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    kit = std::make_shared<engine::FakeWeChatKit>();
    engine::WeChatKit::Install(kit);
    Agree();
  }
  // Turns OnWeiXinClick towards the QR login: with this answer the click shows pcWeChatObj and
  // makes no authorize call. It is set before ShowBegin, so the panel is already built on a
  // tablet.
  void Tablet() { android->platformAnswers["IsPad"] = true; }
  std::shared_ptr<engine::FakeWeChatKit> kit;
};

TEST_F(WeChatTest, WithoutTheAppTheResultIsClientInvalid) {
  kit->clientValid = false;
  int posted = -1;
  auto& listener = engine::SceneObject::Create("listener");
  auto* sub = MessageBusSceneObjectExtensions::SubcribeToMessage<int>(listener, "wx_login_result");
  auto* item = sub->GetSubscriberItem<int>(true);
  item->set_ProcessingType(Messaging::Extensions::Types::ProcessingType::OnDemand);
  item->OnMessagesReceived.Add(Delegate<const std::string&, const int&>([&](const std::string&, const int& v) { posted = v; }));
  // The subscription stands before the click, and the result is checked with no pumping in
  // between, so the message must arrive inside OnWeiXinClick itself.
  ShowBegin()->OnWeiXinClick();
  EXPECT_EQ(posted, static_cast<int>(WXLOGINRESULT::CLIENT_INVALID));
  EXPECT_EQ(kit->authorizeCalls(), 0);
}

TEST_F(WeChatTest, APhoneLoginSendsTheRecordsValuesAndLogsIn) {
  UIBeginGamePanel* begin = ShowBegin();
  begin->OnWeiXinClick();
  ASSERT_EQ(kit->waiting(), 1u);
  ASSERT_TRUE(kit->Answer(kAccess, "union-1", "open-1"));
  // The user-info step is cancelled: the login goes on, only the result says AUTH_FAIL.
  ASSERT_TRUE(kit->AnswerUserInfo(engine::WeChatState::Cancel));
  EXPECT_EQ(WeiXinUtl::Singleton().wxResult, WXLOGINRESULT::AUTH_FAIL);
  ASSERT_TRUE(PumpUntil([&] { return Sent("/api/user/openApp") == 1; })) << host().log().Dump();
  auto sent = peer().journal().For("/api/user/weixinLogin");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].First("access_token").value_or(""), kAccess);
  EXPECT_EQ(sent[0].First("openid").value_or(""), "open-1");
  EXPECT_EQ(sent[0].First("unionid").value_or(""), "union-1");
  EXPECT_EQ(LoginSession::Current().Kind(), PLAYERLOGINTYPE::WX_LOGIN);
  EXPECT_EQ(WeiXinUtl::Singleton().wxAuthorizeData.refresh_token, std::string("refresh-") + kAccess);
  const std::string log = host().log().Dump();
  EXPECT_NE(log.find("GetWeiXinAuthInfo 1"), std::string::npos);
  for (const std::string& secret : {std::string(kAccess), std::string("refresh-") + kAccess,
                                    std::string("secret-") + kAccess, std::string("union-1"), std::string("open-1")})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

// A new login replaces the pending action of the older one, and the action runs once. Two answers
// thus give first 0 and second 1, not 1 and 1 or 0 and 2.
TEST_F(WeChatTest, OfTwoLoginsOnlyTheSecondActionRuns) {
  int first = 0, second = 0;
  WeiXinUtl& wx = WeiXinUtl::Singleton();
  wx.WeiXinLogin([&] { ++first; });
  wx.WeiXinLogin([&] { ++second; });
  ASSERT_TRUE(kit->Answer(kAccess, "u", "o"));
  ASSERT_TRUE(kit->Answer(kAccess, "u", "o"));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // A refused or cancelled authorisation runs nothing and posts nothing.
  wx.WeiXinLogin([&] { ++first; });
  ASSERT_TRUE(kit->Fail("denied"));
  wx.WeiXinLogin([&] { ++first; });
  ASSERT_TRUE(kit->Cancel());
  EXPECT_EQ(first, 0);
}

TEST_F(WeChatTest, AnAccountWithoutAMobileNumberGoesToTheBindMode) {
  peer().db().SetSetting("wechat.requireMobile", "1");
  UIBeginGamePanel* begin = ShowBegin();
  begin->OnWeiXinClick();
  ASSERT_TRUE(kit->Answer(kAccess, "union-2", "open-2"));
  ASSERT_TRUE(PumpUntil([&] { return Shown(UIUserLoginWindow::kPath); })) << host().log().Dump();
  EXPECT_EQ(Window<UIUserLoginWindow>(UIUserLoginWindow::kPath)->lOGINTYPE, LOGINTYPE::BINGUSERLOGIN);
  EXPECT_TRUE(Active(begin->startBtn));
  EXPECT_TRUE(Active(begin->logoutBtn));
}

TEST_F(WeChatTest, TabletQrLoginPollsWithoutOverlapAndRoutesByAccount) {
  Tablet();
  UIBeginGamePanel* begin = ShowBegin();
  // The fault goes in before the click so that the first poll is slow as well, and its count of
  // 100 is far above the few polls sent here, so no quick answer slips in.
  peer().faults().Add({"/api3/student/subscribeLogin", "delay", "2500", 100});
  begin->OnWeiXinClick();
  EXPECT_TRUE(Active(begin->pcWeChatObj));
  ASSERT_TRUE(PumpUntil([&] { return begin->qrPoll()->polling(); })) << host().log().Dump();
  const std::string ticket = begin->qrPoll()->ticket();
  EXPECT_EQ(kit->authorizeCalls(), 0);
  // Five seconds of one-second ticks while each answer takes 2.5 s: never two on their way.
  for (int i = 0; i < 20; ++i) {
    // Game time and real time move together: 20 rounds of 0.25 s make 5 s on both. With 2.5 s for
    // an answer, polls can start near 0, 2.5 and 5 s, hence at most 3; one for each tick would
    // give about 5.
    host().Advance(0.25);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  const size_t polls = Sent("/api3/student/subscribeLogin");
  EXPECT_GE(polls, 1u);
  EXPECT_LE(polls, 3u) << "a tick while a poll is pending sends nothing";

  // Closing stops the polls; reopening asks for a new ticket.
  begin->CloseWeChatObj();
  EXPECT_FALSE(begin->qrPoll()->polling());
  peer().faults().Clear();
  begin->OnWeiXinClick();
  ASSERT_TRUE(PumpUntil([&] { return begin->qrPoll()->polling() && begin->qrPoll()->ticket() != ticket; }));

  // Scanned by an account without a mobile number, not bought: the mobile window in mode 3.
  int64_t bare = MakeAccount("", "x", "");
  const std::string bareToken = Scan(begin->qrPoll()->ticket(), bare);
  ASSERT_TRUE(PumpUntil([&] {
    // Polls go out on ticks of game time, so the condition moves the clock itself; without this
    // the scan would go unnoticed.
    host().Advance(0.1);
    return Shown(UIUserLoginWindow::kPath);
  })) << host().log().Dump();
  auto* mobile = Window<UIUserLoginWindow>(UIUserLoginWindow::kPath);
  EXPECT_EQ(mobile->lOGINTYPE, LOGINTYPE::WXBINGMOBILE);
  EXPECT_EQ(mobile->wXUserLoginData.wxToken, bareToken);
  EXPECT_FALSE(begin->qrPoll()->polling());
  mobile->ToBack();

  // Scanned by an account with a mobile number: straight to the account call.
  begin->OnWeiXinClick();
  ASSERT_TRUE(PumpUntil([&] { return begin->qrPoll()->polling(); }));
  // The login that follows the scan may leave the begin scene, so the
  // ticket is read while its panel is still there.
  const std::string lastTicket = begin->qrPoll()->ticket();
  Scan(lastTicket, MakeAccount("", "x", "13900139000"));
  ASSERT_TRUE(PumpUntil([&] {
    host().Advance(0.1);
    return Sent("/api/user/openApp") == 1;
  })) << host().log().Dump();
  EXPECT_EQ(Sent("/api3/student/getStudentAndGameInfo"), 1u);
  // The tickets are credentials: no log line shows one.
  const std::string all = host().log().Dump();
  EXPECT_NE(all.find("subscribeLogin"), std::string::npos);
  for (const std::string& t : {ticket, lastTicket}) EXPECT_EQ(all.find(t), std::string::npos) << t;
}

class BindPanelTest : public WeChatTest {
 protected:
  UIWXBindPanel* Open(std::function<void()> action) {
    auto* w = dynamic_cast<UIWXBindPanel*>(UIManager::ShowWindow(UIWXBindPanel::kPath, action));
    host().Step(2);
    return w;
  }
  // The count of 1 spends the fault on the next bind call; later calls get the peer's own answer,
  // which the last part of the refusal test relies on.
  void FakeBindAnswer(int status, const std::string& token = "replaced-token-0001") {
    peer().faults().Add({"/api3/student/bindMobileToWx", "body",
                         R"({"code":99999,"msg":"","data":{"bindStatus":)" + std::to_string(status) +
                             R"(,"token":")" + token + R"("}})",
                         1});
  }
  // Scans the panel's ticket and waits for the bind answer.
  // The ticket scanned ("" when the window had none).
  std::string ScanAndAnswer(UIWXBindPanel* w) {
    std::string ticket;
    ScanAndAnswerInto(w, ticket);
    return ticket;
  }
  // ASSERT_ macros return without a value, so they need a void function. The ticket therefore
  // comes back through the reference, and it stays empty if polling does not start.
  void ScanAndAnswerInto(UIWXBindPanel* w, std::string& ticket) {
    ASSERT_TRUE(PumpUntil([&] { return w->qrPoll()->polling(); })) << host().log().Dump();
    ticket = w->qrPoll()->ticket();
    Scan(ticket, MakeAccount("", "x", ""));
    // Taken before the clock moves: a second scan in the same test starts from a count of 1 and
    // waits for 2, so the earlier answer cannot satisfy it.
    const size_t answers = Answers("/student/bindMobileToWx");
    ASSERT_TRUE(PumpUntil([&] {
      host().Advance(0.1);
      return Answers("/student/bindMobileToWx") > answers;
    })) << host().log().Dump();
    Settle();
  }
};

TEST_F(BindPanelTest, EveryAnswersTokenReplacesTheLoginRefusalsShowANewCode) {
  int64_t me = MakeAccount("", "x", kMobile);
  LoginSession::Current().SetToken(peer().sessions().Issue(me));
  LoginSession::Current().SetKind(PLAYERLOGINTYPE::MP_LOGIN);
  const std::string mine = LoginSession::Current().Token();
  struct Case {
    int status;
    const char* toast;
  };
  for (const Case& c : std::vector<Case>{{2, "该微信已购买课程，请使用未购买课微信绑定"},
                                         {3, "该微信已购买课程，请使用未购买课微信绑定"},
                                         {4, "该微信已绑定,请使用未购买课微信绑定"}}) {
    int ran = 0;
    engine::Ref<UIWXBindPanel> w(Open([&] { ++ran; }));
    FakeBindAnswer(c.status);
    const std::string before = ScanAndAnswer(w.get());
    ASSERT_TRUE(w) << c.status;
    EXPECT_EQ(LastToast(), c.toast);
    EXPECT_EQ(LoginSession::Current().Token(), "replaced-token-0001") << "the answer's token, whatever the status";
    EXPECT_NE(PrefsSystem::Singleton().GetString("playerSetting", "").find("replaced-token-0001"), std::string::npos);
    LoginSession::Current().SetToken(mine);
    ASSERT_TRUE(PumpUntil([&] { return w && w->qrPoll()->polling() && w->qrPoll()->ticket() != before; }))
        << "a new QR code";
    w->ToBack();
    EXPECT_EQ(ran, 0) << "after a bind answer the action no longer runs";
    host().Advance(0.5);
  }
  {
    // A refusal without a token keeps the login.
    engine::Ref<UIWXBindPanel> w(Open(nullptr));
    FakeBindAnswer(2, "");
    ScanAndAnswer(w.get());
    EXPECT_EQ(LoginSession::Current().Token(), mine);
    if (w) w->ToBack();
    host().Advance(0.5);
  }
  UIWXBindPanel* w = Open(nullptr);
  ScanAndAnswer(w);
  EXPECT_EQ(LastToast(), "绑定成功");
  EXPECT_NE(LoginSession::Current().Token(), mine);
  EXPECT_FALSE(Shown(UIWXBindPanel::kPath));
}

TEST_F(BindPanelTest, ClosingBeforeAnAnswerRunsTheActionOnce) {
  int ran = 0;
  UIWXBindPanel* w = Open([&] { ++ran; });
  w->ToBack();
  // The second call comes before any step, while the window may still exist, and must not run the
  // action again.
  w->ToBack();
  EXPECT_EQ(ran, 1);
}

TEST(JSONParseUserInfoTest, BothNullLockIdsAreReplaced) {
  const std::string text =
      R"({"resultCode":0,"data":{"total":2,"rows":[{"id":1,"lockId":null},{"id":2,"lockId":null,"status":3}]}})";
  // Replacement works on the text before it is parsed. Two rows show that it does not stop at the
  // first null, and the status behind the second lockId shows that its neighbour survives.
  EXPECT_EQ(JSONParseUserInfo::ReplaceNullLockIds(text).find("null"), std::string::npos);
  JSONParseUserInfo info = JSONParseUserInfo::GetUserInfo(text);
  ASSERT_EQ(info.data.rows.size(), 2u);
  EXPECT_EQ(info.data.rows[0].LockId, 111111111111111);
  EXPECT_EQ(info.data.rows[1].LockId, 111111111111111);
  EXPECT_EQ(info.data.rows[1].status, 3);
  EXPECT_THROW(JSONParseUserInfo::GetUserInfo("{not json"), std::exception);
  // Whole numbers only, and only those that fit their field.
  EXPECT_EQ(JSONParseUserInfo::GetUserInfo(R"({"data":{"total":5.0}})").data.total, 5);
  // 1e300 and 4294967296 (2^32) are whole but too large, 2.5 has a fraction, -1e19 lies below the
  // signed 64-bit minimum of about -9.2e18, 18446744073709551615 (2^64 - 1) lies above its
  // maximum, and "3" is a string.
  for (const char* bad : {R"({"data":{"total":1e300}})", R"({"data":{"page":2.5}})",
                          R"({"data":{"pageSize":4294967296}})", R"({"resultCode":-1e19})",
                          R"({"data":{"rows":[{"status":"3"}]}})", R"({"data":{"records":18446744073709551615}})"})
    EXPECT_THROW(JSONParseUserInfo::GetUserInfo(bad), std::exception) << bad;
}

}  // namespace
}  // namespace Client::test
