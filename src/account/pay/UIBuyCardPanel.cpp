/*
 * Shows the card packs of the current life data as list rows. Init and Show each take a fresh copy
 * of the pack list; the list view then asks OnGetItemByIndex for each row it needs, and that
 * method binds a ProductItem to the pack at the same index.
 */
#include "account/pay/UIBuyCardPanel.h"

#include "account/pay/ProductItem.h"
#include "config/GameConfig.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "platform/Platform.h"

namespace Client {

namespace {
RecordList<UserBuyData> CurrentPacks() {
  std::shared_ptr<LifeRsp> life = GameData::lifeData().MylifeResData();
  return life ? Items(life->buy) : RecordList<UserBuyData>();
}
}  // namespace

void UIBuyCardPanel::Init() {
  WWindow::Init();
  m_atalist = CurrentPacks();
  if (engine::LoopListView* list = m_loopListView.get(); list && !list->ListViewInited()) {
    // The row callback tests this reference on each call and gives no row once the window is gone.
    engine::Ref<UIBuyCardPanel> self(this);
    list->InitListView(static_cast<int>(m_atalist.size()),
                       [self](engine::LoopListView& l, int index) -> engine::LoopListViewItem* {
                         return self ? self->OnGetItemByIndex(l, index) : nullptr;
                       });
  }
}

void UIBuyCardPanel::Show() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_RECHARGE_LOAD);
  // Replaced before InitUI runs, so the item count and the row contents come from the same list.
  m_atalist = CurrentPacks();
  WWindow::Show();
  InitUI();
}

void UIBuyCardPanel::InitUI() {
  engine::LoopListView* list = m_loopListView.get();
  if (!list || !list->ListViewInited()) return;
  // The packs of this opening may not be as many as those of the last.
  if (list->ItemTotalCount() != static_cast<int>(m_atalist.size()))
    list->SetListItemCount(static_cast<int>(m_atalist.size()), false);
  list->RefreshAllShownItem();
}

engine::LoopListViewItem* UIBuyCardPanel::OnGetItemByIndex(engine::LoopListView& list, int index) {
  // The range test must come before the element is read; a null pack gives no row either.
  if (index < 0 || index >= static_cast<int>(m_atalist.size()) || !m_atalist[index]) return nullptr;
  engine::LoopListViewItem* item = list.NewListViewItem(kRow);
  if (!item) return nullptr;
  ProductItem* row = item->sceneObject().GetComponent<ProductItem>();
  // The component is added only when the item lacks one, and SetData then overwrites whatever pack
  // it showed before.
  if (!row) row = &item->sceneObject().AddComponent<ProductItem>();
  row->SetData(m_atalist[index]);
  return item;
}

void UIBuyCardPanel::OnCallIphoneClick() { Platform::TelPhoneNumber(GameConfig::Singleton().ServicePhoneNumber()); }

}  // namespace Client
