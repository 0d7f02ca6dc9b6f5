#pragma once
// The count picker: 1 to 6 for a number value's button.

#include "editor/UISelectBaseWindow.h"

namespace Client {

class UISelectCountWindow : public UISelectBaseWindow<IParamNumber> {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Game/UISelectCountWindow";
  static constexpr const char* kTypeName = "Client.UISelectCountWindow";
  static constexpr int kValues[] = {1, 2, 3, 4, 5, 6};
  static void RegisterType();

  void ShowParam() override;
  // The number shown now (0 without one).
  static int CurrentValue(IParamNumber* asker);
  // A new number of that value becomes the holder's value.
  static void WriteValue(IParamNumber* asker, int value);
};

}  // namespace Client
