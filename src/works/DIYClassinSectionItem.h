#pragma once
// A row of one lesson section: the section's homework works in a grid of
// its own, three columns of cells 276 wide, 10 apart both ways. The class
// homework tab lays every section out in one grid and does not use it.

#include <memory>

#include "engine/ui/StaggeredGridView.h"
#include "net/messages/WorksMessages.h"
#include "ui/WObject.h"

namespace Client::Works {

class DIYClassinSectionItem : public WObject {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/DIYClass/DIYClassinSectionItem";
  static constexpr int kColumns = 3;
  static constexpr float kCellWidth = 276;
  static constexpr float kSpacing = 10;

  void Init() override;
  // Keeps the section and lays its works out; a section without works
  // empties the grid, so a reused row shows nothing of its last section.
  virtual void SetItemData(std::shared_ptr<SectionListListData> data);

  engine::StaggeredGridView* grid() const { return grid_.get(); }
  const std::shared_ptr<SectionListListData>& data() const { return m_listData; }

 private:
  engine::StaggeredGridViewItem* OnGetItemByIndex(engine::StaggeredGridView& grid, int index);

  engine::Ref<engine::StaggeredGridView> grid_;
  std::shared_ptr<SectionListListData> m_listData;
};

}  // namespace Client::Works
