// The student-number, mobile and older account service's windows: their
// checks, the requests of each mode, the bind answers and the countdown.

#include "AccountFixture.h"

#include "account/CodeStepWindows.h"
#include "account/UILoginWindow.h"
#include "account/UIUserLoginWindow.h"
#include "core/session/LoginSession.h"

namespace Client::test {
namespace {

// Keeps the fixture's own scene and main loop, so each window is opened directly, without the
// client's start sequence or the agreement gate of the begin window.
class LoginWindowsTest : public AccountFixture {
 protected:
  // One window class serves the three modes and the parameter picks one; wxToken matters to the
  // test of the mode that binds a mobile to a WeChat login. Two frames pass before the window is
  // used.
  UIUserLoginWindow* OpenMobile(LOGINTYPE mode, const std::string& wxToken = "") {
    auto* w = dynamic_cast<UIUserLoginWindow*>(
        UIManager::ShowWindow(UIUserLoginWindow::kPath, WXUserLoginParam{mode, wxToken}));
    host().Step(2);
    return w;
  }
  // For windows opened without a parameter. A window of another type gives null, which the callers
  // assert against.
  template <class T>
  T* Open(const char* path) {
    auto* w = dynamic_cast<T*>(UIManager::ShowWindow(path));
    host().Step(2);
    return w;
  }
};

TEST_F(LoginWindowsTest, StudentNumberChecksInOrderAndALoginStoresWeChatKind) {
  auto* w = dynamic_cast<UIUserAccountLoginWindow*>(
      UIManager::ShowWindow(UIUserAccountLoginWindow::kPath, LOGINTYPE::USERLOGIN));
  host().Step(2);
  ASSERT_TRUE(w);
  struct Case {
    std::string number, password;
    int toast;  // 0: accepted
  };
  // The rows fix both the order and the limits: empty number, empty password, length of the
  // number, length of the password. "12345678" with "12345" breaks both length rules and gets
  // 1048, so the number is tested first. Numbers of 8 and 11 characters are refused and 9 and 10
  // taken; passwords of 5 and 19 are refused and 6 and 18 taken.
  const std::vector<Case> cases = {
      {"", "secret1", 1046},          {"123456789", "", 1047},          {"12345678", "12345", 1048},
      {"12345678901", "secret1", 1048}, {"123456789", "12345", 1049},   {"1234567890", std::string(19, 'a'), 1049},
      {"123456789", "123456", 0},     {"1234567890", std::string(18, 'a'), 0}};
  for (const Case& c : cases) {
    Type(w->accountName, c.number);
    Type(w->password, c.password);
    // Counted before the check, so an accepted pair can be shown to raise no toast at all.
    const size_t toasts = ToastTexts().size();
    EXPECT_EQ(w->CheckUserNamePassWord(), c.toast == 0) << c.number << " / " << c.password;
    if (c.toast) EXPECT_EQ(LastToast(), TextConfig::GetString(c.toast)) << c.number << " / " << c.password;
    else EXPECT_EQ(ToastTexts().size(), toasts);
  }

  MakeAccount("2026000010", "mirvex2026", "");  // ten characters: the longest number taken
  Type(w->accountName, "2026000010");
  Type(w->password, "mirvex2026");
  w->OnNextClick();
  ASSERT_TRUE(PumpUntil([&] { return Sent("/api/user/openApp") == 1; })) << host().log().Dump();
  EXPECT_EQ(LoginSession::Current().Kind(), PLAYERLOGINTYPE::WX_LOGIN);
  EXPECT_FALSE(Shown(UIUserAccountLoginWindow::kPath));
}

TEST_F(LoginWindowsTest, MobileModesSendTheirCodeRequests) {
  struct Case {
    LOGINTYPE mode;
    const char* path;
    const char* smsType;  // nullptr: no such field
  };
  const std::vector<Case> cases = {{LOGINTYPE::USERLOGIN, "/api/user/sendMobileCode", "1"},
                                   {LOGINTYPE::BINGUSERLOGIN, "/api/user/sendMobileCode", "2"},
                                   {LOGINTYPE::WXBINGMOBILE, "/api3/sms/getVerificationCode", nullptr}};
  for (const Case& c : cases) {
    // Emptied for each mode, so the single entry expected below belongs to this mode and also
    // proves that the refused number sent nothing.
    peer().journal().Clear();
    UIUserLoginWindow* w = OpenMobile(c.mode);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->titleText->text(), TextConfig::GetString(c.mode == LOGINTYPE::USERLOGIN ? 1036 : 1035));
    Type(w->mobileNumber, "12800138000");  // second digit 2
    w->OnSendCodeClick();
    EXPECT_EQ(LastToast(), TextConfig::GetString(1005));
    Type(w->mobileNumber, kMobile);
    w->OnSendCodeClick();
    ASSERT_TRUE(PumpUntil([&] { return w->CoolDownRunning(); })) << host().log().Dump();
    auto sent = peer().journal().all();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, c.path);
    // The first two modes share one path and differ only in smsType, "1" for login and "2" for
    // binding. The third has its own path, so its phone number is checked instead.
    if (c.smsType) EXPECT_EQ(sent[0].First("smsType").value_or(""), c.smsType);
    else EXPECT_EQ(sent[0].First("phoneNum").value_or(""), kMobile);
    // Stopped before closing, so that the next mode's wait for a running countdown is met by its
    // own and not by this one.
    w->StopCoolDown();
    w->ToBack();
    host().Advance(0.5);
  }
}

