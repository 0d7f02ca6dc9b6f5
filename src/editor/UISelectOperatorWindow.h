#pragma once
// The operator picker of the arithmetic values and the change-variable
// sentence: add and subtract. Its display rule (the text of an operator) is
// shared with those blocks.

#include <string>

#include "editor/UISelectBaseWindow.h"
#include "puzzle/code/IntMath.h"

namespace Client {

class UISelectOperatorWindow : public UISelectBaseWindow<IParamOperator> {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Game/UISelectOperatorWindow";
  static constexpr const char* kTypeName = "Client.UISelectOperatorWindow";
  static void RegisterType();

  // A change statement shows "add"/"subtract" wording (OPERATOR_ADD_EQ,
  // OPERATOR_SUB_EQ), any other asker the signs (OPERATOR_ADD, OPERATOR_SUB);
  // multiplication and division give an empty text.
  static std::string GetIconText(IParamOperator* asker, Game::Code::OperatorType type);

  void ShowParam() override;
};

}  // namespace Client
