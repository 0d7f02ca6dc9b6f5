/*
 * Shows one community section as a scrolling grid, chosen by the TypeData passed as the window's
 * parameter. Init sets up the grid once with a callback into OnGetItemByIndex; Show sets the title
 * and starts the matching request. The answer reaches ShowList, which swaps the stored list and
 * sets the grid's count, and the grid then draws its items from that list. The list and the count
 * must therefore change together.
 */
#include "works/community/DIYWorksCollectionWindowMore.h"

#include "config/data/GameData.h"
#include "net/messages/CommonNetRequest.h"
#include "ui/UITools.h"
#include "works/community/ControlLookup.h"
#include "works/community/TypeData.h"
#include "works/community/WCBannerPanel.h"
#include "works/community/WCNewProPanel.h"
#include "works/community/WCRankPanel.h"
#include "works/community/WCRecommendedPanel.h"
#include "works/community/WCWorksBaseItem.h"

namespace Client::Works {

void DIYWorksCollectionWindowMore::Init() {
  WWindow::Init();
  engine::Transform* root = cachedTransform();
  text_TitleText = FindUnder<engine::Text>(root, "parents/title");
  mLoopListView = FindUnder<engine::StaggeredGridView>(root, "parents/WCRecommendedPanel/RecommendedScollView");
  returnBtn = FindUnder<UIButtonExtension>(root, "parents/closeBtn");
  engine::Ref<DIYWorksCollectionWindowMore> self(this);
  // A grid that is already set up is left alone, so a repeated Init does not initialise it twice.
  if (engine::StaggeredGridView* grid = mLoopListView.get(); grid && !grid->ListViewInited()) {
    // Four columns of 252 with spacings 5 and 4.
    engine::GridViewLayoutParam layout;
    // The columns and the gaps between them take 4 * 252 + 3 * 5 = 1023 units across.
    layout.mColumnCount = 4;
    layout.mItemWidth = 252;
    layout.mColumnSpacing = 5;
    layout.mRowSpacing = 4;
    // The grid starts with a count of 4 while the stored list is still empty, so OnGetItemByIndex
    // answers null until ShowList brings real works.
    grid->InitListView(4, layout, [self](engine::StaggeredGridView& g, int index) -> engine::StaggeredGridViewItem* {
      return self ? self->OnGetItemByIndex(g, index) : nullptr;
    });
  }
  UITools::AddListenerAndVoice(returnBtn.get(), [self] {
    if (self) self->OnCloseClick();
  });
}

void DIYWorksCollectionWindowMore::Show() {
  WWindow::Show();
  // The cast must match TypeData exactly; with any other parameter the title and the list stay as
  // they were.
  const auto* type = std::any_cast<TypeData>(&param());
  if (!type) return;
  if (text_TitleText) text_TitleText->set_text(type->name + "更多");
  if (type->dIYWCTYPE == DIYWCTYPE::NewPro) ReqTopNewList();
  else if (type->dIYWCTYPE == DIYWCTYPE::Rank) ReqRankList();
}

// Asks for 50 works from row 0, a single request with no later pages.
void DIYWorksCollectionWindowMore::ReqTopNewList() {
  engine::Ref<DIYWorksCollectionWindowMore> self(this);
  CommonNetRequest::Singleton().ReqTopNewListData(50, 0, [self] {
    if (self) self->ShowList(GameData::DIYClassData().TopNewListData());
  });
}

void DIYWorksCollectionWindowMore::ReqRankList() {
  engine::Ref<DIYWorksCollectionWindowMore> self(this);
  CommonNetRequest::Singleton().ReqTopPraiseRankListData(50, 0, [self] {
    if (self) self->ShowList(GameData::DIYClassData().TopPraiseRankListData());
  });
}

// Needs an initialised grid; otherwise the answer is dropped and the stored list stays.
void DIYWorksCollectionWindowMore::ShowList(std::shared_ptr<RecordList<WorkInfoData>> list) {
  engine::StaggeredGridView* grid = mLoopListView.get();
  if (!grid || !grid->ListViewInited()) return;
  // The count goes to 0 while the old list is still in place, so no shown item refers to an index
  // of the list being replaced.
  grid->SetListItemCount(0, true);
  // A null answer becomes an empty list, which lets the next line read its size without a check
  // and clears the grid.
  m_RecommendedListData = list ? std::move(list) : std::make_shared<RecordList<WorkInfoData>>();
  grid->SetListItemCount(static_cast<int>(m_RecommendedListData->size()), true);
}

engine::StaggeredGridViewItem* DIYWorksCollectionWindowMore::OnGetItemByIndex(engine::StaggeredGridView& grid,
                                                                              int index) {
  // The grid's count and the list can differ, as they do right after Init, so the index is checked
  // here before it is used below.
  if (!m_RecommendedListData || index < 0 || index >= static_cast<int>(m_RecommendedListData->size())) return nullptr;
  engine::StaggeredGridViewItem* item = grid.NewListViewItem(kItemTemplate);
  if (!item) return nullptr;
  // If no card can be made the item is still returned, just without work data.
  if (auto* card = WObject::Create<WCWorksBaseItem>(&item->sceneObject()))
    card->SetItemData((*m_RecommendedListData)[index], index);
  return item;
}

void DIYWorksCollectionWindowMore::OnCloseClick() { ToBack(); }

bool DIYWorksCollectionWindowMore::OnEscPress() {
  ToBack();
  return false;
}

// This accessor and the three after it share one pattern: the panel is created at the first call
// that finds its object set, then kept. Until then they return null.
WCBannerPanel* DIYWorksCollectionWindowMore::wCBannerPanel() {
  if (!_wCBannerPanel && m_WCBannerPanel) _wCBannerPanel = WObject::Create<WCBannerPanel>(m_WCBannerPanel.get());
  return _wCBannerPanel.get();
}
WCRecommendedPanel* DIYWorksCollectionWindowMore::wCRecommendedPanel() {
  if (!_wCRecommendedPanel && m_WCRecommendedPanel)
    _wCRecommendedPanel = WObject::Create<WCRecommendedPanel>(m_WCRecommendedPanel.get());
  return _wCRecommendedPanel.get();
}
WCNewProPanel* DIYWorksCollectionWindowMore::wCNewProPanel() {
  if (!_wCNewProPanel && m_WCNewProPanel) _wCNewProPanel = WObject::Create<WCNewProPanel>(m_WCNewProPanel.get());
  return _wCNewProPanel.get();
}
WCRankPanel* DIYWorksCollectionWindowMore::wCRankPanel() {
  if (!_wCRankPanel && m_WCRankPanel) _wCRankPanel = WObject::Create<WCRankPanel>(m_WCRankPanel.get());
  return _wCRankPanel.get();
}

}  // namespace Client::Works
