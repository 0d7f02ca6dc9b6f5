#pragma once
// The direction picker of the direction test: in front, behind, left, right.
// Its display rule (the text of a direction) is shared with the test's view.

#include <string>

#include "editor/UISelectBaseWindow.h"

namespace Client {

class UISelectDirectWindow : public UISelectBaseWindow<IParamDirect> {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Game/UISelectDirectWindow";
  static constexpr const char* kTypeName = "Client.UISelectDirectWindow";
  static constexpr int kValues[] = {1, 3, 4, 2};
  static void RegisterType();

  // CONDITION_DIRECT_UP for 1, _RIGHT for 2, _DOWN for 3, _LEFT for 4; an empty text otherwise.
  static std::string GetIconText(IParamDirect* asker, int direct);

  void ShowParam() override;
};

}  // namespace Client
