#pragma once
// The player picker of the action blocks and the direction test: one head
// picture per player the block's command row allows.

#include "editor/UISelectBaseWindow.h"

namespace Client {

class UISelectPlayerWindow : public UISelectBaseWindow<IParamPlayer> {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Game/UISelectPlayerWindow";
  static constexpr const char* kTypeName = "Client.UISelectPlayerWindow";
  static void RegisterType();

  void ShowParam() override;
};

}  // namespace Client
