/*
 * Drives a two-step form: the base class owns the flow, and the two subclasses supply the requests
 * and the ending. At step 0 the code is sent and checked, and a successful check moves stepValue
 * to 1, where the same next button compares the passwords and sends the final request. Answers
 * arrive in callbacks that hold an engine::Ref to the window and test it before use, so an answer
 * that outlives the window is dropped.
 */
#include "account/CodeStepWindows.h"

#include "config/Global.h"
#include "config/ToolsFunctions.h"
#include "net/NLoader.h"
#include "net/messages/AccountMessages.h"
#include "ui/Toast.h"

namespace Client {

// ---- both windows ----

void CodeStepWindow::Show() {
  // The reset comes before the base Show, so the window appears already at step 0. Clear is
  // virtual: for registration this call runs UIRegsterWindow::Clear.
  Clear();
  WWindow::Show();
}

void CodeStepWindow::Clear() {
  ShowSendButton();
  if (codeNumber) codeNumber->set_text("");
  Step(0);
}

void CodeStepWindow::Step(int step) {
  stepValue = step;
  // A value other than 0 or 1 would hide both panels.
  if (objStep1) objStep1->SetActive(step == 0);
  if (objStep2) objStep2->SetActive(step == 1);
}

void CodeStepWindow::OnSendCodeClick() {
  const std::string mobile = Text(mobileNumber);
  if (!ToolsFunctions::IsPhoneNumberValid(mobile)) {
    Toast::ShowWith(1005);
    return;
  }
  auto request = SendCodeRequest(mobile);
  engine::Ref<CodeStepWindow> self(this);
  request->SetCallBack([self, mobile](Framework::NHSender& sent) {
    // Only a successful answer starts the cool-down. The number is the one captured at the click,
    // so later edits of the field do not affect it.
    if (self && sent.recevieSuccess()) self->StartCoolDown(mobile);
  });
  Framework::NLoader::Send(request);
}

void CodeStepWindow::OnNextClick() {
  engine::Ref<CodeStepWindow> self(this);
  // Step 0 returns inside this block; any other value goes on to the password part below.
  if (stepValue == 0) {
    const std::string mobile = Text(mobileNumber);
    const std::string code = Text(codeNumber);
    if (!ToolsFunctions::IsPhoneNumberValid(mobile)) {
      Toast::ShowWith(1005);
      return;
    }
    if (code.empty()) {
      Toast::ShowWith(20021);
      return;
    }
    auto request = CheckCodeRequest(mobile, code);
    request->SetCallBack([self](Framework::NHSender& sent) {
      // A refused check leaves the window at step 0, where the user can try again.
      if (!self || !sent.recevieSuccess()) return;
      self->StopCoolDown();
      self->Step(1);
    });
    Framework::NLoader::Send(request);
    return;
  }
  // Only equality is tested: "abc1" and "abc2" stop here, while two empty fields match and the
  // request is sent.
  if (Text(passWord) != Text(passWordComfire)) {
    Toast::ShowWith(1014);
    return;
  }
  auto request = FinishRequest();
  request->SetCallBack([self](Framework::NHSender& sent) {
    if (!self || !sent.recevieSuccess()) return;
    self->OnFinished(sent.receiver()->code);
  });
  Framework::NLoader::Send(request);
}

// ---- registration ----

void UIRegsterWindow::Clear() {
  CodeStepWindow::Clear();
  coolDownLastTime = Global::cooldownTime;
}

std::shared_ptr<Framework::NHSender> UIRegsterWindow::SendCodeRequest(const std::string& mobile) {
  return std::make_shared<RegisterVerifyCodeReq>(mobile, "1");
}

std::shared_ptr<Framework::NHSender> UIRegsterWindow::CheckCodeRequest(const std::string& mobile,
                                                                       const std::string& code) {
  return std::make_shared<RegisterCheckVerifyCodeReq>(mobile, code);
}

std::shared_ptr<Framework::NHSender> UIRegsterWindow::FinishRequest() {
  const std::string mobile = Text(mobileNumber);
  return std::make_shared<RegisterCreateReq>(mobile, mobile, Text(passWord), Text(codeNumber));
}

void UIRegsterWindow::OnFinished(int code) {
  Hide();
  Toast::ShowWith(1020);
  AddMessage<int>("register_finished", code);
}

// ---- password reset ----

void UIForgetWindow::Show() {
  // Set first because the base Show calls Clear, which calls ShowSendButton.
  coolDownLastTime = Global::cooldownTime;
  CodeStepWindow::Show();
}

std::shared_ptr<Framework::NHSender> UIForgetWindow::SendCodeRequest(const std::string& mobile) {
  return std::make_shared<ForgetVerifyCodeReq>(mobile, "1");
}

std::shared_ptr<Framework::NHSender> UIForgetWindow::CheckCodeRequest(const std::string& mobile,
                                                                      const std::string& code) {
  return std::make_shared<ForgetCheckVerifyCodeReq>(mobile, code);
}

std::shared_ptr<Framework::NHSender> UIForgetWindow::FinishRequest() {
  return std::make_shared<ForgetModifyPasswordReq>(Text(mobileNumber), Text(codeNumber), Text(passWord));
}

void UIForgetWindow::OnFinished(int code) {
  Toast::ShowWith(1020);
  Hide();
  AddMessage<int>("gorgotmm_finished", code);
}

}  // namespace Client
