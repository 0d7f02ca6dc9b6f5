/*
 * Fills one friend row from its invite record and claims that friend's prize through
 * AdventureRequests. SetItemData keeps the record that the claim later reads, so a row without a
 * record sends nothing.
 */
#include "adventure/FriendHelpItem.h"

#include "adventure/AdventureRequests.h"
#include "config/ToolsFunctions.h"
#include "ui/UITools.h"

namespace Client {

void FriendHelpItem::SetItemData(const std::shared_ptr<InviteLogListData>& data) {
  if (!m_bStart_) Init();
  m_myData = data;
  if (!data) return;
  if (rawImage) {
    rawImage->sceneObject().SetActive(false);
    UITools::SetHeadImgByURL(data->HeadPhoto, rawImage.get(), this, nullptr, kDefaultHead);
  }
  ToolsFunctions::SetUserName(data->UserName, nameText.get(), 6);
  if (toggle) {
    // A row can be filled more than once, so the earlier listener goes first; otherwise one switch
    // change would call OnChanged once per fill.
    toggle->onValueChanged().RemoveAllListeners();
    toggle->onValueChanged().AddListener([this](bool value) { OnChanged(value); });
  }
  if (desText) {
    if (engine::Transform* mark = desText->transform().parent()) mark->sceneObject().SetActive(data->IsHelp != 0);
  }
  if (toggle) {
    if (data->IsHelp == 0) {
      toggle->set_interactable(true);
    } else {
      toggle->set_isOn(false);
      toggle->set_interactable(false);
    }
  }
}

void FriendHelpItem::OnGetInviteClick() {
  if (!m_myData || m_ClaimPending) return;
  m_ClaimPending = true;
  std::shared_ptr<InviteLogListData> record = m_myData;
  // The answer can arrive after the row is gone: the held record is still marked, while the row is
  // touched only if self is alive.
  engine::Ref<FriendHelpItem> self(this);
  AdventureRequests::Current().REQGetInvitePrize(
      record->InviteId,
      [self, record] {
        record->Fromusestate = 1;
        if (!self) return;
        self->m_ClaimPending = false;
        self->UpdateItemUI();
      },
      [self] {
        // A failed claim leaves the button usable again.
        if (self) self->m_ClaimPending = false;
      });
}

}  // namespace Client
