#pragma once
// An editor panel: a window object with a show/hide protocol and an optional
// modal backdrop. ShowPanel (modal) first opens a half-black blocker under the
// panel's parent (closing the one of an earlier showing), whose left click
// hides the panel when it closes by itself; then the panel becomes its
// parent's last child (drawn above the blocker), takes the given position
// when asked, and shows. HidePanel closes the blocker, if any, and hides the
// panel.

#include <optional>
#include <string>

#include "engine/base/Math.h"
#include "ui/WObject.h"

namespace Client::MapEditor::UI {

class BasePanel : public WObject {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.BasePanel";

  // The key of the blocker of the last modal ShowPanel; empty without one.
  std::optional<int> ModalKey;

  virtual void InitPanel() {}
  virtual void InitPanel(const std::string& value);
  virtual void ShowPanel(bool modal, bool isAutoClose, engine::Vec2 pos, bool usePosition = true);
  virtual void HidePanel();
};

}  // namespace Client::MapEditor::UI
