/*
 * Shows the map's command variables as a list and lets the user add or delete them. Rows are
 * filled on demand from the shared VarDataSourceMgr, so the picker keeps no names of its own. A
 * successful delete posts ME_UPDATE_VAR, and the picker's handler for that message refreshes the
 * source and resets the rows. InitPanel must run first, since it sets up the list and subscribes
 * to the message.
 */
#include "mapeditor/ui/VarPicker.h"

#include "mapeditor/MEConfig.h"
#include "mapeditor/MEDataMgr.h"
#include "mapeditor/MEMsgKey.h"
#include "mapeditor/MEUIController.h"
#include "mapeditor/ui/DataSources.h"
#include "mapeditor/ui/PickerRows.h"

namespace Client::MapEditor::UI {

void VarListItem::SetItemData(const std::string& name, int) {
  if (engine::Text* text = var_name.get()) text->set_text(name);
}

void VarListItem::Callback_OnBtnDelClicked() {
  // The name is read back from the label, so the text on screen is the key that gets deleted.
  const std::string name = var_name.get() ? var_name->text() : std::string();
  if (MEDataMgr::Singleton().RemoveCmdVar(name)) AddMessage<std::string>(MEMsgKey::ME_UPDATE_VAR, name);
  else MEUIController::Singleton().ShowMsgBox(MEConfig::MSG_DEL_VAR_INVALID);
}

void VarPicker::InitPanel() {
  if (!m_bStart_) Init();
  // Reopening the panel skips this block, so the list is set up and the message subscribed once
  // per instance.
  if (!m_Inited) {
    m_Inited = true;
    VarDataSourceMgr* source = VarDataSourceMgr::Get();
    if (source) source->Init();
    if (engine::LoopListView* list = mLoopListView.get()) {
      list->InitListView(source ? source->TotalItemCount() : 0,
                         [this](engine::LoopListView& l, int index) { return OnGetItemByIndex(l, index); });
      list->RefreshAllShownItem();
    }
    Subcribe<std::string>(MEMsgKey::ME_UPDATE_VAR, MessageHandler<std::string>(this, &VarPicker::OnUpdateVar));
  }
  SetActive(true);
}

void VarPicker::OnUpdateVar(const std::string&, const std::string&) {
  VarDataSourceMgr* source = VarDataSourceMgr::Get();
  if (!source) return;
  // The source is refreshed first, because the row count below is taken from it.
  source->UpdateData();
  if (engine::LoopListView* list = mLoopListView.get()) ResetRows(*list, source->TotalItemCount());
}

void VarPicker::OnDestroyed() {
  if (m_Inited && cachedSceneObject()) Unsubscribe<std::string>(MEMsgKey::ME_UPDATE_VAR);
  BasePanel::OnDestroyed();
}

engine::LoopListViewItem* VarPicker::OnGetItemByIndex(engine::LoopListView& list, int index) {
  VarDataSourceMgr* source = VarDataSourceMgr::Get();
  const std::string* name = source ? source->GetItemDataByIndex(index) : nullptr;
  if (!name || name->empty()) return nullptr;
  engine::LoopListViewItem* item = list.NewListViewItem(kItemBlueprint);
  if (!item) return nullptr;
  auto* cell = item->sceneObject().GetComponent<VarListItem>();
  // The flag is kept on the list item, so its cell is initialised once, while the name is set on
  // each request.
  if (!item->IsInitHandlerCalled()) {
    item->set_IsInitHandlerCalled(true);
    if (cell) cell->InitPanel();
  }
  if (cell) cell->SetItemData(*name, index);
  return item;
}

void VarPicker::Callback_OnClickAddVar() { MEUIController::Singleton().ShowAddVarPanel(); }

}  // namespace Client::MapEditor::UI
