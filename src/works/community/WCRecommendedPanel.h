#pragma once
// A section panel of six popular works made from "WCRecommendedItem" under
// "WCRecommendedRoot"; its more button fetches the whole popular list and
// opens it in DIYWorksPanel. The exchange button does nothing.

#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/ui/Text.h"
#include "net/messages/WorksMessages.h"
#include "ui/UIButtonExtension.h"
#include "ui/WObject.h"

namespace Client::Works {

class WCWorksBaseItem;

class WCRecommendedPanel : public WObject {
 public:
  static constexpr const char* kCardTemplate = "Kelmarks/UI/Main/Item/WCRecommendedItem";
  static constexpr int kCardCount = 6;

  void Init() override;
  void InitGrid();
  // Card i shows entry i, for i below both counts; the other cards keep what they showed.
  void SetData(std::shared_ptr<RecordList<WorkInfoData>> list);
  void OnMoreClick();
  void OnExchangeClick() {}

  const std::vector<engine::Ref<WCWorksBaseItem>>& cards() const { return recommendedItemsList; }

 private:
  engine::Ref<UIButtonExtension> uibuttonextension_ButtonEx;
  engine::Ref<engine::Text> text_recommenTitleText;
  engine::Ref<UIButtonExtension> uibuttonextension_exchangButtonEx;
  engine::Ref<engine::Transform> ItemtTranPrarent;
  std::shared_ptr<RecordList<WorkInfoData>> m_DataList;
  std::vector<engine::Ref<WCWorksBaseItem>> recommendedItemsList;
};

}  // namespace Client::Works
