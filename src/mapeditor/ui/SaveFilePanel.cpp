/*
 * Clears the path field on set-up; saving hands the typed text to MEDataMgr and then hides the
 * panel.
 */
#include "mapeditor/ui/SaveFilePanel.h"

#include "mapeditor/MEDataMgr.h"

namespace Client::MapEditor::UI {

void SaveFilePanel::InitPanel() {
  if (engine::InputField* field = inputFile.get()) field->set_text("");
}

void SaveFilePanel::OnClick_Save() {
  engine::InputField* field = inputFile.get();
  if (!field || field->text().empty()) return;
  MEDataMgr::Singleton().File_SaveAs(field->text());
  HidePanel();
}

}  // namespace Client::MapEditor::UI
