/*
 * Offers the fixed numbers in kValues and replaces the asker's number with the one clicked.
 * CurrentValue and WriteValue are static and accept a null asker, and the icon picker uses them
 * too.
 */
#include "editor/UISelectCountWindow.h"

#include <memory>

#include "editor/UIIntVal.h"
#include "puzzle/code/IntVal.h"

namespace Client {

void UISelectCountWindow::RegisterType() { RegisterPicker<UISelectCountWindow>(kTypeName); }

int UISelectCountWindow::CurrentValue(IParamNumber* asker) {
  UIIntVal* number = asker ? asker->number() : nullptr;
  std::shared_ptr<Game::Code::IntVal> value = number ? number->val() : nullptr;
  return value ? value->val() : 0;
}

void UISelectCountWindow::WriteValue(IParamNumber* asker, int value) {
  // Passes a new IntVal instead of editing the one val() returns; without an asker or a number
  // view nothing is written.
  if (UIIntVal* number = asker ? asker->number() : nullptr) number->set_val(std::make_shared<Game::Code::IntVal>(value));
}

void UISelectCountWindow::ShowParam() {
  IParamNumber* asker = curParam();
  if (!asker) return;
  const int current = CurrentValue(asker);
  for (size_t i = 0; i < std::size(kValues); ++i) {
    const int value = kValues[i];
    // The name carries the position counted from 1, not the value.
    engine::SceneObject* item = MakeItem(std::to_string(i + 1));
    if (!item) continue;
    PaintLabelItem(*item, std::to_string(value), value == current, AskerType());
    engine::Ref<engine::Object> life = m_CurParamLife;
    OnItemClick(*item, [asker, life, value] {
      // A block that is gone by the time of the click is not written to, though the picker still
      // closes.
      if (life) WriteValue(asker, value);
    });
  }
  UIIntVal* number = asker->number();
  PlaceFrame(number ? number->GetCountButtonRect() : nullptr);
}

}  // namespace Client
