#pragma once
// The element palette, always on screen: the kinds of one category, one to a
// row; a click on a row places a new element of that kind on the map.

#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Text.h"
#include "mapeditor/EditorPanels.h"
#include "mapeditor/ui/BasePanel.h"
#include "mapeditor/ui/DataSources.h"

namespace Client::MapEditor::UI {

class RPListItem : public engine::SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.RPListItem";
  void Init() {}
  void SetItemData(Kind kind, int index);
  void Callback_OnBtnClicked();

  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> idText;
  engine::Ref<engine::Text> nameText;
  Kind m_ItemData = nullptr;
};

class ResPicker : public BasePanel, public IPalettePanel {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.ResPicker";
  using BasePanel::InitPanel;
  void InitPanel() override;
  // A category of 1 to 10; any other changes nothing.
  void ChangeResType(int resType);
  engine::LoopListViewItem* OnGetItemByIndex(engine::LoopListView& list, int index);

  engine::Ref<engine::LoopListView> mLoopListView;
};

}  // namespace Client::MapEditor::UI
