/*
 * Writes a number into the text component on the same object and tints it, looking the component
 * up on first use; without one, both updates do nothing.
 */
#include "editor/CodeLineNum.h"

namespace Client {

engine::Text* CodeLineNum::text() {
  if (!m_Text) m_Text = engine::Ref<engine::Text>(sceneObject().GetComponent<engine::Text>());
  return m_Text.get();
}

void CodeLineNum::UpdateLineNum(int num) {
  if (engine::Text* t = text()) {
    t->set_text(std::to_string(num));
    t->set_color(unSlectedColor);
  }
}

void CodeLineNum::UpdateSelectedStatus(bool selected) {
  if (engine::Text* t = text()) t->set_color(selected ? engine::Color(1, 1, 1, 1) : unSlectedColor);
}

}  // namespace Client
