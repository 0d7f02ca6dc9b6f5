/*
 * Sends a non-empty invite code and goes back without waiting for the answer. Success writes the
 * binding state into the shared life data and the inviter's name into the player data, then posts
 * a message; a failure is only recorded.
 */
#include "account/rewards/InvitePanel.h"

#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/RewardMessages.h"
#include "ui/Toast.h"

namespace Client {

void InvitePanel::Show() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_INVITATION_INVITED_LOAD);
  WWindow::Show();
}

void InvitePanel::OnOkBindingClick() {
  if (!m_input) return;
  const std::string code = m_input->text();
  if (code.empty()) {
    Toast::Show(kEmptyCodeToast);
    return;
  }
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_INVITATION_INVITED_OK_CLICK, code);
  REQInvite(code);
  ToBack();
}

void InvitePanel::REQInvite(const std::string& number) {
  // The handler holds the input and not the panel, which has been told to go back before the
  // answer is needed.
  engine::Ref<engine::InputField> input = m_input;
  catalogue::SendRequest(
      std::make_shared<AddInviteReq>(number),
      [input](AddInviteRsp& rsp) {
        GameData::lifeData().MylifeResData()->inviteState = 1;
        if (auto player = DataManager::Singleton().playerData()) {
          player->FromUserName = rsp.fromUserName;
          DataManager::Singleton().SaveData<PlayerSetting>(false);
        }
        // Posted after the state is written, because the invitation window rereads inviteState and
        // ignores the 1 sent here.
        AddMessage<int>("update_inviteFriend", 1);
        DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_INVITATION_INVITED_SUCCESS_CALLBACK,
                                input ? input->text() : std::string());
      },
      [] { DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_INVITATION_INVITED_FAIL_CALLBACK); });
}

}  // namespace Client
