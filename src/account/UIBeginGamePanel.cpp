#include "account/UIBeginGamePanel.h"

#include "account/UIUserLoginWindow.h"
#include "account/UIUserProtocolPanel.h"
#include "account/WeiXinUtl.h"
#include "config/Global.h"
#include "base/LogManager.h"
#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "config/data/PrefsSystem.h"
#include "core/session/LoginSession.h"
#include "engine/device/Application.h"
#include "engine/scene/Transform.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/CommonNetRequest.h"
#include "net/messages/AccountMessages.h"
#include "platform/Platform.h"
#include "resource/AudioManager.h"
#include "ui/DialogBox.h"
#include "ui/UIManager.h"

namespace Client {

namespace {

// Init subscribes and OnDestroyed unsubscribes by this one list, so a key added here is handled at
// both ends.
constexpr const char* kLoginKeys[] = {"register_finished", "gorgotmm_finished", "login_succ"};

template <class T>
T* FindUnder(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->sceneObject().GetComponent<T>() : nullptr;
}

void SetShown(const engine::Ref<engine::SceneObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

}  // namespace

void UIBeginGamePanel::Init() {
  WWindow::Init();
  wxClose = engine::Ref<engine::Button>(FindUnder<engine::Button>(cachedTransform(), "fader/PCWechat/Close"));
  BackBtn = engine::Ref<UIButtonExtension>(FindUnder<UIButtonExtension>(cachedTransform(), "fader/PCWechat/BackBtn"));
  // The callbacks below take a Ref and not a bare this, because the listeners, the global hook and
  // the poll's token action may run after the panel is gone.
  engine::Ref<UIBeginGamePanel> self(this);
  auto close = [self] {
    if (self) self->CloseWeChatObj();
  };
  if (wxClose) wxClose->onClick().AddListener(close);
  if (BackBtn) BackBtn->onClick().AddListener(close);
  SetFaderAlpha(1.0f);
  for (const char* key : kLoginKeys)
    Subcribe<int>(key, MessageHandler<int>(this, &UIBeginGamePanel::OnLoginMessage));
  Global::OnUpdateView = [self](bool hasLogin) {
    if (self) self->ShowLogin(hasLogin);
  };
  m_Poll = std::make_unique<QrTicketPoll>(this, weChatImage, [self](const std::string& token) {
    if (self) self->WXLogin(token);
  });
}

// Only the key counts, not the number sent with it: login_succ shows the start button, while a
// finished registration or password reset brings back the login buttons.
void UIBeginGamePanel::OnLoginMessage(const std::string& key, const int&) { ShowLogin(key == "login_succ"); }

void UIBeginGamePanel::Show() {
  WWindow::Show();
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_SIGNIN_LOAD);
  std::shared_ptr<PlayerSetting> setting = DataManager::Singleton().GetData<PlayerSetting>();
  ShowLogin(setting && setting->hasLogin());
  if (AudioManager* audio = AudioManager::Singleton()) audio->StopAllBgm(false);
}

void UIBeginGamePanel::OnDestroyed() {
  for (const char* key : kLoginKeys) Unsubscribe<int>(key);
  Unsubscribe<int>("wx_login_result");
  // Stop cancels the repeating call, which the poll's destructor does not do, so it comes before
  // reset.
  if (m_Poll) m_Poll->Stop();
  m_Poll.reset();
  WWindow::OnDestroyed();
}

// m_PressedEsc keeps a second dialog from opening over the first; the dialog's answer clears it,
// so a later press asks again.
bool UIBeginGamePanel::OnEscPress() {
  if (m_PressedEsc) return false;
  m_PressedEsc = true;
  engine::Ref<UIBeginGamePanel> self(this);
  DialogBoxNew::ShowWith(DIALOG_TYPE::QUIT_GAME, [self](DIALOG_BOTTON_TYPE button, const ToastData::Values&) {
    if (self) self->m_PressedEsc = false;
    if (button == DIALOG_BOTTON_TYPE::CONFIRM) engine::Application::Quit();
  });
  return false;
}

void UIBeginGamePanel::SetFaderAlpha(float alpha) {
  if (!fader) return;
  engine::Color c = fader->color();
  c.a = alpha;
  fader->set_color(c);
}

// hasLogin splits the view: true shows start and logout, false the login group. The WeChat and
// account buttons are switched on in both cases.
void UIBeginGamePanel::ShowLogin(bool hasLogin) {
  if (!alive()) return;
  SetShown(visiterBtn, Global::IsDeliverIOS());
  SetShown(loginGroup, !hasLogin);
  SetShown(logoutBtn, hasLogin);
  SetShown(startBtn, hasLogin);
  SetFaderAlpha(0.0f);
  SetShown(wxLoginBtn, true);
  SetShown(accountBtn, true);
}

// Returns false after opening the protocol window and does not resume the click, so the user has
// to press again once the preference is 1.
bool UIBeginGamePanel::Agreed() {
  if (PrefsSystem::Singleton().GetInt(kAgreementPref, 0) == 1) return true;
  OnUserPrivateClick();
  return false;
}

// ---- login roads ----

void UIBeginGamePanel::OnLoginClick() {
  if (!Agreed()) return;
  Global::set_IsTourist(false);
  UIManager::ShowWindow(kUserLoginWindow, WXUserLoginParam{LOGINTYPE::USERLOGIN, ""});
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_SIGNIN_ACCOUNT_CLICK);
}

