#pragma once
// The character picker of the direction test: one head picture per kind of
// character the map lists for pickers (its paramNpcInit), each the first
// character of that kind on the map. A map without such characters opens an
// empty picker.

#include "editor/UISelectBaseWindow.h"

namespace Client {

class UISelectNpcWindow : public UISelectBaseWindow<IParamNpc> {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Game/UISelectNpcWindow";
  static constexpr const char* kTypeName = "Client.UISelectNpcWindow";
  static void RegisterType();

  void ShowParam() override;
};

}  // namespace Client
