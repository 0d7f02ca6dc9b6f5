#pragma once
// A section panel of the newest works in a recycling list ("NewProScollView",
// cells "ltemBlueprint0"); its more button fetches the whole newest list and
// opens it in DIYWorksPanel. The owner calls SetData, then Show.

#include <memory>

#include "engine/base/Object.h"
#include "engine/ui/LoopListView.h"
#include "net/messages/WorksMessages.h"
#include "ui/UIButtonExtension.h"
#include "ui/WObject.h"

namespace Client::Works {

class WCNewProPanel : public WObject {
 public:
  static constexpr const char* kItemTemplate = "ltemBlueprint0";

  void Init() override;
  void SetData(std::shared_ptr<RecordList<WorkInfoData>> list);
  using WObject::Show;
  void Show() override;
  engine::LoopListViewItem* OnItemByIndex(engine::LoopListView& list, int index);
  void OnMoreClick();

  engine::LoopListView* listView() const { return m_LoopListView.get(); }

 private:
  engine::Ref<engine::LoopListView> m_LoopListView;
  engine::Ref<UIButtonExtension> ButtonEx;
  std::shared_ptr<RecordList<WorkInfoData>> m_ListData;
};

}  // namespace Client::Works
