#pragma once
// The code window: takes a friend's invite code and binds the child to that
// inviter. It goes back as soon as the code is sent; the answer marks the
// binding (state 1) and tells an open invitation window.

#include <string>

#include "engine/base/Object.h"
#include "engine/ui/InputField.h"
#include "ui/WWindow.h"

namespace Client {

class InvitePanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/InvitePanel";
  static constexpr const char* kEmptyCodeToast = "请输入邀请码";

  using WWindow::Show;
  void Show() override;
  void OnOkBindingClick();
  void REQInvite(const std::string& number);

  engine::Ref<engine::InputField> m_input;
};

}  // namespace Client
