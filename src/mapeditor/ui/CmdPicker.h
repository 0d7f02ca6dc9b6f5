#pragma once
// The command picker: one button per command type, and the commands of the
// chosen type two to a row, each ticked when the map's palette offers it; a
// tick goes to the map at once, OK hands the palette to the coding view. The
// variables type shows the nested variable picker instead of the list.

#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Toggle.h"
#include "mapeditor/ui/BasePanel.h"
#include "mapeditor/ui/DataSources.h"

namespace Client::MapEditor::UI {

class VarPicker;

class CmdSubItem : public engine::SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.CmdSubItem";
  void Init() {}
  void SetItemData(const CmdData* row, int index);
  void Callback_OnToggleValueChanged(bool value);

  engine::Ref<engine::Toggle> toggle;
  std::vector<engine::Color> colors;  // unticked, ticked
  int m_Type = 0;
  int m_Id = 0;

 private:
  void Paint(bool ticked);
};

class CmdListItem : public engine::SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.CmdListItem";
  void Init() {}
  std::vector<engine::Ref<CmdSubItem>> mItemList;
};

class CmdPicker : public BasePanel {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.CmdPicker";
  static constexpr int mItemCountPerRow = 2;

  using BasePanel::InitPanel;
  void InitPanel() override;
  void InitButtonPanel();
  void ChangeCmdType(int cmdType);
  engine::LoopListViewItem* OnGetItemByIndex(engine::LoopListView& list, int row);
  void Callback_OnClickOK();

  engine::Ref<engine::LoopListView> mLoopListView;
  engine::Ref<VarPicker> m_VarPicker;
  engine::Ref<engine::SceneObject> btnBlueprint;
  bool m_Inited = false;
  int mListItemTotalCount = 0;
};

}  // namespace Client::MapEditor::UI
