#pragma once
// One prize of a reward list: the prize kind's picture and "x" with its count.
// The reward window and the system prize window both make their rows of it.

#include <memory>

#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/messages/AdventureMessages.h"
#include "ui/WObject.h"

namespace Client {

class UserPrizeItem : public WObject {
 public:
  void InitUI() {}
  // Keeps the prize; with one, the icon is the system picture of its kind
  // (isSystem) or the lit reward picture, at its native size, and the count
  // reads "x" + count.
  void SetItemData(std::shared_ptr<PrizedetailData> userPrizeData, bool isSystem);
  const std::shared_ptr<PrizedetailData>& prize() const { return m_userPrizeData; }

  engine::Ref<engine::Image> images;
  engine::Ref<engine::Text> count;

 private:
  std::shared_ptr<PrizedetailData> m_userPrizeData;
};

}  // namespace Client
