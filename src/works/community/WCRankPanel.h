#pragma once
// A section panel of the five most praised works made from "WCRankItem"
// under "RankItemRoot"; its more button fetches the whole praise list and
// opens it in DIYRankPanel.

#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/ui/Text.h"
#include "net/messages/WorksMessages.h"
#include "ui/UIButtonExtension.h"
#include "ui/WObject.h"

namespace Client::Works {

class WCWorksRankItem;

class WCRankPanel : public WObject {
 public:
  static constexpr const char* kCardTemplate = "Kelmarks/UI/Main/Item/WCRankItem";
  static constexpr int kCardCount = 5;

  void Init() override;
  void InitGrid();
  void SetData(std::shared_ptr<RecordList<WorkInfoData>> list);
  void OnMoreClick();

  const std::vector<engine::Ref<WCWorksRankItem>>& cards() const { return rankItemsList; }

 private:
  engine::Ref<UIButtonExtension> uibuttonextension_ButtonEx;
  engine::Ref<engine::Text> text_RankTitleText;
  engine::Ref<engine::Transform> image_RankItemRoot;
  std::shared_ptr<RecordList<WorkInfoData>> m_DataList;
  std::vector<engine::Ref<WCWorksRankItem>> rankItemsList;
};

}  // namespace Client::Works