TEST_F(LoginWindowsTest, ConfirmTestsTheCodeBeforeTheNumber) {
  UIUserLoginWindow* w = OpenMobile(LOGINTYPE::USERLOGIN);
  // Five and seven digits lie on either side of the accepted six. The mobile number is wrong as
  // well, so toast 1042 shows that the code is judged first.
  for (const char* code : {"12345", "1234567"}) {
    Type(w->mobileNumber, "12345");
    Type(w->codeNumber, code);
    w->OnNextClick();
    EXPECT_EQ(LastToast(), TextConfig::GetString(1042)) << code;
  }
  // With a good code the wrong number is what remains, and the toast changes to 1005.
  Type(w->codeNumber, "123456");
  w->OnNextClick();
  EXPECT_EQ(LastToast(), TextConfig::GetString(1005));
  // Frames are run before the journal is read, so a request that had been queued would show up in
  // it.
  host().Step(3);
  EXPECT_TRUE(peer().journal().all().empty());
}

TEST_F(LoginWindowsTest, ASecondOpeningCountsOnceASecond) {
  UIUserLoginWindow* w = OpenMobile(LOGINTYPE::USERLOGIN);
  Type(w->mobileNumber, kMobile);
  w->OnSendCodeClick();
  ASSERT_TRUE(PumpUntil([&] { return w->CoolDownRunning(); }));
  host().Advance(10.05);
  EXPECT_EQ(w->coolDownLastTime, 50);
  // Closed without StopCoolDown on purpose of the case: the first countdown still stands at 50
  // when the window is opened again.
  w->ToBack();
  host().Advance(0.5);
  w = OpenMobile(LOGINTYPE::USERLOGIN);
  // The number is not typed again; the send relies on the reopened window still holding it.
  w->OnSendCodeClick();
  // Waiting for exactly 60 makes sure the new countdown has begun, as the old one had already
  // fallen to 50.
  ASSERT_TRUE(PumpUntil([&] { return w->coolDownLastTime == 60 && w->CoolDownRunning(); }));
  const int start = w->coolDownLastTime;
  // Five steps take 60 to 55. Two countdowns running side by side would take off ten and leave 50.
  host().Advance(5.05);
  EXPECT_EQ(w->coolDownLastTime, start - 5) << "one step a second, not two";
}

TEST_F(LoginWindowsTest, ClosingModeTwoLogsInWithWeChatAlone) {
  // Filled in by hand in place of a WeChat authorization; the union id is the value expected in
  // the unbind request.
  WeiXinUtl::Singleton().wxAuthorizeData.token = "test-wechat-access-token";
  WeiXinUtl::Singleton().wxAuthorizeData.openID = "open-7";
  WeiXinUtl::Singleton().wxAuthorizeData.unionID = "union-7";
  UIUserLoginWindow* w = OpenMobile(LOGINTYPE::BINGUSERLOGIN);
  w->OnCloseClick();
  ASSERT_TRUE(PumpUntil([&] { return Sent("/api/user/openApp") == 1; })) << host().log().Dump();
  // Read without a wait of its own: once openApp has gone out, the unbind request must already be
  // in the journal.
  auto unbind = peer().journal().For("/api/user/unWeixinBind");
  ASSERT_EQ(unbind.size(), 1u);
  EXPECT_EQ(unbind[0].First("unionid").value_or(""), "union-7");
  EXPECT_EQ(LoginSession::Current().Kind(), PLAYERLOGINTYPE::WX_LOGIN);
  EXPECT_FALSE(Shown(UIUserLoginWindow::kPath));
}

