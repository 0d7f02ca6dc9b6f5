#pragma once
// The editor's entry point to its panels and its message box: every request
// goes to the main panel of the scene object "MidUIRoot"; the element palette
// is on "ResPickerRoot". Both are found on first need (and again when the
// scene was replaced). Without them (a scene without panels) messages are only
// logged. Messages and save-dialog requests are also kept, for inspection.

#include <string>
#include <vector>

#include "core/utils/TSingleton.h"
#include "engine/base/Object.h"
#include "engine/scene/SceneObject.h"

namespace Client::MapEditor {

class IMainPanel;
class IPalettePanel;
class MapElement;

class MEUIController : public TSingleton<MEUIController> {
 public:
  // Prepares the main panel and the palette, then opens the new-map panel.
  void Init();

  void ShowInitMap();
  // Shows a message in the editor's message box.
  void ShowMsgBox(const std::string& info);
  // Opens the desktop save dialog (the map has no file path yet).
  void ShowSaveFile();
  void ShowAddVarPanel();
  // Opens the element pop-up for a right-clicked element.
  void ShowShortCut(MapElement* element);
  // Closes the element pop-up when the pointer is outside it; whether it closed.
  bool TryHideShortCut();

  IMainPanel* midPanel();
  IPalettePanel* resPicker();

  // What has been asked so far.
  const std::vector<std::string>& messages() const { return m_Messages; }
  const std::string& lastMessage() const;
  int saveFileRequests() const { return m_SaveFileRequests; }
  MapElement* shortCutElement() const { return m_ShortCutElement.get(); }
  void ClearRecords();

 private:
  friend class TSingleton<MEUIController>;
  MEUIController() = default;

  std::vector<std::string> m_Messages;
  int m_SaveFileRequests = 0;
  engine::Ref<MapElement> m_ShortCutElement;
  engine::Ref<engine::SceneObject> m_MidRoot;
  engine::Ref<engine::SceneObject> m_ResRoot;
};

}  // namespace Client::MapEditor
