/*
 * Swaps the send button for a once-a-second countdown after a code is sent, and swaps it back when
 * the seconds run out.
 */
#include "account/SmsCodeWindow.h"

#include "config/Global.h"
#include "config/TextConfig.h"
#include "ui/Toast.h"

namespace Client {

void SmsCodeWindow::ShowSendButton() {
  if (sendBtn) sendBtn->SetActive(true);
  if (coolDownObj) coolDownObj->SetActive(false);
}

void SmsCodeWindow::ShowLastTime() {
  if (coolDownTime) coolDownTime->set_text(TextConfig::GetString(1021, {std::to_string(coolDownLastTime)}));
}

void SmsCodeWindow::StartCoolDown(const std::string& mobile) {
  // Cancelling goes by name, so it must come before InvokeRepeating or it would end the new
  // countdown as well.
  StopCoolDown();
  if (sendBtn) sendBtn->SetActive(false);
  if (coolDownObj) coolDownObj->SetActive(true);
  coolDownLastTime = Global::cooldownTime;
  ShowLastTime();
  m_Running = true;
  InvokeRepeating(1.0, 1.0, [this] { CoodDown(); }, kCoolDownInvoke);
  Toast::ShowWith(1008, {mobile});
}

void SmsCodeWindow::CoodDown() {
  --coolDownLastTime;
  if (coolDownLastTime <= 0) {
    // Put back to the full time, so that the count is not left at 0.
    coolDownLastTime = Global::cooldownTime;
    ShowSendButton();
    StopCoolDown();
    return;
  }
  ShowLastTime();
}

void SmsCodeWindow::StopCoolDown() {
  CancelInvoke(kCoolDownInvoke);
  m_Running = false;
}

}  // namespace Client
