/*
 * Links the editor's data manager, its message bus and the other panels. InitPanel finds the
 * canvas, resets the labels and subscribes to four keys, whose handlers update a label, switch the
 * code mask or start an import. Panels are reached through references, and a missing one turns the
 * call into a no-op. The shortcut pop-up is placed at the mouse in canvas coordinates and so needs
 * the canvas found by InitPanel. File commands hand a path to MEDataMgr and do nothing when the
 * dialog returns an empty one.
 */
#include "mapeditor/ui/MidPanel.h"

#include "base/LogManager.h"
#include "engine/input/Input.h"
#include "engine/kits/DesktopFileDialog.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtil.h"
#include "mapeditor/MEDataMgr.h"
#include "mapeditor/MEMsgKey.h"
#include "mapeditor/ui/ActorPickers.h"
#include "mapeditor/ui/AddVarPanel.h"
#include "mapeditor/ui/CmdPicker.h"
#include "mapeditor/ui/FilePicker.h"
#include "mapeditor/ui/InitMapPanel.h"
#include "mapeditor/ui/MECodeMask.h"
#include "mapeditor/ui/MsgBox.h"
#include "mapeditor/ui/SaveFilePanel.h"
#include "mapeditor/ui/ShortCutPanel.h"

namespace Client::MapEditor::UI {

namespace {
constexpr const char* kFileScheme = "file://";

// The picker is filled before it is shown. The false for auto-close leaves the backdrop without a
// click action, so a click beside the picker does not hide it.
template <class Picker>
void ShowPicker(const engine::Ref<Picker>& ref) {
  Picker* picker = ref.get();
  if (!picker) return;
  picker->InitPanel();
  picker->ShowPanel(true, false, engine::Vec2(0, 0));
}

std::vector<engine::FileDialogFilter> MapFilters() { return {engine::FileDialogFilter{"Json Files", {"Json"}}}; }

engine::Vec2 MousePosition() {
  engine::Vec3 m = engine::Input::mousePosition();
  return engine::Vec2(m.x, m.y);
}
}  // namespace

std::string MidPanel::PathFromDialog(const std::string& answer) {
  if (answer.rfind(kFileScheme, 0) == 0) return answer.substr(std::char_traits<char>::length(kFileScheme));
  return answer;
}

// May be called again: the canvas and labels are refreshed each time, the subscriptions are made
// once.
void MidPanel::InitPanel() {
  engine::SceneObject* canvas = engine::SceneObject::Find("Canvas");
  m_Canvas = engine::Ref<engine::Canvas>(canvas ? canvas->GetComponent<engine::Canvas>() : nullptr);
  if (ShortCutPanel* pop = m_ShortCutPanel.get()) pop->HidePanel();
  if (engine::Text* label = m_FileLabel.get()) label->set_text(MEDataMgr::Singleton().FilePath());
  if (engine::Text* label = m_MapLabel.get()) label->set_text("");
  cachedTransform()->SetAsLastSibling();
  if (m_Subscribed) return;
  m_Subscribed = true;
  Subcribe<std::string>(MEMsgKey::ME_SHOW_FILENAME_MAIN, MessageHandler<std::string>(this, &MidPanel::OnFileName));
  Subcribe<int>(MEMsgKey::ME_INIT_MAP, MessageHandler<int>(this, &MidPanel::OnInitMap));
  Subcribe<bool>(MEMsgKey::ME_SHOW_CODEMASK, MessageHandler<bool>(this, &MidPanel::OnCodeMask));
  Subcribe<float>(MEMsgKey::ME_IMPORT, MessageHandler<float>(this, &MidPanel::OnImport));
}

// Each key is dropped with the message type it was subscribed with; a key added to InitPanel needs
// its counterpart here.
void MidPanel::OnDestroyed() {
  if (m_Subscribed && cachedSceneObject()) {
    Unsubscribe<std::string>(MEMsgKey::ME_SHOW_FILENAME_MAIN);
    Unsubscribe<int>(MEMsgKey::ME_INIT_MAP);
    Unsubscribe<bool>(MEMsgKey::ME_SHOW_CODEMASK);
    Unsubscribe<float>(MEMsgKey::ME_IMPORT);
    m_Subscribed = false;
  }
  BasePanel::OnDestroyed();
}

void MidPanel::OnFileName(const std::string&, const std::string& name) {
  if (engine::Text* label = m_FileLabel.get()) label->set_text(name);
}

// The message's number is ignored and the size is read from the manager, so a map 20 wide and 15
// high shows as "20x15".
void MidPanel::OnInitMap(const std::string&, const int&) {
  const auto& map = MEDataMgr::Singleton().mapData();
  if (engine::Text* label = m_MapLabel.get(); label && map)
    label->set_text(std::to_string(map->width) + "x" + std::to_string(map->height));
}

void MidPanel::OnCodeMask(const std::string&, const bool& show) { ShowCodeMask(show); }

// The import button of InitMapPanel arrives here through the bus, so both ways of importing share
// FileImport.
void MidPanel::OnImport(const std::string&, const float&) { FileImport(); }

// InitPanel is not called here, because it would put the background back to the first option; the
// panel fills itself in OnStart.
void MidPanel::ShowInitMap() {
  if (InitMapPanel* panel = m_InitMapPanel.get()) panel->ShowPanel(true, false, engine::Vec2(0, 0));
}

// Auto-close is on here, unlike for the other panels shown from this class, so a click on the
// backdrop dismisses the message.
void MidPanel::ShowMsgBox(const std::string& info) {
  MsgBox* box = m_MsgBox.get();
  if (!box) return;
  box->InitPanel(info);
  box->ShowPanel(true, true, engine::Vec2(0, 0));
}

void MidPanel::ShowAddVarPanel() {
  AddVarPanel* panel = m_AddVarPanel.get();
  if (!panel) return;
  panel->InitPanel();
  panel->ShowPanel(true, false, engine::Vec2(0, 0));
}

void MidPanel::ShowShortCut(MapElement* element) {
  ShortCutPanel* pop = m_ShortCutPanel.get();
  engine::Canvas* canvas = m_Canvas.get();
  if (!pop || !canvas) return;
  auto* rect = dynamic_cast<engine::RectTransform*>(&canvas->sceneObject().transform());
  // Stays zero, the canvas centre, when the mouse position cannot be converted.
  engine::Vec2 local(0, 0);
  if (rect && engine::RectUtil::ScreenPointToLocalPointInRectangle(*rect, MousePosition(), canvas->worldCamera(), local)) {
    // Measured from the canvas centre, whatever the canvas's pivot.
    engine::Rect r = rect->rect();
    // The rect's corner is relative to the pivot. On an 800x600 canvas with its pivot at the lower
    // left, the point (500, 400) becomes (100, 100); with a centred pivot the corner is (-400,
    // -300) and nothing is subtracted.
    local = engine::Vec2(local.x - (r.x + r.width / 2), local.y - (r.y + r.height / 2));
  }
  pop->ShowPanel(local, element);
}

// Returns true only when this call closed the pop-up; a pop-up already closed, or a mouse position
// inside it, gives false.
bool MidPanel::TryHideShortCut() {
  ShortCutPanel* pop = m_ShortCutPanel.get();
  if (!pop) return false;
  engine::Vec3 scale = pop->cachedTransform()->localScale();
  // A scale of exactly 1 on all axes is what counts as open.
  if (scale.x != 1 || scale.y != 1 || scale.z != 1) return false;
  auto* rect = dynamic_cast<engine::RectTransform*>(pop->cachedTransform());
  engine::UiCamera* camera = m_Canvas.get() ? m_Canvas->worldCamera() : nullptr;
  if (rect && engine::RectUtil::RectangleContainsScreenPoint(*rect, MousePosition(), camera)) return false;
  pop->HidePanel();
  return true;
}

void MidPanel::FileSave() { MEDataMgr::Singleton().File_Save(); }

void MidPanel::FileSaveAs() {
  std::string path = engine::DesktopFileDialog::SaveFilePanel("保存文件", "", "map.json", MapFilters());
  LogManager::Log("SaveAs filePath >>>" + path);
  if (!path.empty()) MEDataMgr::Singleton().File_SaveAs(path);
}

void MidPanel::FileImport() {
  std::vector<std::string> paths = engine::DesktopFileDialog::OpenFilePanel("加载文件", "", MapFilters(), false);
  LogManager::Log("Import filePaths.Length >>>" + std::to_string(paths.size()));
  if (paths.empty() || paths.front().empty()) return;
  std::string path = PathFromDialog(paths.front());
  if (path.empty()) return;
  MEDataMgr::Singleton().File_Import(path);
}

void MidPanel::ShowNpcPicker() { ShowPicker(m_NpcPicker); }
void MidPanel::ShowPlayerPicker() { ShowPicker(m_PlayerPicker); }
void MidPanel::ShowCmdPicker() { ShowPicker(m_CmdPicker); }

// Does not go through ShowPicker, since this picker is prepared by Init with a mode; Load makes
// its OK button load the chosen map.
void MidPanel::ShowFilePicker() {
  FilePicker* picker = m_FilePicker.get();
  if (!picker) return;
  picker->Init(FilePickEnum::Load);
  picker->ShowPanel(true, false, engine::Vec2(0, 0));
}

void MidPanel::ShowCodeMask(bool value) {
  MECodeMask* mask = m_CodeMask.get();
  if (!mask) return;
  // The last argument turns the position off, so the mask stays over the area it was laid out on
  // instead of moving to (0, 0).
  if (value) mask->ShowPanel(true, false, engine::Vec2(0, 0), false);
  else mask->HidePanel();
}

}  // namespace Client::MapEditor::UI
