#pragma once
// The pop-up in which the designer edits one placed element: its size in
// cells, depth, drawing order, status, direction, friend group, target and
// fine offsets, or deletes it. Every edit goes to the element at once.
// Filling the drop-downs and the offset toggle from the element raises their
// change handlers where the shown choice changes, which write that choice to
// the element: the direction, friend group and offset state it already has,
// and for a target that is none of the candidates the first option's value.
// Filling an input field raises no end-of-edit handler.

#include <string>

#include "engine/base/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "mapeditor/ui/BasePanel.h"

namespace Client::MapEditor {
class MapElement;
}

namespace Client::MapEditor::UI {

class ShortCutPanel : public BasePanel {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.ShortCutPanel";
  static constexpr int DEFAULT_FRIEND_COUNT = 21;
  static constexpr int DEFAULT_FRIEND_VALUE = -1;
  static constexpr int DEFAULT_FRIEND_INDEX = 0;
  static constexpr const char* GUIDE_ROUTE_FRIEND_SUFFIX = "(GR)";

  using BasePanel::ShowPanel;
  // Opens at a point of the canvas (centre (0, 0)), hanging towards the centre.
  void ShowPanel(engine::Vec2 pos, MapElement* element);
  using BasePanel::InitPanel;
  void InitPanel() override;
  void InitEx();
  void InitTargets();
  void InitFriend();
  void InitZ();
  void RefreshExGroup(bool value);

  void Callback_OnWidthEndEdit(const std::string& text);
  void Callback_OnHeightEndEdit(const std::string& text);
  void Callback_OnLayerEndEdit(const std::string& text);
  void Callback_OnZEndEdit(const std::string& text);
  void Callback_OnStatusEndEdit(const std::string& text);
  void Callbck_OnDirectionValueChanged(int index);
  void Callbck_OnFriendValueChanged(int index);
  void Callbck_OnTargetValueChanged(int index);
  void Callback_OnExValueChanged(bool on);
  void Callback_OnOffsetXEndEdit(const std::string& text);
  void Callback_OnOffsetYEndEdit(const std::string& text);
  void Callback_OnOffsetWEndEdit(const std::string& text);
  void Callback_OnOffsetHEndEdit(const std::string& text);
  void Callback_OnDelete();
  void Callback_OnClose();

  MapElement* element() const { return m_MapElement.get(); }

  engine::Ref<MapElement> m_MapElement;
  engine::Ref<engine::InputField> input_width, input_height, input_z, input_layer, input_status;
  engine::Ref<engine::Dropdown> dp_direction, dp_friend, dp_target;
  engine::Ref<engine::Toggle> toggle_ex;
  engine::Ref<engine::SceneObject> group_ex;
  engine::Ref<engine::InputField> input_offsetx, input_offsety, input_offsetw, input_offseth;
  bool isInitFriend = false;

 private:
  void OffsetEndEdit(const std::string& text, double (MapElement::*set)(double), engine::InputField* field,
                     const char* log);
};

}  // namespace Client::MapEditor::UI
