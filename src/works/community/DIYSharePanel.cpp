/*
 * Prepares a work's titles and link when the panel opens and hands them to the platform's share
 * calls when a button is clicked. Init binds the buttons, OnShow fills the stored strings, and the
 * click handlers combine those with the share text, which is fetched at the click. Without a work
 * the handlers do nothing.
 */
#include "works/community/DIYSharePanel.h"

#include "base/LogManager.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "platform/ShareManeger.h"
#include "ui/UITools.h"
#include "works/community/ControlLookup.h"

namespace Client::Works {

void DIYSharePanel::Init() {
  WWindow::Init();
  engine::Transform* root = cachedTransform();
  closeBtn = FindUnder<UIButtonExtension>(root, "Animation/closeBtn");
  shareWeChatBtn = FindUnder<UIButtonExtension>(root, "Animation/shareWeChatBtn");
  shareFriendZoneBtn = FindUnder<UIButtonExtension>(root, "Animation/shareFriendZoneBtn");
  shareQQBtn = FindUnder<UIButtonExtension>(root, "Animation/shareQQBtn");
  engine::Ref<DIYSharePanel> self(this);
  UITools::AddListenerAndVoice(closeBtn.get(), [self] {
    if (self) self->Hide();
  });
  UITools::AddListenerAndVoice(shareWeChatBtn.get(), [self] {
    if (self) self->OnShareWeChatBtnClick();
  });
  UITools::AddListenerAndVoice(shareFriendZoneBtn.get(), [self] {
    if (self) self->OnShareFriendZoneBtnClick();
  });
  UITools::AddListenerAndVoice(shareQQBtn.get(), [self] {
    if (self) self->OnShareQQBtnClick();
  });
}

void DIYSharePanel::OnShow() {
  WPanel::OnShow();
  // The pointer form of any_cast gives null for another type instead of throwing; the work from an
  // earlier opening then stays in use.
  if (const auto* work = std::any_cast<std::shared_ptr<WorkInfoData>>(&param()); work && *work) workInfoData = *work;
  playerData = DataManager::Singleton().playerData();
  if (!workInfoData) return;
  // Author "A" with work "B" gives "A-B", the title for WeChat and QQ; Moments gets the sentence
  // below instead.
  workName = workInfoData->authorName + "-" + workInfoData->workName;
  firendZoneTitle = "这是" + workInfoData->authorName + "小朋友在【Mirvex】的新作品，为他点赞吧！";
  shareUrl = workInfoData->workViewUrl + "&share=true";
}

// Read at the click rather than in OnShow, so a configuration that arrives while the panel is open
// is still used.
std::string DIYSharePanel::ShareContent() const {
  const auto& config = GameData::DIYClassData().configData();
  if (!config) {
    LogManager::LogWarning("work share: the works configuration has not come; the share text is empty");
    return {};
  }
  return config->shareContent;
}

void DIYSharePanel::OnShareWeChatBtnClick() {
  if (workInfoData) ShareManeger::ShareWechat(ShareContent(), workInfoData->workImage, shareUrl, workName);
}

void DIYSharePanel::OnShareFriendZoneBtnClick() {
  if (workInfoData) ShareManeger::ShareWechatMoment(ShareContent(), workInfoData->workImage, shareUrl, firendZoneTitle);
}

void DIYSharePanel::OnShareQQBtnClick() {
  if (workInfoData) ShareManeger::ShareQQ(ShareContent(), workInfoData->workImage, shareUrl, workName);
}

}  // namespace Client::Works
