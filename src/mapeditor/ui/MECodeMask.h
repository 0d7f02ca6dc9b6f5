#pragma once
// The mask over the embedded coding window while the map has no player: its
// blocker covers exactly the mask's own rectangle, so the coding window cannot
// be used while the palette, the map and the other panels can. Showing it
// again while shown adds no second blocker.

#include "mapeditor/ui/BasePanel.h"

namespace Client::MapEditor::UI {

class MECodeMask : public BasePanel {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.MECodeMask";
  void ShowPanel(bool modal, bool isAutoClose, engine::Vec2 pos, bool usePosition = true) override;
};

}  // namespace Client::MapEditor::UI
