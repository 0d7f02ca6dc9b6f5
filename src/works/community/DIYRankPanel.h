#pragma once
// The full list of the most praised works, ranked with medals. It shows the
// parameter's list itself and empties the list it showed before at each
// opening (the previous parameter's list); another parameter shows an empty
// list.

#include <optional>

#include "engine/base/Object.h"
#include "engine/ui/LoopListView.h"
#include "ui/UIButtonExtension.h"
#include "ui/WWindow.h"
#include "works/community/WorkTypeData.h"

namespace Client::Works {

class DIYRankPanel : public WWindow {
 public:
  static constexpr const char* kItemTemplate = "ItemBlueprint0";

  void Init() override;
  void OnShow() override;
  engine::LoopListViewItem* OnGetItemByIndex(engine::LoopListView& list, int index);

  engine::LoopListView* listView() const { return mLoopListView.get(); }
  // The list shown: the parameter's own, or none.
  const std::shared_ptr<RecordList<WorkInfoData>>& works() const { return m_rankListData; }
  size_t Count() const { return m_rankListData ? m_rankListData->size() : 0; }

 private:
  engine::Ref<engine::LoopListView> mLoopListView;
  engine::Ref<UIButtonExtension> uibuttonextension_closeBtn;
  std::shared_ptr<RecordList<WorkInfoData>> m_rankListData;
  std::optional<WorkTypeData> m_WorkTypeData;
};

}  // namespace Client::Works
