#pragma once
// What the editor asks of its panels, which live in the scene above this
// layer: the main panel on "MidUIRoot" and the element palette on
// "ResPickerRoot".

#include <string>

namespace Client::MapEditor {

class MapElement;

class IMainPanel {
 public:
  virtual ~IMainPanel() = default;
  virtual void InitPanel() = 0;
  virtual void ShowInitMap() = 0;
  virtual void ShowMsgBox(const std::string& info) = 0;
  virtual void ShowAddVarPanel() = 0;
  virtual void ShowShortCut(MapElement* element) = 0;
  virtual bool TryHideShortCut() = 0;
  // The desktop save dialog.
  virtual void FileSaveAs() = 0;
};

class IPalettePanel {
 public:
  virtual ~IPalettePanel() = default;
  virtual void InitPanel() = 0;
};

}  // namespace Client::MapEditor
