/*
 * Offers addition and subtraction and passes the choice to the asker's set_operatorType. The
 * wording depends on the asker, and UIIntValOperation calls the same GetIconText for its own
 * label, so button and block read alike.
 */
#include "editor/UISelectOperatorWindow.h"

#include "config/TextConfig.h"
#include "config/TextType.h"
#include "editor/BlockParams.h"
#include "editor/UISentenceVars.h"

namespace Client {

namespace Code = Game::Code;

void UISelectOperatorWindow::RegisterType() { RegisterPicker<UISelectOperatorWindow>(kTypeName); }

std::string UISelectOperatorWindow::GetIconText(IParamOperator* asker, Code::OperatorType type) {
  // A UISentenceChgVar gets the _EQ texts, so ADD gives OPERATOR_ADD_EQ there and OPERATOR_ADD
  // elsewhere. A null asker fails the cast and gets the plain form.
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

void UISelectOperatorWindow::ShowParam() {
  IParamOperator* asker = curParam();
  if (!asker) return;
  const Code::OperatorType current = asker->operatorType();
  for (const Code::OperatorType value : {Code::OperatorType::ADD, Code::OperatorType::SUB}) {
    const std::string label = GetIconText(asker, value);
    engine::SceneObject* item = MakeItem(label);
    if (!item) continue;
    PaintLabelItem(*item, label, value == current, AskerType());
    engine::Ref<engine::Object> life = m_CurParamLife;
    OnItemClick(*item, [asker, life, value] {
      // The asker updates its own label in set_operatorType when it is a UIIntValOperation, so the
      // picker has nothing to refresh.
      if (life) asker->set_operatorType(value);
    });
  }
  // Placed after the loop, when the grid holds the new buttons to be counted.
  PlaceFrame(asker->GetOperatorButtonRect());
}

}  // namespace Client
