#pragma once
// The editor's main panel: the file buttons (save, save as, import, and the
// list of the output folder's maps), the buttons that open the pickers, the labels of the file name and the map
// size, and the references to every other panel. It answers the editor's bus
// keys for the file label, the size label, the code mask and the import, and
// it is the one user of the desktop file dialogs.

#include <string>

#include "engine/base/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "mapeditor/EditorPanels.h"
#include "mapeditor/ui/BasePanel.h"

namespace Client::MapEditor::UI {

class AddVarPanel;
class CmdPicker;
class FilePicker;
class InitMapPanel;
class MECodeMask;
class MsgBox;
class NpcPicker;
class PlayerPicker;
class SaveFilePanel;
class ShortCutPanel;

class MidPanel : public BasePanel, public IMainPanel {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.MidPanel";
  // The open dialog's answer as a path: a leading "file://" is dropped.
  static std::string PathFromDialog(const std::string& answer);

  using BasePanel::InitPanel;
  void InitPanel() override;
  void OnDestroyed() override;

  void ShowInitMap() override;
  void ShowMsgBox(const std::string& info) override;
  void ShowAddVarPanel() override;
  void ShowShortCut(MapElement* element) override;
  bool TryHideShortCut() override;

  // Bound to the panel's buttons.
  void FileSave();
  void FileSaveAs() override;
  void FileImport();
  // Each picker is prepared, then shown modally at the centre; it closes by its own buttons.
  void ShowNpcPicker();
  void ShowPlayerPicker();
  void ShowCmdPicker();
  // The map files of the output folder, to load one.
  void ShowFilePicker();

  void ShowCodeMask(bool value);

  engine::Ref<engine::Canvas> m_Canvas;
  engine::Ref<SaveFilePanel> m_SavePanel;
  engine::Ref<ShortCutPanel> m_ShortCutPanel;
  engine::Ref<InitMapPanel> m_InitMapPanel;
  engine::Ref<NpcPicker> m_NpcPicker;
  engine::Ref<PlayerPicker> m_PlayerPicker;
  engine::Ref<CmdPicker> m_CmdPicker;
  engine::Ref<MsgBox> m_MsgBox;
  engine::Ref<FilePicker> m_FilePicker;
  engine::Ref<MECodeMask> m_CodeMask;
  engine::Ref<AddVarPanel> m_AddVarPanel;
  engine::Ref<engine::Text> m_FileLabel;
  engine::Ref<engine::Text> m_MapLabel;

 private:
  void OnFileName(const std::string& key, const std::string& name);
  void OnInitMap(const std::string& key, const int& unused);
  void OnCodeMask(const std::string& key, const bool& show);
  void OnImport(const std::string& key, const float& unused);
  bool m_Subscribed = false;
};

}  // namespace Client::MapEditor::UI
