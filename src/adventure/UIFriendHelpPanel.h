#pragma once
// The player's invited friends, to pick one whose help opens a star-gated
// level. The window shows only once the invitation log has come; the unlock
// asks the server with the chosen friend's invite id.

#include <memory>
#include <string>
#include <vector>

#include "config/data/ServerRecords.h"
#include "engine/base/Object.h"
#include "engine/ui/Text.h"
#include "ui/WWindow.h"

namespace Client {

class FriendHelpItem;

class UIFriendHelpPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UIFriendHelpPanel";
  static constexpr const char* kNoFriendsText = "分享给好友填写邀请码，邀请成功后可帮你开启关卡哦~";
  static constexpr const char* kNoChoiceToast = "请选择帮助解锁的好友！";

  using WWindow::Show;
  // Asks for the invitation log when the parameter is a level record; the window shows on its answer.
  void Show() override;
  void Hide() override;
  void REQInviteLog();
  void InitUI();
  FriendHelpItem* AddItem(const std::shared_ptr<InviteLogListData>& data);
  std::string GetCurrentSelete() const;
  void OnUnLevelClick();
  void OnInviteFriendClick();

  const std::vector<engine::Ref<FriendHelpItem>>& items() const { return m_FriendHelpItemLsit; }
  const std::string& currentSelect() const { return currenSelect; }

  engine::Ref<engine::Text> friendCountText;
  engine::Ref<engine::SceneObject> cachaItem;
  engine::Ref<engine::Transform> parent;

 private:
  RecordList<InviteLogListData> m_inviteListData;
  std::vector<engine::Ref<FriendHelpItem>> m_FriendHelpItemLsit;
  std::shared_ptr<MapListData> mapListData;
  std::string currenSelect;
};

}  // namespace Client
