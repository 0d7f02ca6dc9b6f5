#include "editor/UISelectCountIconWindow.h"

#include "editor/UIBehaviors.h"

namespace Client {

engine::Quat UISelectCountIconWindow::GetIconRotate(IParamNumber* asker, int value) {
  if (dynamic_cast<UIBehaviorFace*>(asker)) {
    int degrees = 0;
    if (value == 1) degrees = 270;
    else if (value == 3) degrees = 90;
    else degrees = static_cast<int>((static_cast<int64_t>(value) * 90) % 360);
    return engine::Quat::Euler({0, 0, static_cast<float>(degrees)});
  }
  return value >= 0 ? engine::Quat::Euler({0, 180, 0}) : engine::Quat();
}

}  // namespace Client
