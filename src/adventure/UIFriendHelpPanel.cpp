/*
 * Lists the invited friends and sends the unlock request with the chosen one. Show keeps the level
 * record, clears the old rows and requests the invitation log; the answer is stored in GameData,
 * opens the window and lets InitUI add a row per friend. The choice is not tracked here but read
 * from the rows when the unlock button is clicked.
 */
#include "adventure/UIFriendHelpPanel.h"

#include "adventure/AdventureRequests.h"
#include "adventure/FriendHelpItem.h"
#include "config/data/GameData.h"
#include "engine/scene/Engine.h"
#include "resource/RBlueprint.h"
#include "ui/Toast.h"
#include "ui/UITools.h"

namespace Client {

void UIFriendHelpPanel::Show() {
  // The pointer form of any_cast gives null for a parameter of another type instead of throwing.
  const auto* level = std::any_cast<std::shared_ptr<MapListData>>(&param());
  if (!level || !*level) {
    mapListData = nullptr;
    return;
  }
  mapListData = *level;
  for (auto& item : m_FriendHelpItemLsit)
    if (item) engine::Destroy(&item->sceneObject());
  m_FriendHelpItemLsit.clear();
  REQInviteLog();
}

void UIFriendHelpPanel::REQInviteLog() {
  // The handler holds a Ref and tests it, because the window may be destroyed before the answer
  // comes. The log is stored even then.
  engine::Ref<UIFriendHelpPanel> self(this);
  AdventureRequests::Current().InviteLog([self](std::shared_ptr<InviteLogRsp> answer) {
    if (!answer) return;
    GameData::playerInfoData().set_inviteRsp(answer);
    if (!self) return;
    // The base Show is named explicitly: this class's own Show would clear the rows and send the
    // request again.
    self->WWindow::Show();
    self->InitUI();
  });
}

// Appends rows without removing old ones, so Show and Hide empty the list beforehand.
void UIFriendHelpPanel::InitUI() {
  const auto answer = GameData::playerInfoData().inviteRsp();
  if (!answer || !answer->data || !friendCountText) return;
  m_inviteListData = *answer->data;
  const int count = static_cast<int>(m_inviteListData.size());
  if (count <= 0) {
    friendCountText->set_text(kNoFriendsText);
  } else {
    friendCountText->set_text("可助力好友:" + std::to_string(GameData::playerInfoData().GetCanHelpCount()) + "/" +
                              std::to_string(count));
  }
  for (const auto& entry : m_inviteListData)
    if (FriendHelpItem* item = AddItem(entry)) m_FriendHelpItemLsit.emplace_back(item);
}

FriendHelpItem* UIFriendHelpPanel::AddItem(const std::shared_ptr<InviteLogListData>& data) {
  if (!cachaItem || !parent) return nullptr;
  engine::SceneObject* row = RBlueprint::Instantiate(cachaItem.get(), parent.get());
  if (!row) return nullptr;
  row->SetActive(true);
  FriendHelpItem* item = row->GetComponent<FriendHelpItem>();
  if (!item) item = &row->AddComponent<FriendHelpItem>();
  item->SetItemData(data);
  return item;
}

void UIFriendHelpPanel::Hide() {
  for (auto& item : m_FriendHelpItemLsit)
    if (item) engine::Destroy(&item->sceneObject());
  m_FriendHelpItemLsit.clear();
  WWindow::Hide();
}

// The first selected row wins; an empty string means that no friend is chosen.
std::string UIFriendHelpPanel::GetCurrentSelete() const {
  for (const auto& item : m_FriendHelpItemLsit)
    if (item && item->IsSelete && item->GetFriendData()) return std::to_string(item->GetFriendData()->InviteId);
  return "";
}

void UIFriendHelpPanel::OnUnLevelClick() {
  const std::string chosen = GetCurrentSelete();
  if (chosen.empty()) {
    Toast::Show(kNoChoiceToast);
    return;
  }
  if (!mapListData) return;
  currenSelect = chosen;
  engine::Ref<UIFriendHelpPanel> self(this);
  AdventureRequests::Current().REQUnLockMap(
      UNLOCKMAPTYPE::FRIENDHELP, mapListData->Mapid,
      [self] {
        if (self) self->ToBack();
      },
      currenSelect);
}

void UIFriendHelpPanel::OnInviteFriendClick() { UITools::ShareByType(SHARETYPE::INVITE, "", "", ""); }

}  // namespace Client
