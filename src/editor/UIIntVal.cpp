/*
 * Shows a model number as text or as a turned icon, and opens a picker window when its button is
 * tapped. set_val stores the value and refreshes the display, while the holder set through
 * set_paramNumber is what a tap passes to the window. Child components are searched for on first
 * use and then cached.
 */
#include "editor/UIIntVal.h"

#include "editor/DragItemButton.h"
#include "editor/UISelectCountIconWindow.h"
#include "ui/UIManager.h"

namespace Client {

namespace Code = Game::Code;

// The text is written only here, so a value object changed in place needs another set_val to show.
// A null value leaves the old text standing.
void UIIntVal::set_val(std::shared_ptr<Code::IntVal> value) {
  m_Expression = std::move(value);
  if (engine::Text* text = variableText())
    if (m_Expression) text->set_text(m_Expression->ToString());
}

engine::Text* UIIntVal::variableText() {
  // The flag also remembers a failed search, so a template without "val" is searched only once.
  if (!m_VariableTextLooked) {
    m_VariableTextLooked = true;
    if (engine::Transform* child = cachedTransform()->Find("val"))
      m_VariableText = engine::Ref<engine::Text>(child->sceneObject().GetComponent<engine::Text>());
  }
  return m_VariableText.get();
}

void UIIntVal::set_paramNumber(IParamNumber* holder) {
  m_ParamNumber = holder;
  // The second handle tracks the holder's life, as the raw pointer cannot. A holder that is no
  // engine::Object leaves it empty, and paramNumber() then returns null.
  m_ParamNumberLife = engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(holder));
}

engine::RectTransform* UIIntVal::GetCountButtonRect() {
  engine::Text* text = variableText();
  return text ? dynamic_cast<engine::RectTransform*>(&text->transform()) : nullptr;
}

DragItemButton* UIIntVal::OwnButton() const { return sceneObject().GetComponent<DragItemButton>(); }

void UIIntVal::OnAwake() {
  if (DragItemButton* button = OwnButton()) button->onClick.Add(Delegate<>(this, &UIIntVal::OnValueClick));
  UIVariable::OnAwake();
}

// The std::any holds an IParamNumber*, so the window has to cast to exactly that type; the pointer
// is null once the holder is gone.
void UIIntVal::OnValueClick() { UIManager::ShowWindow(kSelectCountWindow, std::any(paramNumber())); }

void UIIntValIcon::set_val(std::shared_ptr<Code::IntVal> value) {
  UIIntVal::set_val(std::move(value));
  engine::Image* icon = paramIcon();
  if (!icon || !m_Expression) return;
  // The rotation depends on the holder as well as the number, so set_paramNumber belongs before
  // set_val; setting it later does not turn the icon.
  icon->transform().set_localRotation(UISelectCountIconWindow::GetIconRotate(paramNumber(), val()->val()));
}

engine::Image* UIIntValIcon::paramIcon() {
  // An icon given through set_paramIcon takes precedence and no search is made.
  if (!m_ParamIconLooked && !m_ParamIcon) {
    m_ParamIconLooked = true;
    if (engine::Transform* child = cachedTransform()->Find("Icon"))
      m_ParamIcon = engine::Ref<engine::Image>(child->sceneObject().GetComponent<engine::Image>());
  }
  return m_ParamIcon.get();
}

engine::RectTransform* UIIntValIcon::GetCountButtonRect() {
  if (engine::Image* icon = paramIcon()) return dynamic_cast<engine::RectTransform*>(&icon->transform());
  return UIIntVal::GetCountButtonRect();
}

void UIIntValIcon::OnAwake() {
  UIIntVal::OnAwake();
  if (DragItemButton* button = OwnButton()) {
    // The base has already added a handler, and a pointer to a virtual method reaches the
    // override. Without Clear, one tap would open the icon picker twice.
    button->onClick.Clear();
    button->onClick.Add(Delegate<>(this, &UIIntValIcon::OnValueClick));
  }
}

void UIIntValIcon::OnValueClick() { UIManager::ShowWindow(kSelectCountIconWindow, std::any(paramNumber())); }

// Gives an empty string when the model object is missing or no variable, whereas val() throws for
// an object of the wrong class.
std::string UIIntValVariable::valName() const {
  auto variable = std::dynamic_pointer_cast<Code::IntValVariable>(m_Expression);
  return variable ? variable->valName() : std::string();
}

}  // namespace Client
