#pragma once
// A row of the created works list: four cards, each shown exactly when its
// work is given (works fill a row from the left).

#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "net/messages/WorksMessages.h"
#include "ui/WObject.h"

namespace Client::Works {

class DIYCreateWorksPanel;
class DIYCreateWorksManageItem;

class DIYCreateWorksManageAllItem : public WObject {
 public:
  static constexpr int kCards = 4;

  // Finds the cards "ItemBlueprint0".."ItemBlueprint3" and initialises them.
  void Init() override;
  void SetContent(DIYCreateWorksPanel* parent, std::shared_ptr<CreateWorkListData> firstWork,
                  std::shared_ptr<CreateWorkListData> secondWork, std::shared_ptr<CreateWorkListData> thirdWork,
                  std::shared_ptr<CreateWorkListData> thudWork);

  DIYCreateWorksManageItem* card(int i) const;

 private:
  std::vector<engine::Ref<DIYCreateWorksManageItem>> mItemList;
};

}  // namespace Client::Works
