// The child's road through the account windows, headless against the peer:
// the first start ends in the begin window; the agreement gates the login
// roads; the mobile login with a text-message code leads into the hub; the
// settings logout returns to the scene "Login" with the login buttons; the
// visitor road after a logout; a sample child's student-number login typed
// into its window.

#include "AccountFixture.h"

#include "account/AccountWindowsRoad.h"
#include "account/UISettingPanel.h"
#include "account/UIUserLoginWindow.h"
#include "account/UIUserProtocolPanel.h"
#include "core/session/LoginSession.h"
#include "startup/VersionUpdateView.h"

namespace Client::test {
namespace {

class ChildRoadTest : public AccountFixture {
 protected:
  // True makes the fixture skip both its own AccountMainLoop and its load of "Start", so the
  // client's own start sequence drives these tests.
  bool RunsApplication() const override { return true; }
  // A failed ASSERT here leaves only this helper, not the test that called it, so the tests go on
  // to check or await the begin window themselves. Settings, stored logins and faults meant for
  // the start must be in place before the call.
  void StartFromInit() {
    ASSERT_TRUE(host().LoadScene("Init"));
    ASSERT_TRUE(PumpUntil([&] { return ActiveScene() == "Start"; }, 10));
    ASSERT_TRUE(PumpUntil([&] { return Shown(UIBeginGamePanel::kPath); }, 20)) << host().log().Dump();
  }
  UIBeginGamePanel* Begin() { return Window<UIBeginGamePanel>(UIBeginGamePanel::kPath); }
};

TEST_F(ChildRoadTest, AgreementMobileLoginHubAndLogout) {
  // The name stands at both ends of this text, so the later comparison shows that each occurrence
  // is replaced and not just the first.
  peer().db().SetSetting("privacy.userService", "Orlenby 用户协议 Orlenby");
  peer().db().SetSetting("privacy.userPrivate", "Orlenby 隐私政策");
  StartFromInit();
  UIBeginGamePanel* begin = Begin();
  ASSERT_TRUE(begin);
  EXPECT_TRUE(Active(begin->loginGroup));
  EXPECT_FALSE(Active(begin->startBtn));

  // Without the agreement every gated road opens the privacy page and nothing else.
  const std::vector<void (UIBeginGamePanel::*)()> gated = {
      &UIBeginGamePanel::OnLoginClick, &UIBeginGamePanel::OnWeiXinClick, &UIBeginGamePanel::OnAccountClick,
      &UIBeginGamePanel::OnLoginVisitorClick, &UIBeginGamePanel::OnStartClick};
  // Each turn closes the privacy page again, so the next road also starts from the begin window
  // and a page left open by the turn before cannot pass for a new one.
  for (auto road : gated) {
    (begin->*road)();
    host().Step(2);
    auto* protocol = Window<UIUserProtocolPanel>(UIUserProtocolPanel::kPath);
    ASSERT_TRUE(protocol && Shown(UIUserProtocolPanel::kPath));
    EXPECT_EQ(protocol->mProtocolParam.protocolType, UIUserProtocolPanel::ProtocolType::Private);
    EXPECT_FALSE(Shown(UIBeginGamePanel::kUserLoginWindow));
    EXPECT_FALSE(Shown(UIBeginGamePanel::kAccountLoginWindow));
    protocol->ToBack();
    host().Advance(0.5);
  }
  // Counted after the whole loop: none of the gated roads got as far as the login request.
  EXPECT_EQ(Sent("/api/user/openApp"), 0u);

  // Agreeing: the texts come from the peer with the maker's name replaced.
  begin->OnUserServiceClick();
  auto* protocol = Window<UIUserProtocolPanel>(UIUserProtocolPanel::kPath);
  // The text arrives with the peer's answer some frames after the click, so the test waits for a
  // text that is not empty before comparing it.
  ASSERT_TRUE(PumpUntil([&] { return protocol->mContent && !protocol->mContent->text().empty(); }));
  EXPECT_EQ(protocol->mContent->text(), "Tavrel 用户协议 Tavrel");
  EXPECT_TRUE(Active(protocol->mConfireBtnObj));
  protocol->Agree();
  // The default 0 differs from the expected 1, so a record that was never written fails the check.
  EXPECT_EQ(PrefsSystem::Singleton().GetInt("protoceToggle", 0), 1);
  host().Advance(0.5);

  // The mobile login: code sent, countdown, the peer's code, the hub.
  begin->OnLoginClick();
  host().Step(2);
  auto* login = Window<UIUserLoginWindow>(UIUserLoginWindow::kPath);
  ASSERT_TRUE(login && Shown(UIUserLoginWindow::kPath));
  Type(login->mobileNumber, kMobile);
  login->OnSendCodeClick();
  ASSERT_TRUE(PumpUntil([&] { return login->CoolDownRunning(); })) << host().log().Dump();
  EXPECT_EQ(LastToast(), TextConfig::GetString(1008, {kMobile}));
  EXPECT_EQ(login->coolDownTime->text(), TextConfig::GetString(1021, {"60"}));
  EXPECT_FALSE(Active(login->sendBtn));
  // The countdown starts at 60 and drops by one a second, so after 59 seconds it reads 1. The
  // extra 0.05 puts the clock just past the 59th step, and the next full second passes the 60th,
  // which brings the send button back.
  host().Advance(59.05);
  EXPECT_EQ(login->coolDownTime->text(), TextConfig::GetString(1021, {"1"}));
  host().Advance(1.0);
  EXPECT_TRUE(Active(login->sendBtn));
  EXPECT_FALSE(Active(login->coolDownObj));

  // No phone receives the message here, so the code is read from the peer's database by mobile and
  // kind.
  const std::string code = CodeOf(kMobile, "login");
  Type(login->codeNumber, code);
  login->OnNextClick();
  ASSERT_TRUE(PumpUntil([&] { return ActiveScene() == "Begin" && Shown(AccountWindowsRoad::kMainHudWindow); }, 20))
      << host().log().Dump();
  auto player = DataManager::Singleton().playerData();
  EXPECT_EQ(LoginSession::Current().Kind(), PLAYERLOGINTYPE::MP_LOGIN);
  EXPECT_EQ(player->Mobile, kMobile);
  EXPECT_FALSE(LoginSession::Current().Token().empty());
  EXPECT_FALSE(Global::IsTourist());
  ASSERT_TRUE(PumpUntil([&] { return Sent("/api/user/confirmPrivacy") == 1; }));
  // Taken only after the login and the privacy confirmation, so the lines of both are searched for
  // the code and the token.
  const std::string log = host().log().Dump();
  EXPECT_EQ(log.find(code), std::string::npos) << "no text-message code in the log";
  EXPECT_EQ(log.find(LoginSession::Current().Token()), std::string::npos) << "no login token in the log";

  // Settings, logout: record cleared, agreement withdrawn, the scene "Login" with the login buttons.
  auto* settings = dynamic_cast<UISettingPanel*>(UIManager::ShowWindow(UISettingPanel::kPath));
  ASSERT_TRUE(settings);
  host().Step(2);
  // Set to true by hand so that the false found after the logout can only come from a reset.
  CommonNetRequest::Singleton().IsInitRemind = true;
  settings->OnLogoutClick();
  // Read with no frame in between: the logout clears the record within the call, while the change
  // of scene takes frames and is awaited further down.
  EXPECT_TRUE(LoginSession::Current().Token().empty());
  EXPECT_EQ(LoginSession::Current().Kind(), PLAYERLOGINTYPE::NONE);
  // The default 1 is the opposite of the expected 0, so this passes only when a 0 is really
  // stored.
  EXPECT_EQ(PrefsSystem::Singleton().GetInt("protoceToggle", 1), 0);
  EXPECT_FALSE(CommonNetRequest::Singleton().IsInitRemind);
  ASSERT_TRUE(PumpUntil([&] { return ActiveScene() == "Login" && Shown(UIBeginGamePanel::kPath); }, 20))
      << host().log().Dump();
  // Looked up again because the earlier pointer belongs to the window shown before the scene
  // changed.
  begin = Begin();
  EXPECT_TRUE(Active(begin->loginGroup));
  EXPECT_FALSE(Active(begin->startBtn));
  EXPECT_FALSE(Active(begin->logoutBtn));
  // A few more frames show that the newly opened begin window does not log in again by itself.
  host().Step(3);
  EXPECT_TRUE(LoginSession::Current().Token().empty());
}

TEST_F(ChildRoadTest, ASampleChildLogsInWithStudentNumberAndPasswordIntoTheHub) {
  // SetUp stores the agreement as 0, and without it the tap on the account button would open the
  // privacy page instead of the login window.
  Agree();
  StartFromInit();
  UIBeginGamePanel* begin = Begin();
  ASSERT_TRUE(begin);
  const std::string root = "UIWindowRoot/";
  // Taps and typed text go through scene paths instead of direct method calls, so the wiring of
  // buttons and fields is tested too. A path is the window root, the window object's name and the
  // child's path.
  ASSERT_TRUE(host().Tap(root + begin->sceneObject().name() + "/loginGroup/accountBtn"));
  host().Step(2);
  auto* login = Window<UIUserAccountLoginWindow>(UIBeginGamePanel::kAccountLoginWindow);
  ASSERT_TRUE(login && Shown(UIBeginGamePanel::kAccountLoginWindow));
  const std::string window = root + login->sceneObject().name();
  // The test makes no account of its own, so this student number and password must be among those
  // the peer starts with.
  for (auto [field, text] : {std::pair{"/accountName", "202600001"}, std::pair{"/password", "mirvex2026"}}) {
    ASSERT_TRUE(host().Tap(window + field)) << field;
    host().Type(text);
    host().EndEdit();
  }
  EXPECT_EQ(login->accountName->text(), "202600001");
  ASSERT_TRUE(host().Tap(window + "/okBtn"));
  ASSERT_TRUE(PumpUntil([&] { return ActiveScene() == "Begin" && Shown(AccountWindowsRoad::kMainHudWindow); }, 20))
      << host().log().Dump();
  auto player = DataManager::Singleton().playerData();
  EXPECT_EQ(player->StudentNo.value_or(""), "202600001");
  // A login by student number is kept under the same kind as a WeChat login.
  EXPECT_EQ(LoginSession::Current().Kind(), PLAYERLOGINTYPE::WX_LOGIN);
  EXPECT_FALSE(LoginSession::Current().Token().empty());
  EXPECT_FALSE(Shown(UIBeginGamePanel::kAccountLoginWindow));
  EXPECT_EQ(host().log().Dump().find("mirvex2026"), std::string::npos) << "no password in the log";
}

TEST_F(ChildRoadTest, AStoredLoginLoggedOutLeadsToTheVisitorRoad) {
  // A stored login whose login chain fails without an answer: the login is
  // dropped from memory and the begin window offers the login choices.
  int64_t id = MakeAccount("202600099", "secret99", "");
  WeixinLoginData data;
  // The peer issues a real token, so the login chain fails because of the fault added below and
  // not because the token is unknown.
  data.token = peer().sessions().Issue(id);
  data.userId = static_cast<int32_t>(id);
  DataManager::Singleton().SetPlayerData(data, PLAYERLOGINTYPE::WX_LOGIN);
  // Record and fault must both be in place before StartFromInit, since the client tries the stored
  // login during its start.
  DataManager::Singleton().SaveData<PlayerSetting>(true);
  // The fault holds for one request only; the openApp call of the visitor road further down is
  // answered normally.
  peer().faults().Add({"/api/user/openApp", "drop", "", 1});
  Agree();
  StartFromInit();
  UIBeginGamePanel* begin = Begin();
  // The begin window can be on screen before the stored login has failed, so the login buttons are
  // awaited.
  ASSERT_TRUE(PumpUntil([&] { return Active(begin->loginGroup); }, 10)) << host().log().Dump();
  EXPECT_FALSE(Active(begin->startBtn));
  EXPECT_FALSE(Active(begin->visiterBtn));
  EXPECT_TRUE(LoginSession::Current().Token().empty());

  begin->OnLogoutClick();
  EXPECT_TRUE(Global::IsDeliverIOS()) << "kept: the visitor button follows the delivery flag";
  EXPECT_TRUE(Active(begin->visiterBtn));
  EXPECT_TRUE(Active(begin->loginGroup));

  // A copy, so the token sent at the end is compared with the value from before the visitor login,
  // whatever happens to the global on the way.
  const std::string visitorToken = Global::VsitorToken;
  ASSERT_EQ(visitorToken.size(), 32u);
  begin->OnLoginVisitorClick();
  EXPECT_FALSE(Global::IsTourist()) << "the visitor road leaves the flag";
  EXPECT_EQ(GameData::growthNumData().LifeCount(), 10);
  EXPECT_TRUE(Active(begin->startBtn));
  // The count so far is kept because the start has already tried openApp once. The journal must
  // grow beyond it before its last entry can be taken for the visitor's call.
  const size_t before = Sent("/api/user/openApp");
  begin->OnStartClick();
  ASSERT_TRUE(PumpUntil([&] { return ActiveScene() == "Begin" && Shown(AccountWindowsRoad::kMainHudWindow); }, 20))
      << host().log().Dump();
  auto calls = peer().journal().For("/api/user/openApp");
  ASSERT_GT(calls.size(), before);
  EXPECT_EQ(calls.back().Last("token").value_or(""), visitorToken);
}

}  // namespace
}  // namespace Client::test
