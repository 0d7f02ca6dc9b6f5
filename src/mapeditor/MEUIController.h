#pragma once
// The editor's entry point to its panels and its message box. The panels are
// not in the editor yet: messages are logged and kept, and the requests for
// the save dialog and the element pop-up are counted, so that the data
// manager and the map container work without them.

#include <string>
#include <vector>

#include "core/TSingleton.h"
#include "engine/base/Object.h"

namespace Client::MapEditor {

class MapElement;

class MEUIController : public TSingleton<MEUIController> {
 public:
  // Prepares the panels (none yet).
  void Init() {}

  // Shows a message in the editor's message box.
  void ShowMsgBox(const std::string& info);
  // Asks for the desktop save dialog (the map has no file path yet).
  void ShowSaveFile();
  // Opens the element pop-up for a right-clicked element.
  void ShowShortCut(MapElement* element);
  // Closes the element pop-up when the pointer is outside it; whether it closed.
  // (None closes while the pop-up is not built.)
  bool TryHideShortCut();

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
};

}  // namespace Client::MapEditor
