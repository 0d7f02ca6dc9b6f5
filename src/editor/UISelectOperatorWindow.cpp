#include "editor/UISelectOperatorWindow.h"

#include "config/TextConfig.h"
#include "config/TextType.h"
#include "editor/BlockParams.h"
#include "editor/UISentenceVars.h"

namespace Client {

namespace Code = Game::Code;

std::string UISelectOperatorWindow::GetIconText(IParamOperator* asker, Code::OperatorType type) {
  const bool change = dynamic_cast<UISentenceChgVar*>(asker) != nullptr;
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
