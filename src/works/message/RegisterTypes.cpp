/*
 * Enters one message window and its three WObject types in the type registry under their "Client."
 * names.
 */
#include "works/message/RegisterTypes.h"

#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"
#include "works/message/UIGiveGoodItem.h"
#include "works/message/UIMessageMoreLoadItem.h"
#include "works/message/UIMessageNoticePanel.h"
#include "works/message/UIReviewItem.h"

namespace Client::Works {

void RegisterMessageTypes() {
  // Keyed by this function's address, so this group is counted apart from the community's, and a
  // second call returns before adding anything.
  if (!engine::TypeGroups::FirstRegistration(&RegisterMessageTypes)) return;  // once until the registry is cleared
  engine::TypeRegistry& r = engine::TypeRegistry::Get();
  r.Add<UIMessageNoticePanel, WWindow>("Client.UIMessageNoticePanel");
  r.Add<UIMessageMoreLoadItem, WObject>("Client.UIMessageMoreLoadItem");
  r.Add<UIGiveGoodItem, WObject>("Client.UIGiveGoodItem");
  r.Add<UIReviewItem, WObject>("Client.UIReviewItem");
}

}  // namespace Client::Works
