/*
 * Builds the direction buttons and passes the clicked number to the asker's set_direct.
 * GetIconText supplies both the label and the end of the button's object name.
 */
#include "editor/UISelectDirectWindow.h"

#include "config/TextConfig.h"
#include "config/TextType.h"

namespace Client {

void UISelectDirectWindow::RegisterType() { RegisterPicker<UISelectDirectWindow>(kTypeName); }

std::string UISelectDirectWindow::GetIconText(IParamDirect*, int direct) {
  switch (direct) {
    case 1: return TextConfig::GetString(static_cast<int>(TEXT_TYPE::CONDITION_DIRECT_UP));
    case 2: return TextConfig::GetString(static_cast<int>(TEXT_TYPE::CONDITION_DIRECT_RIGHT));
    case 3: return TextConfig::GetString(static_cast<int>(TEXT_TYPE::CONDITION_DIRECT_DOWN));
    case 4: return TextConfig::GetString(static_cast<int>(TEXT_TYPE::CONDITION_DIRECT_LEFT));
    default: return {};
  }
}

void UISelectDirectWindow::ShowParam() {
  IParamDirect* asker = curParam();
  if (!asker) return;
  // A direction outside 1 to 4 matches no button, so none is shown as chosen.
  const int current = asker->direct();
  // The order 1, 3, 4, 2 puts up and down before left and right.
  for (const int value : kValues) {
    const std::string label = GetIconText(asker, value);
    engine::SceneObject* item = MakeItem(label);
    if (!item) continue;
    PaintLabelItem(*item, label, value == current, AskerType());
    engine::Ref<engine::Object> life = m_CurParamLife;
    OnItemClick(*item, [asker, life, value] {
      // The Ref is tested first because asker may point to a block that no longer exists.
      if (life) asker->set_direct(value);
    });
  }
  PlaceFrame(asker->GetDirectButtonRect());
}

}  // namespace Client
