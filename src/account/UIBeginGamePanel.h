#pragma once
// The start and login window. It offers the login roads (WeChat, mobile
// number with a text-message code, student number with password, visitor),
// the start button of a player already logged in, logout, settings, the two
// agreement pages and account deletion. Every road ends in the login-game
// call, which takes the child into the Begin scene with the home hub.
//
// The login roads and the start button are gated by the agreement: while the
// preference "protoceToggle" is not 1 they only open the privacy page.
// The other roads clear the visitor flag; the visitor road leaves it as it is.
//
// On a tablet the WeChat road shows a QR code to scan (see QrTicketPoll); a
// scanned account with a mobile number, a purchase or a college place logs in
// at once, any other goes on to the mobile window, which binds it.

#include <memory>
#include <string>

#include "account/QrTicketPoll.h"
#include "engine/base/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/UIButtonExtension.h"
#include "ui/WWindow.h"

namespace Client {

class UIBeginGamePanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Login/UIBeginGameWindow";
  static constexpr const char* kUserLoginWindow = "Kelmarks/UI/Login/UIUserLoginWindow";
  static constexpr const char* kAccountLoginWindow = "Kelmarks/UI/Login/UIUserAccountLoginWindow";
  static constexpr const char* kSettingPanel = "Kelmarks/UI/Main/UISettingPanel";
  static constexpr const char* kProtocolWindow = "Kelmarks/UI/Login/UIUserProtocolWindow";
  static constexpr const char* kDestroyPanel = "Kelmarks/UI/Main/UIDestroyPanel";
  static constexpr const char* kAgreementPref = "protoceToggle";
  // The server's answer to a WeChat login whose account has no mobile number yet.
  static constexpr int kNeedsMobileCode = 30002;

  void Init() override;
  using WWindow::Show;
  void Show() override;
  void OnDestroyed() override;
  bool OnEscPress() override;

  void ShowLogin(bool hasLogin);

  void OnLoginClick();
  void OnWeiXinClick();
  void OnAccountClick();
  void OnStartClick();
  void OnLogoutClick();
  void OnLoginVisitorClick();
  void OnSettingClick();
  void OnUserPrivateClick();
  void OnUserServiceClick();
  void OnDestroyClick();
  void CloseWeChatObj();

  void REQWXLogin();
  void LoadWXImg();
  void ReqSubscribeLogin();
  void WXLogin(const std::string& wxtoken);

  QrTicketPoll* qrPoll() { return m_Poll.get(); }

  engine::Ref<engine::SceneObject> loginGroup;
  engine::Ref<engine::SceneObject> startBtn;
  engine::Ref<engine::SceneObject> logoutBtn;
  engine::Ref<engine::SceneObject> loginBtn;
  engine::Ref<engine::SceneObject> wxLoginBtn;
  engine::Ref<engine::SceneObject> visiterBtn;
  engine::Ref<engine::SceneObject> accountBtn;
  engine::Ref<engine::Image> fader;
  engine::Ref<engine::SceneObject> pcWeChatObj;
  engine::Ref<engine::RawImage> weChatImage;
  engine::Ref<engine::Button> wxClose;
  bool m_PressedEsc = false;
  engine::Ref<UIButtonExtension> BackBtn;
  std::string mTicket;

 private:
  // The agreement is given; otherwise the privacy page opens.
  bool Agreed();
  void SetFaderAlpha(float alpha);
  void OnLoginMessage(const std::string& key, const int& value);

  std::unique_ptr<QrTicketPoll> m_Poll;
};

}  // namespace Client
