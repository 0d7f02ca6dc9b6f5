#pragma once
// The editor's message box: one text, shown modally; a left click on the
// backdrop closes it.

#include "engine/base/Object.h"
#include "engine/ui/Text.h"
#include "mapeditor/ui/BasePanel.h"

namespace Client::MapEditor::UI {

class MsgBox : public BasePanel {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.MsgBox";
  using BasePanel::InitPanel;
  // Shows exactly `info`.
  void InitPanel(const std::string& info) override;

  engine::Ref<engine::Text> label;
};

}  // namespace Client::MapEditor::UI
