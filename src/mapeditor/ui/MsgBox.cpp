/*
 * Puts the given text into the label, then runs the no-argument InitPanel.
 */
#include "mapeditor/ui/MsgBox.h"

namespace Client::MapEditor::UI {

void MsgBox::InitPanel(const std::string& info) {
  if (engine::Text* text = label.get()) text->set_text(info);
  InitPanel();
}

}  // namespace Client::MapEditor::UI
