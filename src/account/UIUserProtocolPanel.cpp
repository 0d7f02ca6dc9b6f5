/*
 * Shows the service or the privacy agreement in one scroll view and switches between them. Init
 * asks for both texts if either is empty; Show applies the parameter and the layout. The text
 * appears from Show or from the answer, whichever comes later, both through SelectKept, which goes
 * by the kept mProtocolParam.
 */
#include "account/UIUserProtocolPanel.h"

#include "account/UIBeginGamePanel.h"
#include "config/data/PrefsSystem.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/AccountMessages.h"
#include "ui/UIManager.h"

namespace Client {

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

}  // namespace

std::string UIUserProtocolPanel::ReplaceMakerName(std::string text) {
  const std::string from = "Orlenby";
  const std::string to = "Tavrel";
  // The search resumes after the inserted text, so a replacement that contained the sought name
  // could not loop for ever.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

void UIUserProtocolPanel::Init() {
  WWindow::Init();
  if (mUserService.empty() || mUserPrivate.empty()) {
    engine::Ref<UIUserProtocolPanel> self(this);
    catalogue::Send<GetPrivacyReq>([self](GetPrivacyGRsp& rsp) {
      if (!self) return;
      self->mUserService = ReplaceMakerName(rsp.userService);
      self->mUserPrivate = ReplaceMakerName(rsp.userPrivate);
      self->SelectKept();
    });
  }
  // The size at Init is the base of each later layout: Show adds 72 to this copy, not to the
  // current size, so repeated openings do not grow the view.
  if (mScrollviewRT) mScrollviewV2 = mScrollviewRT->sizeDelta();
}

void UIUserProtocolPanel::Show() {
  WWindow::Show();
  // A parameter of another type keeps the choice of the previous opening, at first Service from
  // Setting.
  if (auto* p = std::any_cast<ProtocolParam>(&m_Param_)) mProtocolParam = *p;
  const bool fromLogin = mProtocolParam.fromType == FromType::Login;
  SetShown(mConfireBtnObj, fromLogin);
  if (mScrollviewRT)
    mScrollviewRT->set_sizeDelta(fromLogin ? mScrollviewV2 : engine::Vec2(mScrollviewV2.x, mScrollviewV2.y + 72));
  if (!mUserService.empty() && !mUserPrivate.empty()) SelectKept();
}

void UIUserProtocolPanel::SelectKept() {
  if (mProtocolParam.protocolType == ProtocolType::Private) SelectPrivate();
  else SelectService();
}

void UIUserProtocolPanel::SelectService() {
  SelectBtn(true);
  if (mContent) mContent->set_text(mUserService);
}

void UIUserProtocolPanel::SelectPrivate() {
  SelectBtn(false);
  if (mContent) mContent->set_text(mUserPrivate);
}

void UIUserProtocolPanel::SelectBtn(bool s) {
  // Both texts share the scrollbar, so a switch resets the position left by the other.
  if (mScrollbar) mScrollbar->set_value(1.0f);
  SetShown(mServiceSelectObj, s);
  SetShown(mPrivateUnSelectObj, s);
  SetShown(mServiceUnSelectObj, !s);
  SetShown(mPrivateSelectObj, !s);
}

void UIUserProtocolPanel::Agree() {
  if (UIManager::Singleton().GetWindow(UIBeginGamePanel::kPath))
    PrefsSystem::Singleton().SetInt(UIBeginGamePanel::kAgreementPref, 1, true);
  ToBack();
}

}  // namespace Client
