#pragma once
// The share of players the child has beaten, as a percentage; opened by the
// chapter map's star button with the rate as text.

#include <any>
#include <string>

#include "engine/base/Object.h"
#include "engine/ui/Text.h"
#include "ui/WWindow.h"

namespace Client {

class StarTipsPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/StarTipsPanel";

  using WWindow::Show;
  void Show(std::any param) override;
  // The message followed by "%".
  void SetContent(const std::string& message);
  void OnCloseClick() { ToBack(); }

  engine::Ref<engine::Text> text;
};

}  // namespace Client
