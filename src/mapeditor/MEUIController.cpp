/*
 * Passes the editor's requests on to its panels, which are looked up by scene object name at the
 * moment of use. Messages, save requests and the pop-up's element are recorded before the panel is
 * sought, so the records are complete even when no panel exists.
 */
#include "mapeditor/MEUIController.h"

#include "base/LogManager.h"
#include "mapeditor/EditorPanels.h"
#include "mapeditor/MapElement.h"

namespace Client::MapEditor {

namespace {
template <class T>
T* PanelOn(engine::Ref<engine::SceneObject>& root, const char* name) {
  // The search by name runs only while the reference holds no object; a found root is reused by
  // later calls.
  if (!root.get()) root = engine::Ref<engine::SceneObject>(engine::SceneObject::Find(name));
  return root.get() ? root->GetComponent<T>() : nullptr;
}
}  // namespace

IMainPanel* MEUIController::midPanel() { return PanelOn<IMainPanel>(m_MidRoot, "MidUIRoot"); }
IPalettePanel* MEUIController::resPicker() { return PanelOn<IPalettePanel>(m_ResRoot, "ResPickerRoot"); }

void MEUIController::Init() {
  if (IMainPanel* mid = midPanel()) mid->InitPanel();
  else LogManager::LogError("MEUIController: the scene has no main panel on \"MidUIRoot\"");
  if (IPalettePanel* palette = resPicker()) palette->InitPanel();
  ShowInitMap();
}

void MEUIController::ShowInitMap() {
  if (IMainPanel* mid = midPanel()) mid->ShowInitMap();
}

void MEUIController::ShowMsgBox(const std::string& info) {
  LogManager::Log("MsgBox >>> " + info);
  m_Messages.push_back(info);
  if (IMainPanel* mid = midPanel()) mid->ShowMsgBox(info);
}

void MEUIController::ShowSaveFile() {
  ++m_SaveFileRequests;
  if (IMainPanel* mid = midPanel()) mid->FileSaveAs();
}

void MEUIController::ShowAddVarPanel() {
  if (IMainPanel* mid = midPanel()) mid->ShowAddVarPanel();
}

void MEUIController::ShowShortCut(MapElement* element) {
  m_ShortCutElement = engine::Ref<MapElement>(element);
  if (IMainPanel* mid = midPanel()) mid->ShowShortCut(element);
}

bool MEUIController::TryHideShortCut() {
  IMainPanel* mid = midPanel();
  return mid && mid->TryHideShortCut();
}

// The reference points into m_Messages, so it must not be kept across a later ShowMsgBox or
// ClearRecords. The static empty string gives the no-message case something lasting to refer to.
const std::string& MEUIController::lastMessage() const {
  static const std::string kNone;
  return m_Messages.empty() ? kNone : m_Messages.back();
}

// Clears only the records; the panel roots stay cached.
void MEUIController::ClearRecords() {
  m_Messages.clear();
  m_SaveFileRequests = 0;
  m_ShortCutElement.reset();
}

}  // namespace Client::MapEditor
