#pragma once
// The full list of the most praised works, ranked with medals. It keeps its
// own copy of the parameter's list, so the caller's list is never emptied;
// another parameter shows an empty list.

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
  const RecordList<WorkInfoData>& works() const { return m_rankListData; }

 private:
  engine::Ref<engine::LoopListView> mLoopListView;
  engine::Ref<UIButtonExtension> uibuttonextension_closeBtn;
  RecordList<WorkInfoData> m_rankListData;
  std::optional<WorkTypeData> m_WorkTypeData;
};

}  // namespace Client::Works