TEST_F(LoginWindowsTest, ModeThreeBindStatuses) {
  struct Case {
    int status;
    const char* toast;  // nullptr: none
  };
  // Statuses 2 to 4 each refuse with their own text and drop the login; status 5 shows nothing and
  // leaves the login as it was. It stands last, so the token is still in the session when the loop
  // ends.
  const std::vector<Case> cases = {{2, "该微信已购买课程，请使用未购买课微信绑定"},
                                   {3, "该微信已存在有效数据，请使用其他微信登录"},
                                   {4, "该微信已绑定，请使用未购买课微信绑定"},
                                   {5, nullptr}};
  int64_t wxAccount = MakeAccount("", "x", "");
  const std::string wxToken = peer().sessions().Issue(wxAccount);
  for (const Case& c : cases) {
    // Set anew each turn because a refusing status clears the session's token.
    LoginSession::Current().SetToken(wxToken);
    UIUserLoginWindow* w = OpenMobile(LOGINTYPE::WXBINGMOBILE, wxToken);
    Type(w->mobileNumber, kMobile);
    w->OnSendCodeClick();
    ASSERT_TRUE(PumpUntil([&] { return w->CoolDownRunning(); }));
    // The codes of this mode are stored under the kind "mobile", not "login" as in the mobile
    // login.
    Type(w->codeNumber, CodeOf(kMobile, "mobile"));
    // Replaces the peer's answer to one bind request. For status 2 the data part reads
    // {"bindStatus":2,"token":"t"}, so each status can be tried without an account in that state.
    peer().faults().Add({"/api3/student/bindMobileToWx", "body",
                         R"({"code":99999,"msg":"","data":{"bindStatus":)" + std::to_string(c.status) +
                             R"(,"token":"t"}})",
                         1});
    const size_t toasts = ToastTexts().size();
    // The log keeps the answers of earlier turns, so the wait is for more than the count so far
    // and not for a fixed number.
    const size_t answers = Answers("/student/bindMobileToWx");
    w->OnNextClick();
    ASSERT_TRUE(PumpUntil([&] { return Answers("/student/bindMobileToWx") > answers; })) << host().log().Dump();
    // The answer's log line alone does not show that the window has dealt with it; settling comes
    // before the checks, which matters most for status 5, where nothing may change.
    ASSERT_TRUE(Settle());
    if (c.toast) {
      EXPECT_EQ(LastToast(), c.toast);
      EXPECT_TRUE(LoginSession::Current().Token().empty()) << c.status;
      EXPECT_TRUE(Active(w->sendBtn)) << "cleared for another number";
    } else {
      EXPECT_EQ(ToastTexts().size(), toasts) << "status 5 changes nothing";
      EXPECT_EQ(LoginSession::Current().Token(), wxToken);
    }
    // Also keeps the count of openApp requests awaited after the loop to that last login.
    peer().journal().Clear();
    w->StopCoolDown();
    w->ToBack();
    host().Advance(0.5);
  }
  // Status 1: the bound account logs in.
  UIUserLoginWindow* w = OpenMobile(LOGINTYPE::WXBINGMOBILE, wxToken);
  // No fault is added this time, so the peer's own handling of the bind request gives the answer.
  Type(w->mobileNumber, kMobile);
  w->OnSendCodeClick();
  ASSERT_TRUE(PumpUntil([&] { return w->CoolDownRunning(); }));
  Type(w->codeNumber, CodeOf(kMobile, "mobile"));
  w->OnNextClick();
  ASSERT_TRUE(PumpUntil([&] { return Sent("/api/user/openApp") == 1; })) << host().log().Dump();
  // Another toast may already stand last by now, so the message also counts when it is found in
  // the log.
  EXPECT_EQ(ToastTexts().back() == "绑定成功" || Logged("绑定成功"), true);
  EXPECT_EQ(LoginSession::Current().Kind(), PLAYERLOGINTYPE::WX_LOGIN);
}

TEST_F(LoginWindowsTest, PasswordLoginNeedsBothAnswers) {
  MakeAccount("202600077", "pass7777", kMobile);
  auto* w = Open<UILoginWindow>(UILoginWindow::kPath);
  ASSERT_TRUE(w);
  Type(w->userName, "202600077");
  Type(w->passWord, "pass7777");
  // Only the first addStudent request fails, so the login call before it succeeds and the same
  // steps can work on the second try.
  peer().faults().Add({"/api/user/addStudent", "status", "500", 1});
  w->OnNextClick();
  ASSERT_TRUE(PumpUntil([&] { return Sent("/api/user/addStudent") == 1; }));
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(LoginSession::Current().Token().empty()) << "nothing stored when the second call fails";
  EXPECT_TRUE(Shown(UILoginWindow::kPath));

  // The second call goes with the stored login's token.
  auto* begin = ShowBegin();
  ASSERT_TRUE(begin);
  begin->OnLogoutClick();
  // Set after the logout so that the logout cannot drop it. The token belongs to another account
  // and therefore differs from the one the login brings.
  LoginSession::Current().SetToken(peer().sessions().Issue(MakeAccount("", "x", "")));
  UIManager::ShowWindow(UILoginWindow::kPath);
  host().Step(2);
  // Only the name is typed again; the login relies on the window still holding the password from
  // the first try.
  Type(w->userName, "202600077");
  w->OnNextClick();
  const std::string before = LoginSession::Current().Token();
  // The failed try showed that nothing is stored before the second answer, so a changed token
  // marks the end of both calls.
  ASSERT_TRUE(PumpUntil([&] { return LoginSession::Current().Token() != before; })) << host().log().Dump();
  EXPECT_TRUE(Active(begin->startBtn)) << "login_succ shows the start button";
  EXPECT_EQ(DataManager::Singleton().playerData()->Mobile, "202600077") << "the login name";
}

