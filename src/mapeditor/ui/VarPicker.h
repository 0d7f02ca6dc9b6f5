#pragma once
// The map's variable names, one to a row, inside the command picker: a
// cell's delete button removes its name, the add button opens the
// add-variable panel; either change reloads the list from its start.

#include "engine/base/Object.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Text.h"
#include "mapeditor/ui/BasePanel.h"

namespace Client::MapEditor::UI {

class VarListItem : public BasePanel {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.VarListItem";
  using BasePanel::InitPanel;
  void InitPanel() override {}
  void SetItemData(const std::string& name, int index);
  void Callback_OnBtnDelClicked();

  engine::Ref<engine::Text> var_name;
};

class VarPicker : public BasePanel {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.VarPicker";
  static constexpr int mItemCountPerRow = 2;  // declared so; one name per list row is shown

  using BasePanel::InitPanel;
  void InitPanel() override;
  void OnDestroyed() override;
  engine::LoopListViewItem* OnGetItemByIndex(engine::LoopListView& list, int index);
  void Callback_OnClickAddVar();

  engine::Ref<engine::LoopListView> mLoopListView;
  bool m_Inited = false;

 private:
  void OnUpdateVar(const std::string& key, const std::string& name);
};

}  // namespace Client::MapEditor::UI
