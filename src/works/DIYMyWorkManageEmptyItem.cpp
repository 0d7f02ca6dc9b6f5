/*
 * Wires the empty state's free button to the programming environment and refreshes the works panel
 * afterwards. SetContent stores the panel that a later click hands to the page's close callback,
 * so it has to run before the click for the refresh to happen.
 */
#include "works/DIYMyWorkManageEmptyItem.h"

#include "config/data/GameData.h"
#include "core/session/LoginSession.h"
#include "net/messages/CommonNetRequest.h"
#include "platform/ShareManeger.h"
#include "ui/UITools.h"
#include "works/DIYCreateWorksPanel.h"
#include "works/WorkPages.h"
#include "works/community/ControlLookup.h"

namespace Client::Works {

void DIYMyWorkManageEmptyItem::Init() {
  WObject::Init();
  freeBtn = FindUnder<UIButtonExtension>(cachedTransform(), "horizon/freeBtn");
  engine::Ref<DIYMyWorkManageEmptyItem> self(this);
  UITools::AddListenerAndVoice(freeBtn.get(), [self] {
    if (self) self->OnFreeBtnClick();
  });
}

void DIYMyWorkManageEmptyItem::SetContent(DIYCreateWorksPanel* workPanel, bool /*isWork*/) {
  if (freeBtn) freeBtn->sceneObject().SetActive(true);
  CommonNetRequest::Singleton().ReqFreeStyleWorkID();
  mWorkPanel = engine::Ref<DIYCreateWorksPanel>(workPanel);
}

void DIYMyWorkManageEmptyItem::OnFreeBtnClick() {
  auto page = std::make_shared<WebUrlParam>();
  page->m_params = {GameData::ConfigData().BianChengApiH5IdeUrl(), "worksType", kIdeWorksType, "token", LoginSession::Current().Token()};
  page->isProtrait = false;
  page->isNeedNav = false;
  // The callback captures its own copy of the panel reference, so it needs neither this item nor
  // its later state. If that reference is empty on closing, the draft is still asked for and the
  // refresh is left out.
  engine::Ref<DIYCreateWorksPanel> panel = mWorkPanel;
  page->CloseCallBack = [panel] {
    CommonNetRequest::Singleton().ReqFreeStyleWorkID();
    if (panel) panel->OnDataChanged();
  };
  OpenH5Page(page);
}

void DIYMyWorkManageEmptyItem::OnBuyBtnClick() { ShareManeger::OpenMiniProgram(ShareManeger::MiniProgram::OLD); }

}  // namespace Client::Works
