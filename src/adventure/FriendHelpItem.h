#pragma once
// One invited friend in the friend-help list: head picture, name, a mark when
// the friend has helped already, and the switch that chooses the friend. Its
// claim button asks for the friend's invite prize.

#include <memory>

#include "config/data/ServerRecords.h"
#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/WObject.h"

namespace Client {

class FriendHelpItem : public WObject {
 public:
  static constexpr const char* kDefaultHead = "ui_head_icon";

  void SetItemData(const std::shared_ptr<InviteLogListData>& data);
  void OnChanged(bool value) { IsSelete = value; }
  const std::shared_ptr<InviteLogListData>& GetFriendData() const { return m_myData; }
  // The claim: Fromusestate becomes 1 once the prize answer says so; a tap
  // while the claim is on its way sends nothing; after a failed claim the
  // next tap claims again.
  void OnGetInviteClick();
  void UpdateItemUI() {}
  bool claimPending() const { return m_ClaimPending; }

  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> desText;
  engine::Ref<engine::Image> rawImage;
  engine::Ref<engine::Toggle> toggle;
  int m_index = 0;
  bool IsSelete = false;

 private:
  std::shared_ptr<InviteLogListData> m_myData;
  bool m_ClaimPending = false;
};

}  // namespace Client
