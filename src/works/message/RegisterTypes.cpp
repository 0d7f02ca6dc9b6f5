/*
 * Enters the message window and its three row types in the engine's type registry, each with its
 * base class, WWindow for the window and WObject for the rows, and a name string.
 */
#include "works/message/RegisterTypes.h"

#include "engine/base/TypeRegistry.h"
#include "works/message/UIGiveGoodItem.h"
#include "works/message/UIMessageMoreLoadItem.h"
#include "works/message/UIMessageNoticePanel.h"
#include "works/message/UIReviewItem.h"

namespace Client::Works {

void RegisterMessageTypes() {
  engine::TypeRegistry& r = engine::TypeRegistry::Get();
  r.Add<UIMessageNoticePanel, WWindow>("Client.UIMessageNoticePanel");
  r.Add<UIMessageMoreLoadItem, WObject>("Client.UIMessageMoreLoadItem");
  r.Add<UIGiveGoodItem, WObject>("Client.UIGiveGoodItem");
  r.Add<UIReviewItem, WObject>("Client.UIReviewItem");
}

}  // namespace Client::Works
