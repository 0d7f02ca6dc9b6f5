/*
 * Runs a login of two requests, the second built from the first one's answer; the player record,
 * the session and the stored settings change only in the second callback.
 */
#include "account/UILoginWindow.h"

#include "config/data/DataManager.h"
#include "core/session/LoginSession.h"
#include "net/messages/CatalogueSupport.h"
#include "net/NLoader.h"
#include "net/messages/AccountMessages.h"
#include "ui/UIManager.h"

namespace Client {

void UILoginWindow::Show() {
  if (userName) userName->set_text("");
  WWindow::Show();
}

void UILoginWindow::OnNextClick() {
  auto request = std::make_shared<LoginReq>(userName ? userName->text() : "", passWord ? passWord->text() : "");
  // The answer comes after this call has returned, so the callback tests the reference before it
  // touches the window.
  engine::Ref<UILoginWindow> self(this);
  request->SetCallBack([self](Framework::NHSender& sent) {
    if (self) self->OnLoginAck(sent);
  });
  Framework::NLoader::Send(request);
}

void UILoginWindow::OnLoginAck(Framework::NHSender& sender) {
  if (!catalogue::Usable(sender)) return;
  auto* rsp = sender.GetReceiver<LoginRsp>();
  if (!rsp || !rsp->data) return;
  std::shared_ptr<LoginUserData> d = rsp->data;
  engine::Ref<UILoginWindow> self(this);
  auto request = std::make_shared<AddStudentReq>(d->loginName, std::to_string(d->studentID));
  // The lambda holds its own copy of d, which keeps the login answer's data alive until the second
  // answer arrives. The account is therefore written even when the window is gone; only Hide
  // depends on self.
  request->SetCallBack([self, d](Framework::NHSender& sent) {
    if (!catalogue::Usable(sent)) return;
    if (auto player = DataManager::Singleton().playerData()) {
      player->HeadPhoto = d->headPhoto;
      player->Mobile = d->loginName;
      LoginSession::Current().SetToken(d->token);
      player->UserName = d->userName;
      LoginSession::Current().SetUserId(std::to_string(d->studentID));
      DataManager::Singleton().SaveData<PlayerSetting>(false);
    }
    if (self) self->Hide();
    WObject::AddMessage<int>("login_succ", sent.receiver()->code);
  });
  Framework::NLoader::Send(request);
}

void UILoginWindow::OnForgetPassWordClick() {
  Hide();
  UIManager::ShowWindow(kForgetWindow);
}

}  // namespace Client
