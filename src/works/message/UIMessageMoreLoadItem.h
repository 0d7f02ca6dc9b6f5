#pragma once
// The load-more tip row at the end of the message list.

#include "engine/base/Object.h"
#include "engine/ui/Text.h"
#include "ui/WObject.h"

namespace Client::Works {

class UIMessageMoreLoadItem : public WObject {
 public:
  // Finds "root", "root/Text", "root/arrow" and "root/waiticon".
  void Init() override;

  engine::Ref<engine::SceneObject> mRoot;
  engine::Ref<engine::Text> mText;
  engine::Ref<engine::SceneObject> mArrow;
  engine::Ref<engine::SceneObject> mWaitingIcon;
};

}  // namespace Client::Works
