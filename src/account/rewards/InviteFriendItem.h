#pragma once
// One invited friend of the invitation window: name, head picture, the lives
// of the invitation reward and its claim button, shown while the reward has
// not been taken for this friend.

#include <memory>

#include "config/data/ServerRecords.h"
#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/WObject.h"

namespace Client {

class InviteFriendItem : public WObject {
 public:
  static constexpr const char* kDefaultHead = "ui_head_icon";

  void InitUI() {}
  void SetItemData(std::shared_ptr<InviteLogListData> data);
  void UpdateItemUI();
  // Claims the friend's reward: Fromusestate becomes 1 on the successful
  // answer; while the claim is on its way the button sends nothing; after a
  // failed claim the next tap claims again.
  void OnGetInviteClick();

  bool claimPending() const { return m_claimPending; }
  const std::shared_ptr<InviteLogListData>& data() const { return m_myData; }

  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> desText;
  engine::Ref<engine::Image> rawImage;
  engine::Ref<engine::Text> numText;
  engine::Ref<engine::SceneObject> getBtn;
  int m_index = 0;

 private:
  std::shared_ptr<InviteLogListData> m_myData;
  bool m_claimPending = false;
};

}  // namespace Client
