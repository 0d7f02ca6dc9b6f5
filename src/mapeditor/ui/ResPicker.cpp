/*
 * Fills the palette's list from the shared data source and turns a click on a row into a new map
 * element. InitPanel sets up the source before its count is read; the list then asks
 * OnGetItemByIndex for its rows, and each cell keeps its kind for the click.
 */
#include "mapeditor/ui/ResPicker.h"

#include "mapeditor/MEDataMgr.h"
#include "mapeditor/ui/KindPicture.h"
#include "mapeditor/ui/PickerRows.h"

namespace Client::MapEditor::UI {

void RPListItem::SetItemData(Kind kind, int) {
  m_ItemData = kind;
  // The empty kind is already stored at this point, so a click on the cell creates nothing.
  if (!kind) return;
  // A kind without any picture keeps the picture the reused cell showed.
  if (!kind->headImage.empty() || !kind->resLink.empty())
    if (engine::Image* image = icon.get()) image->set_sprite(const_cast<engine::Sprite*>(KindPicture(*kind)));
  if (engine::Text* text = nameText.get()) text->set_text(kind->name);
  if (engine::Text* text = idText.get()) text->set_text(std::to_string(kind->id));
}

void RPListItem::Callback_OnBtnClicked() {
  if (m_ItemData) MEDataMgr::Singleton().CreateMapElement(m_ItemData, nullptr, nullptr);
}

void ResPicker::InitPanel() {
  RPDataSourceMgr* source = RPDataSourceMgr::Get();
  if (!source) return;
  source->Init();
  // Only a list not yet set up is given a count and callback. The callback captures this, so the
  // picker must live as long as the list may call it.
  if (engine::LoopListView* list = mLoopListView.get(); list && !list->ListViewInited())
    list->InitListView(source->TotalItemCount(),
                       [this](engine::LoopListView& l, int index) { return OnGetItemByIndex(l, index); });
}

void ResPicker::ChangeResType(int resType) {
  if (resType < 1 || resType > 10) return;
  RPDataSourceMgr* source = RPDataSourceMgr::Get();
  if (!source) return;
  // The source switches first, so that the count and the refilled cells come from the new
  // category.
  source->ChangeResType(resType);
  if (engine::LoopListView* list = mLoopListView.get()) ResetRows(*list, source->TotalItemCount());
}

engine::LoopListViewItem* ResPicker::OnGetItemByIndex(engine::LoopListView& list, int index) {
  RPDataSourceMgr* source = RPDataSourceMgr::Get();
  const Kind* kind = source ? source->GetItemDataByIndex(index) : nullptr;
  if (!kind || !*kind) return nullptr;
  engine::LoopListViewItem* item = list.NewListViewItem(kItemBlueprint);
  if (!item) return nullptr;
  if (!item->IsInitHandlerCalled()) item->set_IsInitHandlerCalled(true);
  if (auto* cell = item->sceneObject().GetComponent<RPListItem>()) cell->SetItemData(*kind, index);
  return item;
}

}  // namespace Client::MapEditor::UI
