#pragma once
// The direction icon picker of the turn and face blocks: up, down, left and
// right for a face block, left (-1) and right (1) for a turn, each with its
// word and an arrow icon turned to the value. Its display rule (how far an
// icon turns) is shared with the icon views.

#include <string>
#include <vector>

#include "editor/UISelectBaseWindow.h"
#include "engine/base/Math.h"

namespace Client {

class UISelectCountIconWindow : public UISelectBaseWindow<IParamNumber> {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Game/UISelectCountIconWindow";
  static constexpr const char* kTypeName = "Client.UISelectCountIconWindow";
  static constexpr const char* kDirectIcon = "Kelmarks/Textures/exe_param_direct";
  static constexpr const char* kTurnIcon = "Kelmarks/Textures/exe_param_turn";
  static void RegisterType();

  // For a face block: 270 degrees in the screen plane for 1, 90 for 3, else
  // (value x 90) remainder 360 (2 gives 180, 4 gives 0). For any other asker
  // (the turn block): mirrored about the vertical axis for 0 or more, not
  // turned for a negative value.
  static engine::Quat GetIconRotate(IParamNumber* asker, int value);
  // The values offered, in button order: 1, 3, 4, 2 for a face block, -1, 1 otherwise.
  static std::vector<int> Values(IParamNumber* asker);
  // DIRECT_UP, _DOWN, _LEFT, _RIGHT for a face block's 1, 3, 4, 2; DIRECT_LEFT
  // below 0 and DIRECT_RIGHT otherwise for a turn.
  static std::string GetIconText(IParamNumber* asker, int value);

  void ShowParam() override;
};

}  // namespace Client
