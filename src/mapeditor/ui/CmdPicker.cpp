/*
 * Lets the user choose which coding commands the map offers, one command type at a time. Type
 * buttons switch the data source and the list's rows, except for the variables type, which swaps
 * the list for the VarPicker. Ticks go to MEDataMgr at once, so OK has nothing to collect: it
 * calls InitComdingUI and hides the panel. The item count kept here must be renewed after each
 * change of source, before the rows are reset.
 */
#include "mapeditor/ui/CmdPicker.h"

#include "config/CmdTypeConfig.h"
#include "config/TextConfig.h"
#include "editor/UIExpression.h"
#include "engine/assets/Blueprint.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "mapeditor/MEDataMgr.h"
#include "mapeditor/ui/PickerRows.h"
#include "mapeditor/ui/VarPicker.h"
#include "resource/RBlueprint.h"

namespace Client::MapEditor::UI {

namespace {
// The command type whose button brings up the VarPicker in place of the list.
constexpr int kVariablesType = 3;
}

void CmdSubItem::Paint(bool ticked) {
  if (colors.size() < 2) return;
  if (auto* image = sceneObject().GetComponent<engine::Image>()) image->set_color(colors[ticked ? 1 : 0]);
}

void CmdSubItem::SetItemData(const CmdData* row, int) {
  if (!row) return;
  // Type and id together identify a command in the map's data, so both are kept for the toggle
  // handler.
  m_Type = row->type;
  m_Id = row->id;
  const bool ticked = MEDataMgr::Singleton().IsContainCmdInitParm(m_Type, m_Id);
  // Filling the cell applies what the map holds; the tick handler would only
  // write the same state back.
  if (engine::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(ticked);
  Paint(ticked);
  if (engine::Transform* old = transform().Find("cmd")) engine::DestroyImmediate(old->sceneObject());
  // The cell may hold the view of an earlier command. Its children are destroyed immediately
  // because the loop waits for childCount to reach zero, which a deferred destroy would not bring
  // about.
  engine::Transform* container = transform().Find("container");
  if (!container) return;
  while (container->childCount() > 0) engine::DestroyImmediate(container->GetChild(0)->sceneObject());
  if (row->viewPath.empty()) return;
  // The block's view, made ready as the coding palette makes its blocks.
  if (engine::SceneObject* view = RBlueprint::Instantiate(row->viewPath, container))
    for (UIExpression* expression : view->GetComponentsInChildren<UIExpression>(true)) expression->Initialize();
}

void CmdSubItem::Callback_OnToggleValueChanged(bool value) {
  if (value) MEDataMgr::Singleton().AddCmdInitParam(m_Type, m_Id);
  else MEDataMgr::Singleton().RemoveCmdInitParam(m_Type, m_Id);
  Paint(value);
}

void CmdPicker::InitPanel() {
  // Init must have run before the panel is used, so this check comes ahead of the one for repeated
  // calls.
  if (!m_bStart_) Init();
  if (m_Inited) return;
  m_Inited = true;
  // Buttons are appended to the panel without removing earlier ones, so running this twice would
  // double them; m_Inited prevents that.
  InitButtonPanel();
  CmdDataSourceMgr* source = CmdDataSourceMgr::Get();
  if (source) source->Init();
  mListItemTotalCount = source ? source->TotalItemCount() : 0;
  if (engine::LoopListView* list = mLoopListView.get()) {
    list->InitListView(ListRowCount(mListItemTotalCount, mItemCountPerRow),
                       [this](engine::LoopListView& l, int row) { return OnGetItemByIndex(l, row); });
    list->RefreshAllShownItem();
  }
  if (VarPicker* vars = m_VarPicker.get()) vars->HidePanel();
}

void CmdPicker::InitButtonPanel() {
  engine::Transform* parent = cachedTransform()->Find("ButtonPanel");
  engine::SceneObject* blueprint = btnBlueprint.get();
  if (!parent || !blueprint) return;
  std::vector<const CmdTypeData*> rows = CmdTypeConfig::Singleton().GetDatas();
  // Buttons appear in order of id, whatever order the config returns.
  std::sort(rows.begin(), rows.end(), [](const CmdTypeData* a, const CmdTypeData* b) { return a->id < b->id; });
  for (const CmdTypeData* row : rows) {
    // Type 0 gets no button.
    if (!row || row->type == 0) continue;
    engine::SceneObject* button = engine::Instantiate(static_cast<const engine::SceneObject*>(blueprint), parent);
    if (!button) continue;
    // A copy of an inactive blueprint starts inactive too.
    button->SetActive(true);
    const int type = row->type;
    // The listener keeps a weak reference and its own copy of the type, so a click after the
    // picker is gone does nothing.
    engine::Ref<CmdPicker> self(this);
    if (auto* b = button->GetComponent<engine::Button>())
      b->onClick().AddListener([self, type] {
        if (CmdPicker* picker = self.get()) picker->ChangeCmdType(type);
      });
    if (engine::Transform* text = button->transform().Find("Text"))
      if (auto* label = text->sceneObject().GetComponent<engine::Text>()) label->set_text(TextConfig::GetString(row->typeName));
  }
}

void CmdPicker::ChangeCmdType(int cmdType) {
  // The type is checked against the number of config rows: with 5 rows, 0 to 4 pass and 5 is
  // ignored.
  if (cmdType < 0 || cmdType >= static_cast<int>(CmdTypeConfig::Singleton().GetDatas().size())) return;
  engine::LoopListView* list = mLoopListView.get();
  if (cmdType == kVariablesType) {
    // The source and the count stay untouched here, as the list is only hidden; the next ordinary
    // type renews both.
    if (VarPicker* vars = m_VarPicker.get()) vars->InitPanel();
    if (list) list->sceneObject().SetActive(false);
    return;
  }
  // Undoes a possible switch to the variables before the rows are filled.
  if (VarPicker* vars = m_VarPicker.get()) vars->HidePanel();
  if (list) list->sceneObject().SetActive(true);
  CmdDataSourceMgr* source = CmdDataSourceMgr::Get();
  if (source) source->ChangeCmdType(cmdType);
  mListItemTotalCount = source ? source->TotalItemCount() : 0;
  if (list) ResetRows(*list, ListRowCount(mListItemTotalCount, mItemCountPerRow));
}

engine::LoopListViewItem* CmdPicker::OnGetItemByIndex(engine::LoopListView& list, int row) {
  return MultiColumnRow<CmdListItem>(list, row, mItemCountPerRow, mListItemTotalCount, CmdDataSourceMgr::Get());
}

void CmdPicker::Callback_OnClickOK() {
  // The ticks are already stored, so closing the panel by other means does not take them back.
  MEDataMgr::Singleton().InitComdingUI(true);
  HidePanel();
}

}  // namespace Client::MapEditor::UI
