/*
 * Binds a recycling list to the stored works and opens the longer window from the more button.
 * Init hooks up the cell callback, SetData stores the list and empties the view, and Show gives
 * the view the real count, after which the view asks OnItemByIndex for its cells. New data
 * therefore stays off screen until the next Show.
 */
#include "works/community/WCNewProPanel.h"

#include "ui/UITools.h"
#include "works/community/ControlLookup.h"
#include "works/community/MoreWorks.h"
#include "works/community/WCWorksBaseItem.h"

namespace Client::Works {

void WCNewProPanel::Init() {
  WObject::Init();
  engine::Transform* root = cachedTransform();
  m_LoopListView = FindUnder<engine::LoopListView>(root, "NewProScollView");
  ButtonEx = FindUnder<UIButtonExtension>(root, "ButtonEx");
  engine::Ref<WCNewProPanel> self(this);
  // The starting count of 4 needs no data behind it: OnItemByIndex answers null until SetData has
  // stored a list.
  if (engine::LoopListView* list = m_LoopListView.get(); list && !list->ListViewInited())
    list->InitListView(4, [self](engine::LoopListView& l, int index) -> engine::LoopListViewItem* {
      return self ? self->OnItemByIndex(l, index) : nullptr;
    });
  UITools::AddListenerAndVoice(ButtonEx.get(), [self] {
    if (self) self->OnMoreClick();
  });
}

void WCNewProPanel::SetData(std::shared_ptr<RecordList<WorkInfoData>> list) {
  m_ListData = std::move(list);
  if (m_ListData && m_LoopListView && m_LoopListView->ListViewInited()) m_LoopListView->SetListItemCount(0, true);
}

void WCNewProPanel::Show() {
  WObject::Show();
  if (m_ListData && m_LoopListView && m_LoopListView->ListViewInited())
    m_LoopListView->SetListItemCount(static_cast<int>(m_ListData->size()), true);
}

engine::LoopListViewItem* WCNewProPanel::OnItemByIndex(engine::LoopListView& list, int index) {
  // Entries can be null as well, so the slot is tested before a cell is taken from the view.
  if (!m_ListData || index < 0 || index >= static_cast<int>(m_ListData->size()) || !(*m_ListData)[index])
    return nullptr;
  engine::LoopListViewItem* item = list.NewListViewItem(kItemTemplate);
  if (!item) return nullptr;
  auto* card = WObject::Create<WCWorksBaseItem>(&item->sceneObject());
  item->set_IsInitHandlerCalled(true);
  // The card gets the stored entry itself, so a praise given on it changes the count in this list
  // too.
  if (card) card->SetItemData((*m_ListData)[index], index);
  return item;
}

void WCNewProPanel::OnMoreClick() { OpenMoreWorks(WorkType::LATEST, kDIYWorksPanel); }

}  // namespace Client::Works