void UIBeginGamePanel::OnAccountClick() {
  if (!Agreed()) return;
  Global::set_IsTourist(false);
  UIManager::ShowWindow(kAccountLoginWindow, LOGINTYPE::USERLOGIN);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_SIGNIN_ACCOUNT_CLICK);
}

void UIBeginGamePanel::OnWeiXinClick() {
  if (!Agreed()) return;
  Global::set_IsTourist(false);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_SIGNIN_WECHAT_CLICK);
  // On a tablet the login goes by QR code and the token comes through m_Poll to WXLogin; elsewhere
  // WeiXinUtl logs in and REQWXLogin sends its result.
  if (Platform::IsPad()) {
    SetShown(pcWeChatObj, true);
    LoadWXImg();
    return;
  }
  WeiXinUtl& wx = WeiXinUtl::Singleton();
  wx.Init();
  engine::Ref<UIBeginGamePanel> self(this);
  wx.WeiXinLogin([self] {
    if (self) self->REQWXLogin();
  });
}

void UIBeginGamePanel::REQWXLogin() {
  const WXAuthorizeData& auth = WeiXinUtl::Singleton().wxAuthorizeData;
  auto request = std::make_shared<WeixinLoginReq>(auth.token, auth.openID, auth.unionID);
  engine::Ref<UIBeginGamePanel> self(this);
  request->SetCallBack([self](NHSender& sent) {
    if (!self) return;
    auto* rsp = sent.GetReceiver<WeixinLoginRsp>();
    if (catalogue::Usable(sent) && rsp && rsp->weixinLoginData()) {
      // The panel stays open while the student and game data are fetched and is hidden only in
      // this callback.
      CommonNetRequest::Singleton().REQStudentAndGameInfo(rsp->weixinLoginData()->token.value_or(""), [self] {
        if (!self) return;
        if (self->m_Poll) self->m_Poll->Stop();
        self->Hide();
      });
      return;
    }
    const int code = rsp ? rsp->code : -1;
    // This code is not treated as a failure: the user is sent on to the mobile-number window in
    // its BINGUSERLOGIN mode.
    if (code == kNeedsMobileCode) {
      self->ShowLogin(true);
      UIManager::ShowWindow(kUserLoginWindow, WXUserLoginParam{LOGINTYPE::BINGUSERLOGIN, ""});
      return;
    }
    LogManager::Log("REQWXLogin WeixinLoginReq else" + std::to_string(code));
  });
  Framework::NLoader::Send(request);
}

