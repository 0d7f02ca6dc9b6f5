/*
 * Shows a ranked list of works taken from the window parameter. Init wires the list view and the
 * close button once, OnShow swaps in the parameter's list, and the list view then calls
 * OnGetItemByIndex for the rows it needs.
 */
#include "works/community/DIYRankPanel.h"

#include "ui/UITools.h"
#include "works/community/ControlLookup.h"
#include "works/community/WCWorksRankItem.h"

namespace Client::Works {

void DIYRankPanel::Init() {
  WWindow::Init();
  engine::Transform* root = cachedTransform();
  mLoopListView = FindUnder<engine::LoopListView>(root, "parents/Scroll View");
  uibuttonextension_closeBtn = FindUnder<UIButtonExtension>(root, "parents/closeBtn");
  // The callbacks hold this Ref and test it, so a call after the panel is gone does nothing.
  engine::Ref<DIYRankPanel> self(this);
  if (engine::LoopListView* list = mLoopListView.get(); list && !list->ListViewInited())
    list->InitListView(8, [self](engine::LoopListView& l, int index) -> engine::LoopListViewItem* {
      return self ? self->OnGetItemByIndex(l, index) : nullptr;
    });
  UITools::AddListenerAndVoice(uibuttonextension_closeBtn.get(), [self] {
    if (self) self->Hide();
  });
}

void DIYRankPanel::OnShow() {
  engine::LoopListView* list = mLoopListView.get();
  // The rows go first, because OnGetItemByIndex reads the list that is emptied below.
  if (list && list->ListViewInited()) list->SetListItemCount(0, true);
  WPanel::OnShow();
  if (m_rankListData) m_rankListData->clear();
  // The pointer form of any_cast gives null for another type instead of throwing.
  const auto* data = std::any_cast<WorkTypeData>(&param());
  if (!data) {
    m_WorkTypeData.reset();
    return;
  }
  m_WorkTypeData = *data;
  m_rankListData = data->WorkInfoDatas;
  if (list && list->ListViewInited()) list->SetListItemCount(static_cast<int>(Count()), true);
}

engine::LoopListViewItem* DIYRankPanel::OnGetItemByIndex(engine::LoopListView& list, int index) {
  // A null entry gets no row, just like an index outside the list.
  if (index < 0 || index >= static_cast<int>(Count()) || !(*m_rankListData)[static_cast<size_t>(index)]) return nullptr;
  engine::LoopListViewItem* item = list.NewListViewItem(kItemTemplate);
  if (!item) return nullptr;
  item->sceneObject().set_name("ItemBlueprint_" + std::to_string(index));
  auto* card = WObject::Create<WCWorksRankItem>(&item->sceneObject());
  item->set_IsInitHandlerCalled(true);
  if (card) card->SetItemData((*m_rankListData)[static_cast<size_t>(index)], index);
  return item;
}

}  // namespace Client::Works
