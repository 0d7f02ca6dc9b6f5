#pragma once
// The level-start map tip: a character says a few lines about the map before
// play ("maptip.xml"). This build shows no tip yet: the level start goes on at once.

#include <functional>

#include "ui/WWindow.h"

namespace Client {

class UIMapTipWindow : public WWindow {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kPath = "Kelmarks/UI/Game/UIMapTipWindow";

  // Shows the level's tip, then `finish`; `finish` at once without a tip.
  static void StartMapTip(Action finish);
  // Whether the level being played has a tip.
  static bool HasTip();
};

}  // namespace Client