void UIBeginGamePanel::OnLoginVisitorClick() {
  if (!Agreed()) return;
  // Ten lives and the visitor token; the visitor flag stays as it is.
  GameData::growthNumData().set_LifeCount(10);
  if (!Global::VsitorToken.empty()) LoginSession::Current().SetToken(Global::VsitorToken);
  ShowLogin(true);
}

void UIBeginGamePanel::OnStartClick() {
  if (!Agreed()) return;
  CommonNetRequest::Singleton().REQLoginGame();
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_START_CLICK);
}

void UIBeginGamePanel::OnLogoutClick() {
  std::shared_ptr<PlayerSetting> setting = DataManager::Singleton().GetData<PlayerSetting>();
  if (setting && setting->playerData) {
    // Cleared before it is saved, so that the emptied setting is what gets stored. The flags below
    // are set before ShowLogin, which reads IsDeliverIOS for the visitor button.
    setting->Clear();
    DataManager::Singleton().SaveData<PlayerSetting>(false);
    Global::set_IsDeliverIOS(true);
    Global::set_IsTourist(false);
  }
  ShowLogin(false);
}

// ---- other buttons ----

void UIBeginGamePanel::OnSettingClick() {
  UIManager::ShowWindow(kSettingPanel);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_START_SETTING_CLICK);
}

void UIBeginGamePanel::OnUserPrivateClick() {
  UIManager::ShowWindow(kProtocolWindow, UIUserProtocolPanel::ProtocolParam{UIUserProtocolPanel::ProtocolType::Private,
                                                                           UIUserProtocolPanel::FromType::Login});
}

void UIBeginGamePanel::OnUserServiceClick() {
  UIManager::ShowWindow(kProtocolWindow, UIUserProtocolPanel::ProtocolParam{UIUserProtocolPanel::ProtocolType::Service,
                                                                           UIUserProtocolPanel::FromType::Login});
}

void UIBeginGamePanel::OnDestroyClick() { UIManager::ShowWindow(kDestroyPanel); }

// ---- QR login on a tablet ----

void UIBeginGamePanel::LoadWXImg() {
  if (m_Poll) m_Poll->LoadWXImg();
}

void UIBeginGamePanel::ReqSubscribeLogin() {
  if (m_Poll) m_Poll->ReqSubscribeLogin();
}

void UIBeginGamePanel::WXLogin(const std::string& wxtoken) {
  if (m_Poll) mTicket = m_Poll->ticket();
  auto request = std::make_shared<GetStudentInfoReq>(wxtoken);
  engine::Ref<UIBeginGamePanel> self(this);
  request->SetCallBack([self, wxtoken](NHSender& sent) {
    if (!self || !catalogue::Usable(sent)) return;
    auto* rsp = sent.GetReceiver<GetStudentInfoRsp>();
    if (!rsp || !rsp->data) return;
    const WeixinLoginData& d = *rsp->data;
    LoginSession::Current().SetKind(PLAYERLOGINTYPE::WX_LOGIN);
    LoginSession::Current().SetToken(d.token.value_or(""));
    if (!d.coreMobile.value_or("").empty() || d.isBuy || d.isInCollage) {
      CommonNetRequest::Singleton().REQStudentAndGameInfo(d.token.value_or(""), [self] {
        if (!self) return;
        if (self->m_Poll) self->m_Poll->Stop();
        self->Hide();
      });
      return;
    }
    SetShown(self->pcWeChatObj, false);
    UIManager::ShowWindow(kUserLoginWindow, WXUserLoginParam{LOGINTYPE::WXBINGMOBILE, wxtoken});
  });
  Framework::NLoader::Send(request);
}

// Hiding the picture alone would leave the poll asking each second, and a scan could still log in.
void UIBeginGamePanel::CloseWeChatObj() {
  SetShown(pcWeChatObj, false);
  if (m_Poll) m_Poll->Stop();
}

}  // namespace Client
