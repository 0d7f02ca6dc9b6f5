#pragma once
// The command palette of the coding window: a column of tabs, one per command
// type the level offers plus a first tab with all of its commands. Choosing a
// tab opens the command list (UICmdSelectPanel) beside the column; a long
// press on an item there makes a new block for the shown function panel and
// carries it into the program. While a statement is carried the palette shows
// the delete zone, whose bin opens while no statement list is under the
// block. During a run the palette slides out of view by its own width.
//
// The list closes on a long press of an item, on a touch that begins outside
// the list and the tabs, on a drag or press in the tab column, on a run start
// or stop, and when the chosen tab is turned off.

#include <memory>
#include <vector>

#include "config/CmdTypeConfig.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "puzzle/map/MapData.h"
#include "ui/WPanel.h"
#include "ui/WWindow.h"

namespace Client {

class UICmdSelectPanel;
class UICmdTypeContent;
class UICodingWindow;

class UICmdTypePanel : public WPanel {
 public:
  static constexpr float kSlideSeconds = 0.2f;

  void Init() override;
  using WPanel::Show;
  // Fills the palette with the level's entries; the all-commands entry goes in front of them.
  void Show(Game::Map::TypeBaseDataList& entries);
  // A run starting (true) or stopping (false): slides out or in and closes the list.
  void OnUpdateUI(bool isExecute);
  // Closes the list and turns the chosen tab off.
  void ResetSelectPanel();
  // Opens the list of the chosen tab.
  void ShowCmd(const CmdTypeData* row);
  // Slides the palette in (true) or out by its width over 0.2 s.
  void ShowCmdZone(bool show);
  void OnActiveDestroyMask(bool active);
  void OnDragedCmd(bool canDestroy);
  // A touch that has just begun outside the list and the tabs closes the list.
  void OnFrame() override;
  void OnDestroyed() override;

  const Game::Map::TypeBaseDataList& initData() const { return m_InitData; }
  const std::vector<const CmdTypeData*>& typeDatas() const { return m_TypeDatas; }
  // The tabs in order (the template first).
  std::vector<UICmdTypeContent*> tabs() const;
  const CmdTypeData* curData() const { return m_CurData; }
  engine::Toggle* curToggle() const { return m_CurToggle.get(); }
  float dragZoneX() const { return m_DragZoneX; }

  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::SceneObject> cmdTypeContent;
  engine::Ref<UICmdSelectPanel> selectPanel;
  engine::Ref<engine::Toggle> expandToggle;
  engine::Ref<UICmdTypeContent> selected;
  engine::Ref<engine::SceneObject> cmdDestroy;
  engine::Ref<engine::SceneObject> imageDestroy;
  engine::Ref<engine::SceneObject> imageDestroy_open;

 private:
  void SaveInitData(Game::Map::TypeBaseDataList& entries);
  void ShowList();
  void OnBoolMessage(const std::string& key, const bool& value);
  void OnTabChanged(UICmdTypeContent* tab, const CmdTypeData* row, bool isOn);
  bool TouchKeepsList(engine::Vec2 screenPoint) const;

  engine::Ref<UICodingWindow> m_CodingWindow;
  Game::Map::TypeBaseDataList m_InitData;
  std::vector<const CmdTypeData*> m_TypeDatas;
  engine::Ref<engine::ToggleGroup> m_ToggleGroup;
  const CmdTypeData* m_CurData = nullptr;
  engine::Ref<engine::Toggle> m_CurToggle;
  std::vector<engine::Ref<engine::SceneObject>> m_CreateGo;
  engine::Ref<engine::RectTransform> m_RectTrans;
  float m_DragZoneX = 0;
};

// One tab of the palette (also the marker tab beside the column).
class UICmdTypeContent : public Content<const CmdTypeData*> {
 public:
  void Init() override;
  // Caption, dot, toggle off without listeners, rest position.
  void OnSetContent(const CmdTypeData* const& row) override;
  // The moving part shifts by selectOffset while the tab is chosen.
  void OnSelectChanged(bool isSelect);
  engine::ToggleGroup* toggleGroup() const;
  void set_toggleGroup(engine::ToggleGroup* group);
  void AddListener(std::function<void(bool)> callback);
  // The moving part goes level with the transform, in this tab's parent's frame.
  void FollowPosition(engine::Transform& target);

  engine::Ref<engine::Image> point;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Toggle> toggle;
  engine::Vec3 selectOffset{};
  engine::Ref<engine::RectTransform> animationGo;

 private:
  engine::Vec3 m_InitPosition{};
};

}  // namespace Client
