#pragma once
// The tutorial guide window, opened on top of the coding window when a level
// that has guide steps starts.

#include "ui/WWindow.h"

namespace Client {

class UIGuideWindow : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Game/UIGuideWindow";

  // Shows the window with the level's guide key when the guide has steps for
  // the level being played; otherwise nothing.
  static void ShowGuide();
};

}  // namespace Client
