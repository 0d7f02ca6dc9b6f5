/*
 * Passes the typed name to MEDataMgr on OK; an accepted name is announced with ME_UPDATE_VAR
 * before the panel hides.
 */
#include "mapeditor/ui/AddVarPanel.h"

#include "mapeditor/MEConfig.h"
#include "mapeditor/MEDataMgr.h"
#include "mapeditor/MEMsgKey.h"
#include "mapeditor/MEUIController.h"

namespace Client::MapEditor::UI {

void AddVarPanel::InitPanel() {
  if (engine::InputField* field = input.get()) field->set_text("");
}

void AddVarPanel::Callback_OnClickOK() {
  // Without an input field the name is empty, and AddCmdVar still decides on it.
  std::string name = input.get() ? input->text() : std::string();
  if (MEDataMgr::Singleton().AddCmdVar(name)) {
    AddMessage<std::string>(MEMsgKey::ME_UPDATE_VAR, name);
    HidePanel();
  } else {
    MEUIController::Singleton().ShowMsgBox(MEConfig::MSG_ADD_VAR_INVALID);
  }
}

}  // namespace Client::MapEditor::UI
