#include "editor/UISelectOperatorWindow.h"

#include "config/TextConfig.h"
#include "config/TextType.h"
#include "editor/BlockParams.h"

namespace Client {

namespace Code = Game::Code;

std::string UISelectOperatorWindow::GetIconText(IParamOperator* asker, Code::OperatorType type) {
  // The change statement is the one operator holder of the variable category.
  const bool change = asker && asker->cmdType() == CmdType::Variable;
  switch (type) {
    case Code::OperatorType::ADD:
      return TextConfig::GetString(static_cast<int>(change ? TEXT_TYPE::OPERATOR_ADD_EQ : TEXT_TYPE::OPERATOR_ADD));
    case Code::OperatorType::SUB:
      return TextConfig::GetString(static_cast<int>(change ? TEXT_TYPE::OPERATOR_SUB_EQ : TEXT_TYPE::OPERATOR_SUB));
    default:
      return {};
  }
}

}  // namespace Client
