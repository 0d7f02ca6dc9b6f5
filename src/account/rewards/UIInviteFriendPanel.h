#pragma once
// The invitation window: the child's own binding state (a code to enter, a
// binding reward to take, or the inviter's name) and the friends who bound
// the child's code, one row each with its invitation reward. It shows only
// once the invite log has come; each opening asks for the log again.

#include <memory>
#include <string>

#include "config/data/ServerRecords.h"
#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Text.h"
#include "ui/WWindow.h"

namespace Client {

class UIInviteFriendPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UIInviteFriendPanel";
  static constexpr const char* kInvitePanel = "Kelmarks/UI/Main/InvitePanel";
  static constexpr const char* kRow = "InviteFriendItem";
  static constexpr int kInitialRows = 3;

  void Init() override;
  using WWindow::Show;
  // Asks for the invite log; the window shows on its successful answer.
  void Show() override;
  void OnDestroyed() override;
  void REQInviteLog();
  void InitUI();
  void BindingUpdate();
  engine::LoopListViewItem* OnGetItemByIndex(engine::LoopListView& list, int index);

  void OnGetRewardClick();
  void OnBindInviteClick();
  void OnInviteFriendClick();

  const RecordList<InviteLogListData>& inviteList() const { return m_inviteListData; }

  engine::Ref<engine::SceneObject> introduceGo;
  engine::Ref<engine::LoopListView> mLoopListView;
  engine::Ref<engine::Text> bindText;
  engine::Ref<engine::Text> invitaText;
  engine::Ref<engine::Text> bindText2;
  engine::Ref<engine::Text> invitePersonText;
  engine::Ref<engine::Image> rewardTipsImg;
  engine::Ref<engine::SceneObject> inviteBtn;
  engine::Ref<engine::SceneObject> rewardBtn;
  engine::Ref<engine::Text> haveRewardText;
  engine::Ref<engine::SceneObject> NohaveNameText;

 private:
  void OnInviteFriend(const std::string& key, const int& state);

  RecordList<InviteLogListData> m_inviteListData;
  bool m_subscribed = false;
};

}  // namespace Client
