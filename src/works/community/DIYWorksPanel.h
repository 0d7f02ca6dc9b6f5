#pragma once
// The full list of popular or newest works in a two-column grid, titled by
// the text of TEXT_CONFIG_DIYNEWTITLE for the newest and
// TEXT_CONFIG_DIYWORKSTITLE for any other kind. It shows its own copy of the
// parameter's list; another parameter shows an empty grid.

#include <memory>
#include <optional>

#include "engine/base/Object.h"
#include "engine/ui/StaggeredGridView.h"
#include "engine/ui/Text.h"
#include "ui/UIButtonExtension.h"
#include "ui/WWindow.h"
#include "works/community/WorkTypeData.h"

namespace Client::Works {

class DIYWorksPanel : public WWindow {
 public:
  static constexpr const char* kItemTemplate = "ItemBlueprint0";

  void Init() override;
  void OnShow() override;
  engine::StaggeredGridViewItem* OnGetItemByIndex(engine::StaggeredGridView& grid, int index);
  void UpdataUI();

  engine::StaggeredGridView* grid() const { return mLoopListView.get(); }
  const RecordList<WorkInfoData>& works() const { return m_workInfoDatas; }

 private:
  engine::Ref<engine::StaggeredGridView> mLoopListView;
  engine::Ref<UIButtonExtension> closeBtn;
  engine::Ref<engine::Text> title;
  RecordList<WorkInfoData> m_workInfoDatas;
  std::optional<WorkTypeData> m_WorkTypeData;
};

}  // namespace Client::Works