TEST_F(LoginWindowsTest, RegistrationAndResetSteps) {
  auto* reg = Open<UIRegsterWindow>(UIRegsterWindow::kPath);
  ASSERT_TRUE(reg);
  Type(reg->mobileNumber, "123");
  // Number and code are both wrong here and toast 1005 is about the number, so this window judges
  // the number first, the reverse of the mobile login window.
  Type(reg->codeNumber, "");
  reg->OnNextClick();
  EXPECT_EQ(LastToast(), TextConfig::GetString(1005));
  Type(reg->mobileNumber, kMobile);
  reg->OnNextClick();
  EXPECT_EQ(LastToast(), TextConfig::GetString(20021));
  reg->OnSendCodeClick();
  ASSERT_TRUE(PumpUntil([&] { return reg->CoolDownRunning(); })) << host().log().Dump();
  Type(reg->codeNumber, CodeOf(kMobile, "register"));
  reg->OnNextClick();
  ASSERT_TRUE(PumpUntil([&] { return reg->type() == REGSTER_TYPE::Step2; })) << host().log().Dump();
  // Going on to the password step also ends the countdown of the code step.
  EXPECT_FALSE(reg->CoolDownRunning());
  Type(reg->passWord, "abc123");
  Type(reg->passWordComfire, "abc124");
  // The passwords differ in their last character. The journal already holds the code requests, so
  // the proof that nothing was sent is a size that stays the same over the next frames.
  const size_t before = peer().journal().all().size();
  reg->OnNextClick();
  EXPECT_EQ(LastToast(), TextConfig::GetString(1014));
  host().Step(3);
  EXPECT_EQ(peer().journal().all().size(), before);
  Type(reg->passWordComfire, "abc123");

  auto* begin = ShowBegin();
  // Called before the request, so that the login group found active afterwards is the work of the
  // refresh and not left from the window's opening.
  begin->ShowLogin(true);
  reg->OnNextClick();
  ASSERT_TRUE(PumpUntil([&] { return Sent("/api/velnor/student/register-create") == 1; }));
  ASSERT_TRUE(Settle());
  auto create = peer().journal().For("/api/velnor/student/register-create")[0];
  // The mobile number serves as the new account's user name too.
  EXPECT_EQ(create.First("username").value_or(""), kMobile);
  EXPECT_EQ(create.First("mobile").value_or(""), kMobile);
  EXPECT_EQ(LastToast(), TextConfig::GetString(1020));
  EXPECT_TRUE(Active(begin->loginGroup)) << "register_finished refreshed the begin window";

  auto* forget = Open<UIForgetWindow>(UIForgetWindow::kPath);
  ASSERT_TRUE(forget);
  EXPECT_EQ(forget->type(), FORGOT_TYPE::Step1);
  Type(forget->mobileNumber, kMobile);
  forget->OnSendCodeClick();
  ASSERT_TRUE(PumpUntil([&] { return forget->CoolDownRunning(); }));
  // The same mobile already has a code of the kind "register", so the kind is what picks the right
  // one.
  Type(forget->codeNumber, CodeOf(kMobile, "forget"));
  forget->OnNextClick();
  ASSERT_TRUE(PumpUntil([&] { return forget->type() == FORGOT_TYPE::Step2; })) << host().log().Dump();
  Type(forget->passWord, "new-pass");
  Type(forget->passWordComfire, "new-pass");
  // Needed a second time, because the refresh after the registration brought the login group back.
  begin->ShowLogin(true);
  forget->OnNextClick();
  ASSERT_TRUE(PumpUntil([&] { return Sent("/api/velnor/student/forget-modify-password") == 1; }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(LastToast(), TextConfig::GetString(1020));
  EXPECT_TRUE(Active(begin->loginGroup)) << "gorgotmm_finished refreshed the begin window";
}

}  // namespace
}  // namespace Client::test
