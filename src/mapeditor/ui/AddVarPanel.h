#pragma once
// Adds a name to the map's variables; a name the map already has is refused
// with a message and the panel stays open.

#include "engine/base/Object.h"
#include "engine/ui/InputField.h"
#include "mapeditor/ui/BasePanel.h"

namespace Client::MapEditor::UI {

class AddVarPanel : public BasePanel {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.AddVarPanel";
  using BasePanel::InitPanel;
  // Empties the name field.
  void InitPanel() override;
  void Callback_OnClickOK();

  engine::Ref<engine::InputField> input;
};

}  // namespace Client::MapEditor::UI
