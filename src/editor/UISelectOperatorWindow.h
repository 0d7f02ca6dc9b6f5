#pragma once
// The operator picker's display rule, shared with the arithmetic and change
// blocks: the text of an operator.

#include <string>

#include "puzzle/code/IntMath.h"

namespace Client {

class IParamOperator;

class UISelectOperatorWindow {
 public:
  // A change statement shows "add"/"subtract" wording (OPERATOR_ADD_EQ,
  // OPERATOR_SUB_EQ), any other asker the signs (OPERATOR_ADD, OPERATOR_SUB);
  // multiplication and division give an empty text.
  static std::string GetIconText(IParamOperator* asker, Game::Code::OperatorType type);
};

}  // namespace Client
