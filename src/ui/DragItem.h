#pragma once
// The tip cell at the end of a recycling list that loads more rows when the
// list is pulled beyond its end. The lists switch its parts between three
// looks: hidden (root hidden, cell height 0), pull (root and arrow shown,
// waiting icon hidden) and loading (root and waiting icon shown, arrow hidden).

#include "engine/base/Object.h"
#include "engine/ui/Text.h"
#include "ui/WObject.h"

namespace Client {

class DragItem : public WObject {
 public:
  // Finds the four parts below the cell (without the base initialisation).
  void Init() override;

  engine::Ref<engine::SceneObject> mRoot;
  engine::Ref<engine::Text> mText;
  engine::Ref<engine::SceneObject> mArrow;
  engine::Ref<engine::SceneObject> mWaitingIcon;
};

}  // namespace Client
