/*
 * Wires the buttons of two notice windows and picks the texts of the second from its window
 * parameter. Init looks up the controls and binds the clicks; OnShow of the intro window later
 * writes into the text controls found there.
 */
#include "net/messages/CommonNetRequest.h"
#include "platform/ShareManeger.h"
#include "ui/UITools.h"
#include "works/DIYNoticePanel.h"
#include "works/DIYPayIntroPanel.h"
#include "works/community/ControlLookup.h"

namespace Client::Works {

namespace {

// The listener keeps a Ref and tests it at the click, so a click after the window is gone does
// nothing.
template <class Window>
void HideOnClick(Window* window, UIButtonExtension* button) {
  engine::Ref<Window> self(window);
  UITools::AddListenerAndVoice(button, [self] {
    if (self) self->Hide();
  });
}

}  // namespace

void DIYNoticePanel::Init() {
  WWindow::Init();
  engine::Transform* root = cachedTransform();
  descText = FindUnder<engine::Text>(root, "Animation/desText");
  closeBtn = FindUnder<UIButtonExtension>(root, "Animation/imgBg/closeBtn");
  confirmBtn = FindUnder<UIButtonExtension>(root, "Animation/imgBg/confirmBtn");
  HideOnClick(this, closeBtn.get());
  HideOnClick(this, confirmBtn.get());
}

void DIYPayIntroPanel::Init() {
  WWindow::Init();
  engine::Transform* root = cachedTransform();
  descText = FindUnder<engine::Text>(root, "Animation/desText");
  introText = FindUnder<engine::Text>(root, "Animation/introText");
  title = FindUnder<engine::Text>(root, "Animation/title");
  closeBtn = FindUnder<UIButtonExtension>(root, "Animation/imgBg/closeBtn");
  confirmBtn = FindUnder<UIButtonExtension>(root, "Animation/imgBg/confirmBtn");
  HideOnClick(this, closeBtn.get());
  engine::Ref<DIYPayIntroPanel> self(this);
  UITools::AddListenerAndVoice(confirmBtn.get(), [self] {
    if (self) self->OnConfirmBtnClicked();
  });
}

void DIYPayIntroPanel::OnShow() {
  WWindow::OnShow();
  // The pointer form of any_cast gives null unless the parameter is exactly a bool. In that case
  // the window keeps the texts it already has.
  const bool* bindingFailed = std::any_cast<bool>(&param());
  if (!bindingFailed) return;
  if (title) title->set_text(*bindingFailed ? "绑定失败" : "课程解锁");
  if (descText) descText->set_text(*bindingFailed ? descString : descString2);
  if (introText) introText->set_text(*bindingFailed ? introString : introString2);
}

void DIYPayIntroPanel::OnConfirmBtnClicked() {
  // The callback captures nothing of the window, so the mini program opens even if the window has
  // been closed before the configuration answer comes.
  CommonNetRequest::Singleton().ReqConfigData(
      [] { ShareManeger::OpenMiniProgram(ShareManeger::MiniProgram::OLD); });
}

}  // namespace Client::Works
