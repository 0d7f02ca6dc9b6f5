#pragma once
// A praise row of the message box: who praised which work, and when.

#include <memory>

#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/messages/WorksMessages.h"
#include "ui/WObject.h"

namespace Client::Works {

class UIGiveGoodItem : public WObject {
 public:
  // Finds "WordkImage", "headImg", "nameText" and "timeTxet"; once per row object.
  void InitUI();
  // The head and work pictures, the praise time as local "yyyy/MM/dd HH:mm:ss", the child's name.
  void SetConten(const std::shared_ptr<PraiseListData>& data, int index);

  const std::shared_ptr<PraiseListData>& data() const { return mData; }
  // The row's padding as its template has it (the last row has none).
  float rowPadding = 0;

 private:
  engine::Ref<engine::Image> mWordkImage;
  engine::Ref<engine::Image> mHeadImg;
  engine::Ref<engine::Text> mNameText;
  engine::Ref<engine::Text> mTimeTxet;
  std::shared_ptr<PraiseListData> mData;
};

}  // namespace Client::Works
