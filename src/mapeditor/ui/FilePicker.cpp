/*
 * Fills a recycled list with the rows of FileDataSourceMgr and turns the clicked row into a map to
 * load. A clicked cell marks its row and sends the file name over the message bus; the picker's
 * handler writes that name into its label. OK reads the label, not the isChosen marks, and looks
 * the name up on disk. Init must run at each opening, since it refills the rows and empties the
 * label.
 */
#include "mapeditor/ui/FilePicker.h"

#include <algorithm>
#include <filesystem>

#include "base/LogManager.h"
#include "engine/ui/Image.h"
#include "mapeditor/MEDataMgr.h"
#include "mapeditor/MEMsgKey.h"
#include "mapeditor/ui/DataSources.h"
#include "mapeditor/ui/PickerRows.h"

namespace Client::MapEditor::UI {

namespace fs = std::filesystem;

void FileListItem::InitPanel() {
  engine::Ref<FileListItem> self(this);
  AddUIClickListener(static_cast<engine::Component*>(this), Delegate<>([self] {
                       if (FileListItem* cell = self.get()) cell->OnGOClicked(&cell->sceneObject());
                     }));
}

// Unmarks the sibling cells under the same parent, passing over the blueprint that list items are
// made from.
void FileListItem::OnGOClicked(engine::SceneObject* clicked) {
  Choose(true);
  if (!clicked) return;
  if (engine::Transform* parent = clicked->transform().parent()) {
    for (int i = 0; i < parent->childCount(); ++i) {
      engine::SceneObject& other = parent->GetChild(i)->sceneObject();
      if (&other == clicked || other.name() == kItemBlueprint) continue;
      if (auto* cell = other.GetComponent<FileListItem>()) cell->Choose(false);
    }
  }
  if (m_ItemData) AddMessage<std::string>(MEMsgKey::ME_SHOW_FILENAME_PANEL, m_ItemData->fileName);
}

// The mark is kept in the row as well as in the colour, so a cell reused for another row can
// repaint itself from isChosen.
void FileListItem::Choose(bool value) {
  if (m_ItemData) m_ItemData->isChosen = value;
  if (colors.size() < 2) return;
  if (auto* image = sceneObject().GetComponent<engine::Image>()) image->set_color(colors[value ? 1 : 0]);
}

// The pointer goes into the source's row vector and holds only until that vector is refilled or
// resized.
void FileListItem::SetItemData(FileData* row, int) {
  m_ItemData = row;
  if (!row) return;
  if (engine::Text* text = fileName.get()) text->set_text(row->fileName);
  Choose(row->isChosen);
}

std::string FilePicker::FindMapFile(const std::string& name) {
  if (name.empty()) return {};
  std::error_code ec;
  const fs::path root = MEDataMgr::OutputFolder();
  std::vector<fs::path> found;
  // With the error-code overloads a missing or unreadable folder ends the walk instead of
  // throwing; files found so far still count.
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().filename() == name) found.push_back(it->path());
  if (found.empty()) return {};
  // Directory order is unspecified, so sorting makes the pick repeatable: of a/1.json and
  // b/1.json, a/1.json is loaded.
  std::sort(found.begin(), found.end());
  if (found.size() > 1)
    LogManager::LogWarning("the map file " + name + " is in " + std::to_string(found.size()) +
                           " folders; loading " + found.front().string());
  return found.front().string();
}

void FilePicker::Init(FilePickEnum pickType) {
  m_pickType = pickType;
  // With the label empty, OK pressed before any click loads nothing.
  if (engine::Text* text = fileName.get()) text->set_text("");
  FileDataSourceMgr* source = FileDataSourceMgr::Get();
  if (source) source->Init();
  const int count = source ? source->TotalItemCount() : 0;
  if (engine::LoopListView* list = mLoopListView.get()) {
    if (m_bInited) {
      ResetRows(*list, count);
    } else {
      list->InitListView(count, [this](engine::LoopListView& l, int index) { return OnGetItemByIndex(l, index); });
      m_bInited = true;
    }
  }
  // Init runs at each opening; the flag keeps the subscription to one.
  if (!m_Subscribed) {
    m_Subscribed = true;
    Subcribe<std::string>(MEMsgKey::ME_SHOW_FILENAME_PANEL, MessageHandler<std::string>(this, &FilePicker::OnFileName));
  }
}

void FilePicker::OnFileName(const std::string&, const std::string& name) {
  if (engine::Text* text = fileName.get()) text->set_text(name);
}

void FilePicker::OnDestroyed() {
  if (m_Subscribed && cachedSceneObject()) Unsubscribe<std::string>(MEMsgKey::ME_SHOW_FILENAME_PANEL);
  m_Subscribed = false;
  BasePanel::OnDestroyed();
}

engine::LoopListViewItem* FilePicker::OnGetItemByIndex(engine::LoopListView& list, int index) {
  FileDataSourceMgr* source = FileDataSourceMgr::Get();
  FileData* row = source ? source->GetItemDataByIndex(index) : nullptr;
  if (!row) return nullptr;
  engine::LoopListViewItem* item = list.NewListViewItem(kItemBlueprint);
  if (!item) return nullptr;
  auto* cell = item->sceneObject().GetComponent<FileListItem>();
  // Items are reused, so the click listener is added only the first time an item is seen, while
  // the row is set each time.
  if (!item->IsInitHandlerCalled()) {
    item->set_IsInitHandlerCalled(true);
    if (cell) cell->InitPanel();
  }
  if (cell) cell->SetItemData(row, index);
  return item;
}

// The picker closes in every case: in save-as mode, with nothing chosen, and after a name that is
// not found.
void FilePicker::Callback_OnClickOK() {
  if (m_pickType == FilePickEnum::Load) {
    const std::string chosen = fileName.get() ? fileName->text() : std::string();
    if (!chosen.empty()) {
      const std::string path = FindMapFile(chosen);
      if (path.empty()) LogManager::LogError("no map file named " + chosen + " in " + MEDataMgr::OutputFolder());
      else MEDataMgr::Singleton().LoadMap(path);
    }
  }
  HidePanel();
}

}  // namespace Client::MapEditor::UI
