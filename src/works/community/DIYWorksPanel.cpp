/*
 * Shows a list of works as cards in a recycling grid. OnShow copies the parameter's list into
 * m_workInfoDatas, UpdataUI tells the grid how many there are, and the grid then calls
 * OnGetItemByIndex for the cards it needs. Init has to set up the grid first, since the count is
 * only set on an initialised one.
 */
#include "works/community/DIYWorksPanel.h"

#include "config/TextConfig.h"
#include "ui/UITools.h"
#include "works/community/ControlLookup.h"
#include "works/community/WCWorksBaseItem.h"

namespace Client::Works {

void DIYWorksPanel::Init() {
  WWindow::Init();
  engine::Transform* root = cachedTransform();
  mLoopListView = FindUnder<engine::StaggeredGridView>(root, "parents/Scroll View");
  closeBtn = FindUnder<UIButtonExtension>(root, "parents/closeBtn");
  title = FindUnder<engine::Text>(root, "parents/title");
  engine::Ref<DIYWorksPanel> self(this);
  // The grid is initialised once; a repeated Init on the same grid skips this.
  if (engine::StaggeredGridView* grid = mLoopListView.get(); grid && !grid->ListViewInited()) {
    // Two columns of 350 with spacings 30 and 10.
    engine::GridViewLayoutParam layout;
    layout.mColumnCount = 2;
    layout.mItemWidth = 350;
    layout.mColumnSpacing = 30;
    layout.mRowSpacing = 10;
    // The grid starts with a count of 10 before there is any data. OnGetItemByIndex answers null
    // for indexes beyond the list, so no cards are made for them.
    grid->InitListView(10, layout, [self](engine::StaggeredGridView& g, int index) -> engine::StaggeredGridViewItem* {
      return self ? self->OnGetItemByIndex(g, index) : nullptr;
    });
  }
  UITools::AddListenerAndVoice(closeBtn.get(), [self] {
    if (self) self->Hide();
  });
}

void DIYWorksPanel::OnShow() {
  engine::StaggeredGridView* grid = mLoopListView.get();
  // Emptied before the parameter is examined, so cards of an earlier opening are gone even when
  // the parameter turns out to be of another type.
  if (grid && grid->ListViewInited()) grid->SetListItemCount(0, true);
  WPanel::OnShow();
  const auto* data = std::any_cast<WorkTypeData>(&param());
  if (!data) {
    m_WorkTypeData.reset();
    return;
  }
  m_WorkTypeData = *data;
  // Cleared first so that a parameter with a null list shows nothing instead of the previous
  // works.
  m_workInfoDatas.clear();
  if (data->WorkInfoDatas) m_workInfoDatas = *data->WorkInfoDatas;
  UpdataUI();
  if (title)
    title->set_text(TextConfig::GetString(data->workType == WorkType::LATEST ? TEXT_TYPE::TEXT_CONFIG_DIYNEWTITLE
                                                                              : TEXT_TYPE::TEXT_CONFIG_DIYWORKSTITLE));
}

void DIYWorksPanel::UpdataUI() {
  engine::StaggeredGridView* grid = mLoopListView.get();
  if (!grid || !grid->ListViewInited()) return;
  grid->SetListItemCount(static_cast<int>(m_workInfoDatas.size()), true);
  grid->RefreshAllShownItem();
}

engine::StaggeredGridViewItem* DIYWorksPanel::OnGetItemByIndex(engine::StaggeredGridView& grid, int index) {
  // Tested before an item is requested from the grid, so none is taken for an index outside the
  // list or a null entry.
  if (index < 0 || index >= static_cast<int>(m_workInfoDatas.size()) || !m_workInfoDatas[index]) return nullptr;
  engine::StaggeredGridViewItem* item = grid.NewListViewItem(kItemTemplate);
  if (!item) return nullptr;
  item->sceneObject().set_name("ItemBlueprint_" + std::to_string(index));
  auto* card = WObject::Create<WCWorksBaseItem>(&item->sceneObject());
  item->set_IsInitHandlerCalled(true);
  if (card) card->SetItemData(m_workInfoDatas[index], index);
  return item;
}

}  // namespace Client::Works
