#pragma once
// The direction icon picker's display rule, shared with the icon views: how
// far a direction icon turns for a value.

#include "engine/base/Math.h"

namespace Client {

class IParamNumber;

class UISelectCountIconWindow {
 public:
  // For a face block: 270 degrees in the screen plane for 1, 90 for 3, else
  // (value x 90) remainder 360 (2 gives 180, 4 gives 0). For any other asker
  // (the turn block): mirrored about the vertical axis for 0 or more, not
  // turned for a negative value.
  static engine::Quat GetIconRotate(IParamNumber* asker, int value);
};

}  // namespace Client
