/*
 * Finds the parts of the tip row after the base Init; UIMessageNoticePanel later shows and hides
 * them to match its loading state.
 */
#include "works/message/UIMessageMoreLoadItem.h"

#include "works/community/ControlLookup.h"

namespace Client::Works {

void UIMessageMoreLoadItem::Init() {
  WObject::Init();
  engine::Transform* root = cachedTransform();
  mRoot = FindObjectUnder(root, "root");
  mText = FindUnder<engine::Text>(root, "root/Text");
  mArrow = FindObjectUnder(root, "root/arrow");
  mWaitingIcon = FindObjectUnder(root, "root/waiticon");
}

}  // namespace Client::Works
