/*
 * Logs a player in by mobile code or by student number, and binds a mobile number and a WeChat
 * account to each other. The login kind handed to Show decides the title, the code request, the
 * login request and what closing does. OnNextClick checks the input locally before REQLogin sends
 * it. Callbacks store the received account or token first and then ask for the game data, and they
 * test the window reference because the window may be gone by then. The student-number window
 * follows the same pattern with its own length checks.
 */
#include "account/UIUserLoginWindow.h"

#include "account/WeiXinUtl.h"
#include "config/Global.h"
#include "config/TextConfig.h"
#include "config/ToolsFunctions.h"
#include "config/data/DataManager.h"
#include "core/session/LoginSession.h"
#include "core/utils/Utf16.h"
#include "engine/scene/Transform.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/CommonNetRequest.h"
#include "net/NLoader.h"
#include "net/messages/AccountMessages.h"
#include "ui/Toast.h"

namespace Client {

namespace {

UIButtonExtension* FindBackButton(engine::Transform* root) {
  engine::Transform* t = root ? root->Find("Forgot/BackBtn") : nullptr;
  return t ? t->sceneObject().GetComponent<UIButtonExtension>() : nullptr;
}

// Both windows call this from Init. Each call adds another listener to the button, so it belongs
// in code that runs once per window.
void HookBack(WWindow* window, engine::Ref<UIButtonExtension>& back) {
  back = engine::Ref<UIButtonExtension>(FindBackButton(window->cachedTransform()));
  engine::Ref<WWindow> self(window);
  if (back) back->onClick().AddListener([self] {
      if (self) self->ToBack();
    });
}

std::string TextOf(const engine::Ref<engine::InputField>& input) { return input ? input->text() : std::string(); }

// Lengths are counted in UTF-16 units, not bytes: a common Chinese character is 1 unit but 3 bytes
// in UTF-8, and an emoji outside the basic plane is 2 units.
size_t Units(const std::string& text) { return Utf16::Length(text); }

// The bind answer's fixed toasts of statuses 2 to 4.
const char* BindRefusal(int status) {
  switch (status) {
    case 2: return "该微信已购买课程，请使用未购买课微信绑定";
    case 3: return "该微信已存在有效数据，请使用其他微信登录";
    case 4: return "该微信已绑定，请使用未购买课微信绑定";
  }
  // Null tells REQLogin that the status has no text; it then shows no toast and keeps the session
  // token.
  return nullptr;
}

}  // namespace

// ---- mobile window ----

void UIUserLoginWindow::Init() {
  WWindow::Init();
  HookBack(this, BackBtn);
}

std::string UIUserLoginWindow::Mobile() const { return TextOf(mobileNumber); }
std::string UIUserLoginWindow::Code() const { return TextOf(codeNumber); }

void UIUserLoginWindow::Show(std::any param) {
  coolDownLastTime = Global::cooldownTime;
  Clear();
  auto* p = std::any_cast<WXUserLoginParam>(&param);
  // Without a WXUserLoginParam the window is not shown; only the code field and the send button
  // have been reset by then.
  if (!p) return;
  wXUserLoginData = *p;
  lOGINTYPE = p->lOGINTYPE;
  SetTitle();
  auto player = DataManager::Singleton().playerData();
  if (player && mobileNumber) mobileNumber->set_text(player->Mobile);
  // Comes last because p points into param: its values have to be copied out before param is moved
  // away.
  WPanel::Show(std::move(param));
}

void UIUserLoginWindow::Clear() {
  ShowSendButton();
  if (codeNumber) codeNumber->set_text("");
}

void UIUserLoginWindow::SetTitle() {
  int title = 0, label = 0;
  switch (lOGINTYPE) {
    case LOGINTYPE::USERLOGIN: title = 1036; label = 1039; break;
    case LOGINTYPE::BINGUSERLOGIN:
    case LOGINTYPE::WXBINGMOBILE: title = 1035; label = 1038; break;
    // Other kinds leave title and button text as they were.
    default: return;
  }
  if (titleText) titleText->set_text(TextConfig::GetString(title));
  ToolsFunctions::SetBtnText(okBtn.get(), TextConfig::GetString(label));
}

void UIUserLoginWindow::OnSendCodeClick() {
  const std::string mobile = Mobile();
  if (!ToolsFunctions::IsPhoneNumberValid(mobile)) {
    Toast::ShowWith(1005);
    return;
  }
  engine::Ref<UIUserLoginWindow> self(this);
  // The number is captured as it was when the code was requested, so the cooldown belongs to that
  // number even if the field is edited before the answer.
  auto onSent = [self, mobile](NHSender& sent) {
    if (self && sent.recevieSuccess()) self->StartCoolDown(mobile);
  };
  std::shared_ptr<NHSender> request;
  // Binding a mobile to WeChat uses a code request of its own. The other kinds share one request
  // and differ in its second argument: 2 for BINGUSERLOGIN, otherwise 1.
  if (lOGINTYPE == LOGINTYPE::WXBINGMOBILE)
    request = std::make_shared<GetVerificationCodeReq>(mobile);
  else
    request = std::make_shared<SendMobileCodeReq>(mobile, lOGINTYPE == LOGINTYPE::BINGUSERLOGIN ? 2 : 1);
  request->SetCallBack(onSent);
  Framework::NLoader::Send(request);
}

void UIUserLoginWindow::OnNextClick() {
  // The code is tested before the number, so when both are wrong only toast 1042 appears. REQLogin
  // does not test them again.
  if (Units(Code()) != static_cast<size_t>(kCodeLength)) {
    Toast::ShowWith(1042);
    return;
  }
  if (!ToolsFunctions::IsPhoneNumberValid(Mobile())) {
    Toast::ShowWith(1005);
    return;
  }
  REQLogin();
}

void UIUserLoginWindow::Finish() {
  StopCoolDown();
  Hide();
}

void UIUserLoginWindow::REQLogin() {
  const std::string mobile = Mobile();
  const std::string code = Code();
  engine::Ref<UIUserLoginWindow> self(this);
  const WXAuthorizeData& auth = WeiXinUtl::Singleton().wxAuthorizeData;
  switch (lOGINTYPE) {
    case LOGINTYPE::USERLOGIN:
      catalogue::Send<CheckLoginCodeReq>(
          [self](CheckLoginCodeRsp& rsp) {
            if (!rsp.weixinLoginData()) return;
            // The player data is set before REQLoginGame starts, and both happen even when the
            // window is gone; only Finish needs it.
            DataManager::Singleton().SetPlayerData(*rsp.weixinLoginData(), PLAYERLOGINTYPE::MP_LOGIN);
            if (self) self->Finish();
            CommonNetRequest::Singleton().REQLoginGame();
            // The empty callback means that the login does not depend on this answer.
            catalogue::Send<ConfirmPrivacyReq>([](ConfirmPrivacyRsp&) {});
          },
          mobile, code);
      break;
    case LOGINTYPE::BINGUSERLOGIN:
      // Works like the plain login, but also sends the three WeChat values and stores the player
      // under the WeChat login kind.
      catalogue::Send<CheckBindCodeReq>(
          [self](CheckBindCodeRsp& rsp) {
            if (!rsp.weixinLoginData()) return;
            DataManager::Singleton().SetPlayerData(*rsp.weixinLoginData(), PLAYERLOGINTYPE::WX_LOGIN);
            if (self) self->Finish();
            CommonNetRequest::Singleton().REQLoginGame();
          },
          mobile, code, auth.token, auth.openID, auth.unionID);
      break;
    case LOGINTYPE::WXBINGMOBILE: {
      // Copied out of the window because the callback that needs it runs when the window may no
      // longer exist.
      const std::string wxToken = wXUserLoginData.wxToken;
      catalogue::Send<LoginByMobileReq>(
          [self, wxToken](LoginByMobileRsp& rsp) {
            if (!rsp.data) return;
            // The binding can only be sent from inside the first answer, since it pairs the WeChat
            // token with the token that the mobile login has just returned; a missing one is sent
            // as empty text.
            catalogue::Send<BindMobileToWxReq>(
                [self](BindMobileToWxRsp& bind) {
                  if (!bind.data || !DataManager::Singleton().playerData()) return;
                  const int status = bind.data->bindStatus;
                  if (status == 1) {
                    // The window closes only when the student and game data have arrived, while
                    // the success toast appears at once.
                    CommonNetRequest::Singleton().REQStudentAndGameInfo(bind.data->token, [self] {
                      if (self) self->Finish();
                    });
                    Toast::Show("绑定成功");
                  } else if (const char* refusal = BindRefusal(status)) {
                    Toast::Show(refusal);
                    if (self) self->Clear();
                    // After a refusal the window stays open for another try without the session
                    // token. Status 3, for example, shows its toast, empties the code field and
                    // clears the token.
                    LoginSession::Current().SetToken("");
                  }
                },
                wxToken, rsp.data->token.value_or(""));
          },
          mobile, code);
      break;
    }
  }
}

void UIUserLoginWindow::OnCloseClick() {
  switch (lOGINTYPE) {
    case LOGINTYPE::USERLOGIN:
    case LOGINTYPE::WXBINGMOBILE:
      ToBack();
      break;
    case LOGINTYPE::BINGUSERLOGIN: {
      const WXAuthorizeData& auth = WeiXinUtl::Singleton().wxAuthorizeData;
      engine::Ref<UIUserLoginWindow> self(this);
      // Closing during this binding does not simply go back: the answer to this request logs the
      // player in with the WeChat account alone. If it carries no login data, the window stays
      // open.
      catalogue::Send<UnWeixinBindReq>(
          [self](UnWeixinBindRsp& rsp) {
            if (!rsp.weixinLoginData()) return;
            DataManager::Singleton().SetPlayerData(*rsp.weixinLoginData(), PLAYERLOGINTYPE::WX_LOGIN);
            if (self) self->Finish();
            CommonNetRequest::Singleton().REQLoginGame();
          },
          auth.token, auth.openID, auth.unionID);
      break;
    }
  }
}

// ---- student-number window ----

void UIUserAccountLoginWindow::Init() {
  WWindow::Init();
  HookBack(this, BackBtn);
}

void UIUserAccountLoginWindow::Show(std::any param) {
  WPanel::Show(std::move(param));
  Clear();
}

void UIUserAccountLoginWindow::Clear() {
  if (accountName) accountName->set_text("");
  if (password) password->set_text("");
}

// The first rule that fails decides the toast, and the limits are inclusive: 9 to 10 units for the
// number, 6 to 18 for the password. A number of 8 units with a password of 5 shows only 1048.
bool UIUserAccountLoginWindow::CheckUserNamePassWord() {
  const std::string number = TextOf(accountName);
  const std::string secret = TextOf(password);
  int refusal = 0;
  if (number.empty()) refusal = 1046;
  else if (secret.empty()) refusal = 1047;
  else if (Units(number) < 9 || Units(number) > 10) refusal = 1048;
  else if (Units(secret) < 6 || Units(secret) > 18) refusal = 1049;
  if (refusal == 0) return true;
  Toast::ShowWith(refusal);
  return false;
}

void UIUserAccountLoginWindow::OnNextClick() {
  if (!CheckUserNamePassWord()) return;
  engine::Ref<UIUserAccountLoginWindow> self(this);
  catalogue::Send<StudentNoLoginReq>(
      [self](StudentNoLoginRsp& rsp) {
        if (!rsp.weixinLoginData()) return;
        // The login answer only supplies the token for this second request; the window is hidden
        // when that one completes, so until then it stays visible.
        CommonNetRequest::Singleton().REQStudentAndGameInfo(rsp.weixinLoginData()->token.value_or(""), [self] {
          if (!self) return;
          self->CancelInvokes();
          self->Hide();
        });
      },
      TextOf(accountName), TextOf(password));
}

}  // namespace Client
