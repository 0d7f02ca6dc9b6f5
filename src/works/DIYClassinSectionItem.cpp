/*
 * Lays the works of one lesson section out as cells of a grid nested in the row. SetItemData keeps
 * the section and sets the cell count, and the grid then calls back into OnGetItemByIndex, which
 * reads the kept section, so the data must be stored before the grid is touched. The grid is
 * initialised once, by the first section that has works; later sections change only its count.
 */
#include "works/DIYClassinSectionItem.h"

#include "works/DIYClassinItem.h"
#include "works/community/ControlLookup.h"

namespace Client::Works {

void DIYClassinSectionItem::Init() {
  WObject::Init();
  grid_ = FindUnder<engine::StaggeredGridView>(cachedTransform(), "grid");
}

void DIYClassinSectionItem::SetItemData(std::shared_ptr<SectionListListData> data) {
  m_listData = std::move(data);
  engine::StaggeredGridView* grid = grid_.get();
  if (!grid) return;
  const int count = m_listData && m_listData->workList ? static_cast<int>(m_listData->workList->size()) : 0;
  if (grid->ListViewInited()) {
    // From no cell, so that every cell of the new section is asked again.
    grid->SetListItemCount(0, true);
    grid->SetListItemCount(count, true);
    return;
  }
  // An empty first section leaves the grid uninitialised, so the next section with works still
  // reaches InitListView.
  if (count == 0) return;
  engine::GridViewLayoutParam layout;
  layout.mColumnCount = kColumns;
  layout.mItemWidth = kCellWidth;
  layout.mColumnSpacing = kSpacing;
  layout.mRowSpacing = kSpacing;
  engine::Ref<DIYClassinSectionItem> self(this);
  grid->InitListView(count, layout, [self](engine::StaggeredGridView& g, int index) -> engine::StaggeredGridViewItem* {
    return self ? self->OnGetItemByIndex(g, index) : nullptr;
  });
}

engine::StaggeredGridViewItem* DIYClassinSectionItem::OnGetItemByIndex(engine::StaggeredGridView& grid, int index) {
  if (!m_listData || !m_listData->workList || index < 0 ||
      index >= static_cast<int>(m_listData->workList->size()))
    return nullptr;
  const std::shared_ptr<WorkListData>& work = (*m_listData->workList)[static_cast<size_t>(index)];
  if (!work) return nullptr;
  engine::StaggeredGridViewItem* item = grid.NewListViewItem("ItemBlueprint0");
  if (!item) return nullptr;
  auto* cell = WObject::Create<DIYClassinItem>(&item->sceneObject());
  item->set_IsInitHandlerCalled(true);
  if (cell) cell->SetItemData(work, index);
  return item;
}

}  // namespace Client::Works
