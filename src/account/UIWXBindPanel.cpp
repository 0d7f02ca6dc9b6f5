/*
 * Shows a WeChat QR code and binds the login to the account that scans it. Init hands the image
 * and the Bind callback to the poll, Show asks it for a code, and the token it reports goes into
 * the bind request. The answer's status decides whether the window closes, loads a new code or
 * stays as it is. mBindStatus links the answer to ToBack, which runs the action only while it is
 * still -1.
 */
#include "account/UIWXBindPanel.h"

#include "config/data/DataManager.h"
#include "core/session/LoginSession.h"
#include "engine/scene/SceneObject.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/AccountMessages.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"

namespace Client {

void UIWXBindPanel::Init() {
  WWindow::Init();
  mPrarent = cachedTransform()->Find("Animation/bg");
  engine::Transform* image = mPrarent ? mPrarent->Find("RawImage") : nullptr;
  mRawImage = engine::Ref<engine::RawImage>(image ? image->sceneObject().GetComponent<engine::RawImage>() : nullptr);
  engine::Transform* close = mPrarent ? mPrarent->Find("closeBtn") : nullptr;
  mCloseBtn = engine::Ref<UIButtonExtension>(close ? close->sceneObject().GetComponent<UIButtonExtension>() : nullptr);
  engine::Ref<UIWXBindPanel> self(this);
  if (mCloseBtn) mCloseBtn->onClick().AddListener([self] {
      if (self) self->ToBack();
    });
  m_Poll = std::make_unique<QrTicketPoll>(this, mRawImage, [self](const std::string& token) {
    if (self) self->Bind(token);
  });
}

void UIWXBindPanel::Show() {
  WWindow::Show();
  auto* action = std::any_cast<Action>(&m_Param_);
  mAction = action ? *action : nullptr;
  LoadWXImg();
}

void UIWXBindPanel::OnDestroyed() {
  if (m_Poll) m_Poll->Stop();
  m_Poll.reset();
  WWindow::OnDestroyed();
}

void UIWXBindPanel::LoadWXImg() {
  if (m_Poll) m_Poll->LoadWXImg();
}

void UIWXBindPanel::ReqSubscribeLogin() {
  if (m_Poll) m_Poll->ReqSubscribeLogin();
}

void UIWXBindPanel::Bind(const std::string& wxToken) {
  if (m_Poll) mTicket = m_Poll->ticket();
  engine::Ref<UIWXBindPanel> self(this);
  catalogue::Send<BindMobileToWxReq>(
      [self](BindMobileToWxRsp& rsp) {
        if (!self || !rsp.data) return;
        // The answer's token becomes the login, whatever the status; an answer
        // without one keeps the login the player has.
        if (!rsp.data->token.empty()) {
          // Set before the status is handled, because a retry after a refusal sends the current
          // login token again through Bind.
          LoginSession::Current().SetToken(rsp.data->token);
          DataManager::Singleton().SaveData<PlayerSetting>(true);
        }
        // Stored before ToBack is called below: with 1 in place the action is not run, nor is it
        // when the player closes the window after a refusal such as 3.
        self->mBindStatus = rsp.data->bindStatus;
        switch (rsp.data->bindStatus) {
          case 1: {
            Toast::Show("绑定成功");
            if (WWindow* entrance = UIManager::GetWWindow(kCodeEntrancePanel)) entrance->sceneObject().SendMessage("Refresh");
            self->ToBack();
            break;
          }
          case 2:
          case 3:
            Toast::Show("该微信已购买课程，请使用未购买课微信绑定");
            self->LoadWXImg();
            break;
          case 4:
            Toast::Show("该微信已绑定,请使用未购买课微信绑定");
            self->LoadWXImg();
            break;
          default:
            break;
        }
      },
      wxToken, LoginSession::Current().Token());
}

void UIWXBindPanel::ToBack() {
  if (mBindStatus == -1 && mAction) {
    // The member is emptied before the call, so an action that itself leads back here finds
    // nothing to run twice.
    Action action = mAction;
    mAction = nullptr;
    action();
  }
  if (m_Poll) m_Poll->Stop();
  WWindow::ToBack();
}

}  // namespace Client
