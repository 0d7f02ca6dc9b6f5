#pragma once
// The NPC and player pickers: the kinds three to a row, each ticked when the
// map's starting NPC (player) list holds it; a tick goes to the map at once.
// The NPC picker's toggle limits its list to the NPCs placed on the map.

#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "mapeditor/ui/BasePanel.h"
#include "mapeditor/ui/DataSources.h"

namespace Client::MapEditor::UI {

// A ticked kind cell; the kind of list (NPCs or players) is the subclass's.
class KindSubItem : public engine::SceneBehaviour {
 public:
  void Init() {}
  void SetItemData(Kind kind, int index);
  void Callback_OnToggleValueChanged(bool value);

  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> idText;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Toggle> toggle;
  std::vector<engine::Color> colors;  // unticked, ticked
  int m_Id = 0;

 protected:
  virtual bool Ticked(int id) const = 0;
  virtual void Tick(int id, bool value) = 0;

 private:
  void Paint(bool ticked);
};

class NpcSubItem : public KindSubItem {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.NpcSubItem";

 protected:
  bool Ticked(int id) const override;
  void Tick(int id, bool value) override;
};

class PlayerSubItem : public KindSubItem {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.PlayerSubItem";

 protected:
  bool Ticked(int id) const override;
  void Tick(int id, bool value) override;
};

class NpcListItem : public engine::SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.NpcListItem";
  void Init() {}
  std::vector<engine::Ref<NpcSubItem>> mItemList;
};

class PlayerListItem : public engine::SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.PlayerListItem";
  void Init() {}
  std::vector<engine::Ref<PlayerSubItem>> mItemList;
};

class NpcPicker : public BasePanel {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.NpcPicker";
  static constexpr int mItemCountPerRow = 3;
  using BasePanel::InitPanel;
  void InitPanel() override;
  engine::LoopListViewItem* OnGetItemByIndex(engine::LoopListView& list, int row);
  // On: only the kinds placed on the map, once per placed NPC.
  void Callback_OnToggleValueChanged(bool value);

  engine::Ref<engine::LoopListView> mLoopListView;
  bool m_Inited = false;
  int mListItemTotalCount = 0;
};

class PlayerPicker : public BasePanel {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.PlayerPicker";
  static constexpr int mItemCountPerRow = 3;
  using BasePanel::InitPanel;
  void InitPanel() override;
  engine::LoopListViewItem* OnGetItemByIndex(engine::LoopListView& list, int row);

  engine::Ref<engine::LoopListView> mLoopListView;
  bool m_Inited = false;
  int mListItemTotalCount = 0;
};

}  // namespace Client::MapEditor::UI
