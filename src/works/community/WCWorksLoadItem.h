#pragma once
// The references of a load-more row in a list template; nothing reads them.

#include "engine/base/Object.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/Text.h"

namespace Client::Works {

class WCWorksLoadItem : public engine::SceneBehaviour {
 public:
  engine::Ref<engine::SceneObject> mRoot;
  engine::Ref<engine::Text> mText;
  engine::Ref<engine::SceneObject> mArrow;
  engine::Ref<engine::SceneObject> mWaitingIcon;
};

}  // namespace Client::Works
