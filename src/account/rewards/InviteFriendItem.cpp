/*
 * Ties one invite record to a row and claims its reward. The record is shared by pointer, so the 1
 * written into Fromusestate after a successful claim is seen by each holder of it, the invitation
 * list included, while the pending flag belongs to the row alone. A tap sends nothing until
 * SetItemData has supplied a record.
 */
#include "account/rewards/InviteFriendItem.h"

#include "adventure/LifeConfigData.h"
#include "config/ToolsFunctions.h"
#include "net/messages/CommonNetRequest.h"
#include "ui/UITools.h"

namespace Client {

void InviteFriendItem::SetItemData(std::shared_ptr<InviteLogListData> data) {
  if (!data) return;
  // A claim on its way belongs to the record it was made for.
  if (data != m_myData) m_claimPending = false;
  m_myData = std::move(data);
  ToolsFunctions::SetUserName(m_myData->UserName, nameText.get(), 6);
  if (numText) {
    auto task = LifeConfigData::Instance().GetTaskDateByType(TASKTYPE::INVITE);
    numText->set_text("x" + std::to_string(task ? task->rewardHeart : 0));
  }
  if (rawImage) {
    rawImage->sceneObject().SetActive(false);
    UITools::SetHeadImgByURL(m_myData->HeadPhoto, rawImage.get(), this, nullptr, kDefaultHead);
  }
  UpdateItemUI();
}

void InviteFriendItem::UpdateItemUI() {
  if (getBtn && m_myData) getBtn->SetActive(m_myData->Fromusestate == 0);
}

void InviteFriendItem::OnGetInviteClick() {
  if (!m_myData || m_claimPending || m_myData->Fromusestate != 0) return;
  m_claimPending = true;
  std::shared_ptr<InviteLogListData> record = m_myData;
  engine::Ref<InviteFriendItem> self(this);
  CommonNetRequest::Singleton().REQGetPrizeByType(
      PRIZETYPE::INVITE, 0, record->InviteId,
      [self, record] {
        record->Fromusestate = 1;
        // Rows are reused by the list, so this one may show another friend by now; the claimed
        // record keeps its 1 and the row is left alone.
        if (!self || self->m_myData != record) return;
        self->m_claimPending = false;
        self->UpdateItemUI();
      },
      [self, record] {
        // A failed claim leaves the button usable again.
        if (self && self->m_myData == record) self->m_claimPending = false;
      });
}

}  // namespace Client
