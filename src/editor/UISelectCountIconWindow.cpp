/*
 * Offers directions as words with a turned arrow, following one of two rule sets depending on
 * whether the asker is a UIBehaviorFace. The value list, the word and the rotation each make that
 * same test, so they have to be changed together. The number itself is read and written through
 * UISelectCountWindow, so a direction is stored as an ordinary IntVal.
 */
#include "editor/UISelectCountIconWindow.h"

#include "config/TextConfig.h"
#include "config/TextType.h"
#include "editor/UIBehaviors.h"
#include "editor/UIIntVal.h"
#include "editor/UISelectCountWindow.h"
#include "resource/RTexture.h"

namespace Client {

namespace {
bool IsFace(IParamNumber* asker) { return dynamic_cast<UIBehaviorFace*>(asker) != nullptr; }
std::string Text(TEXT_TYPE id) { return TextConfig::GetString(static_cast<int>(id)); }
}  // namespace

void UISelectCountIconWindow::RegisterType() { RegisterPicker<UISelectCountIconWindow>(kTypeName); }

engine::Quat UISelectCountIconWindow::GetIconRotate(IParamNumber* asker, int value) {
  if (IsFace(asker)) {
    int degrees = 0;
    // 1 and 3 are set by hand because the general rule gives them the other way round: 1 x 90 is
    // 90 and 3 x 90 is 270. The product is formed in 64 bits, since an int from 23,860,930 up
    // would overflow when multiplied by 90.
    if (value == 1) degrees = 270;
    else if (value == 3) degrees = 90;
    else degrees = static_cast<int>((static_cast<int64_t>(value) * 90) % 360);
    return engine::Quat::Euler({0, 0, static_cast<float>(degrees)});
  }
  return value >= 0 ? engine::Quat::Euler({0, 180, 0}) : engine::Quat();
}

std::vector<int> UISelectCountIconWindow::Values(IParamNumber* asker) {
  if (IsFace(asker)) return {1, 3, 4, 2};
  return {-1, 1};
}

std::string UISelectCountIconWindow::GetIconText(IParamNumber* asker, int value) {
  if (!IsFace(asker)) return Text(value < 0 ? TEXT_TYPE::DIRECT_LEFT : TEXT_TYPE::DIRECT_RIGHT);
  switch (value) {
    case 1: return Text(TEXT_TYPE::DIRECT_UP);
    case 3: return Text(TEXT_TYPE::DIRECT_DOWN);
    case 4: return Text(TEXT_TYPE::DIRECT_LEFT);
    case 2: return Text(TEXT_TYPE::DIRECT_RIGHT);
    default: return {};
  }
}

void UISelectCountIconWindow::ShowParam() {
  IParamNumber* asker = curParam();
  if (!asker) return;
  // An asker without a number reads as 0, which is in neither value list, so no button is shown as
  // chosen.
  const int current = UISelectCountWindow::CurrentValue(asker);
  engine::Sprite* icon = RTexture::LoadSprite(IsFace(asker) ? kDirectIcon : kTurnIcon);
  for (const int value : Values(asker)) {
    const std::string label = GetIconText(asker, value);
    engine::SceneObject* item = MakeItem(label);
    if (!item) continue;
    PaintLabelItem(*item, label, value == current, AskerType());
    if (engine::Transform* child = item->transform().Find("Icon"))
      if (auto* image = child->sceneObject().GetComponent<engine::Image>()) {
        if (icon) image->set_sprite(icon);
        // The arrow copies the colour PaintLabelItem has just given the text, so this has to come
        // after the painting.
        if (auto* text = item->GetComponentInChildren<engine::Text>(true)) image->set_color(text->color());
        image->transform().set_localRotation(GetIconRotate(asker, value));
      }
    // asker is a plain pointer that does not show when its block is gone; the captured Ref does,
    // and the click tests it before writing.
    engine::Ref<engine::Object> life = m_CurParamLife;
    OnItemClick(*item, [asker, life, value] {
      if (life) UISelectCountWindow::WriteValue(asker, value);
    });
  }
  UIIntVal* number = asker->number();
  PlaceFrame(number ? number->GetCountButtonRect() : nullptr);
}

}  // namespace Client
