#pragma once
// The map-file picker: the map files of the editor's output folder, one to a
// row; a click chooses a file (and unmarks the others), OK in load mode loads
// the chosen one.

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Text.h"
#include "mapeditor/FileData.h"
#include "mapeditor/ui/BasePanel.h"

namespace Client::MapEditor::UI {

enum class FilePickEnum { Load = 0, SaveAs = 1 };

class FileListItem : public BasePanel {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.FileListItem";
  using BasePanel::InitPanel;
  // A click on the cell chooses it.
  void InitPanel() override;
  void OnGOClicked(engine::SceneObject* clicked);
  void Choose(bool value);
  void SetItemData(FileData* row, int index);

  std::vector<engine::Color> colors;  // not chosen, chosen
  engine::Ref<engine::Text> fileName;
  FileData* m_ItemData = nullptr;  // a row of the file source
};

class FilePicker : public BasePanel {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.FilePicker";
  // The file of that name in the output folder or below it (the first of a
  // sorted walk; a name found twice is logged); empty when there is none.
  static std::string FindMapFile(const std::string& name);

  void Init(FilePickEnum pickType);
  using WObject::Init;
  void OnDestroyed() override;
  engine::LoopListViewItem* OnGetItemByIndex(engine::LoopListView& list, int index);
  void Callback_OnClickOK();

  engine::Ref<engine::LoopListView> mLoopListView;
  engine::Ref<engine::Text> fileName;
  bool m_bInited = false;
  FilePickEnum m_pickType = FilePickEnum::Load;

 private:
  void OnFileName(const std::string& key, const std::string& name);
  bool m_Subscribed = false;
};

}  // namespace Client::MapEditor::UI
