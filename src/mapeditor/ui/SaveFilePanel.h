#pragma once
// Saves the map under a typed path.

#include "engine/base/Object.h"
#include "engine/ui/InputField.h"
#include "mapeditor/ui/BasePanel.h"

namespace Client::MapEditor::UI {

class SaveFilePanel : public BasePanel {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.SaveFilePanel";
  using BasePanel::InitPanel;
  // Empties the path field.
  void InitPanel() override;
  // An empty path does nothing; any other saves the map there and closes.
  void OnClick_Save();

  engine::Ref<engine::InputField> inputFile;
};

}  // namespace Client::MapEditor::UI
