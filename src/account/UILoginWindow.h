#pragma once
// The older account service's login with a user name and a password. After
// the login answer the account is added as a student; only when both succeed
// is the player record updated (the login kind stays) and "login_succ" posted.
// The forgot-password button opens the reset window.

#include "engine/ui/InputField.h"
#include "net/NHSender.h"
#include "ui/WWindow.h"

namespace Client {

class UILoginWindow : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Login/UILoginWindow";
  static constexpr const char* kForgetWindow = "Kelmarks/UI/Login/UIForgetWindow";

  using WWindow::Show;
  void Show() override;
  void OnNextClick();
  void OnLoginAck(Framework::NHSender& sender);
  void OnForgetPassWordClick();

  engine::Ref<engine::InputField> userName;
  engine::Ref<engine::InputField> passWord;
};

}  // namespace Client
