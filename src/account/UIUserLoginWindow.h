#pragma once
// The mobile-number login with a six-character text-message code, in three
// modes: a plain login (USERLOGIN), binding a mobile number to the WeChat
// account just authorised on the phone (BINGUSERLOGIN; closing the window
// logs in with WeChat alone), and the login of a mobile account that is then
// bound to the WeChat account scanned on a tablet (WXBINGMOBILE).
//
// Confirm tests the code's length first (toast 1042), then the number
// (toast 1005). A successful login stores the account and runs the
// login-game call; the window hides.

#include <string>

#include "account/SmsCodeWindow.h"
#include "engine/ui/InputField.h"
#include "ui/UIButtonExtension.h"

namespace Client {

enum class LOGINTYPE : int { USERLOGIN = 1, BINGUSERLOGIN = 2, WXBINGMOBILE = 3 };

struct WXUserLoginParam {
  LOGINTYPE lOGINTYPE = LOGINTYPE::USERLOGIN;
  std::string wxToken;  // the scanned WeChat account's login token (mode 3)
};

class UIUserLoginWindow : public SmsCodeWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Login/UIUserLoginWindow";
  static constexpr int kCodeLength = 6;

  void Init() override;
  using WWindow::Show;
  // Opens in the mode of a WXUserLoginParam; without one it is not shown.
  void Show(std::any param) override;

  void Clear();
  void SetTitle();
  void OnNextClick();
  void OnSendCodeClick();
  void OnCloseClick();
  void REQLogin();

  engine::Ref<UIButtonExtension> BackBtn;
  engine::Ref<engine::InputField> mobileNumber;
  engine::Ref<engine::InputField> codeNumber;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::SceneObject> okBtn;
  LOGINTYPE lOGINTYPE = LOGINTYPE::USERLOGIN;
  WXUserLoginParam wXUserLoginData;

 private:
  std::string Mobile() const;
  std::string Code() const;
  // The end of every road: countdown stopped, window hidden.
  void Finish();
};

// The student-number login with a password.
class UIUserAccountLoginWindow : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Login/UIUserAccountLoginWindow";

  void Init() override;
  using WWindow::Show;
  void Show(std::any param) override;
  void Clear();
  // First failing test wins: number empty (1046), password empty (1047),
  // number not 9 or 10 characters (1048), password not 6 to 18 (1049).
  bool CheckUserNamePassWord();
  void OnNextClick();

  engine::Ref<engine::InputField> accountName;
  engine::Ref<engine::InputField> password;
  engine::Ref<UIButtonExtension> BackBtn;
};

}  // namespace Client
