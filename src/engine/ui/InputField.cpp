/*
 * Keeps an editable string and the label and placeholder that show it, with at most one field
 * focused at a time. While the field is focused, OnUpdateSelected gathers a frame's keys and hands
 * them to AppendTyped, which filters each character through Validate and stores the result with
 * SetText. SetText cuts to the limit, refreshes the label, then notifies. Press, click, submit and
 * select all lead to ActivateInputField; Return, Escape, deselection and disabling lead to
 * DeactivateInputField, which fires the end-edit event.
 */
#include "engine/ui/InputField.h"

#include "engine/base/Utf8Codec.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
Ref<InputField>& Focused() {
  static Ref<InputField> f;
  return f;
}
}  // namespace

InputField* InputField::focusedField() { return Focused().get(); }

Text* InputField::textComponent() const {
  if (Text* t = textComponent_.get()) return t;
  // The label: a child "Text" (the usual template), else the first Text below that is not the placeholder.
  if (Transform* t = transform().Find("Text"))
    if (auto* label = t->sceneObject().GetComponent<Text>()) return label;
  return nullptr;
}
void InputField::set_textComponent(Text* t) {
  textComponent_ = Ref<Text>(t);
  UpdateLabel();
}

Graphic* InputField::placeholder() const {
  if (Graphic* g = placeholder_.get()) return g;
  if (Transform* t = transform().Find("Placeholder")) return t->sceneObject().GetComponent<Graphic>();
  return nullptr;
}
void InputField::set_placeholder(Graphic* g) {
  placeholder_ = Ref<Graphic>(g);
  UpdateLabel();
}

// Text already in the field is not checked against the new type; only its display changes.
void InputField::set_contentType(ContentType t) {
  m_ContentType = t;
  if (t == ContentType::Password || t == ContentType::Pin) m_LineType = LineType::SingleLine;
  UpdateLabel();
}

// Zero means no limit, and negative values become zero. Lowering the limit to 3 with "hello" in
// the field leaves "hel" and notifies listeners.
void InputField::set_characterLimit(int n) {
  m_CharacterLimit = n < 0 ? 0 : n;
  if (m_CharacterLimit > 0 && utf8::Length(m_Text) > static_cast<size_t>(m_CharacterLimit))
    SetText(utf8::Prefix(m_Text, static_cast<size_t>(m_CharacterLimit)), true);
}

// Compares after cutting: with limit 3 and "abc" held, setting "abcd" changes nothing and notifies
// nobody. Validate is not applied here, so text set from code may hold characters that typing
// would refuse.
void InputField::SetText(const std::string& t, bool notify) {
  std::string v = t;
  if (m_CharacterLimit > 0 && utf8::Length(v) > static_cast<size_t>(m_CharacterLimit))
    v = utf8::Prefix(v, static_cast<size_t>(m_CharacterLimit));
  if (v == m_Text) return;
  m_Text = v;
  UpdateLabel();
  if (notify) m_OnValueChanged.Invoke(m_Text);
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent()) {
    if (m_ContentType == ContentType::Password || m_ContentType == ContentType::Pin)
      label->set_text(std::string(utf8::Length(m_Text), m_AsteriskChar));
    else
      label->set_text(m_Text);
  }
  // Depends on the text alone, so an empty field keeps its placeholder while focused.
  if (Graphic* ph = placeholder()) ph->set_enabled(m_Text.empty());
}

// Gives the character as UTF-8, or an empty string when the content type refuses it, so the caller
// can append the result either way.
std::string InputField::Validate(const std::string& current, char32_t c) const {
  auto digit = [](char32_t ch) { return ch >= '0' && ch <= '9'; };
  switch (m_ContentType) {
    case ContentType::IntegerNumber:
    case ContentType::Pin:
      if (digit(c) || (c == '-' && current.empty() && m_ContentType == ContentType::IntegerNumber)) break;
      return {};
    case ContentType::DecimalNumber:
      // A minus is taken only as the first character and a point only once: "-1.5" passes, while a
      // second point after it is dropped.
      if (digit(c) || (c == '-' && current.empty()) || (c == '.' && current.find('.') == std::string::npos)) break;
      return {};
    case ContentType::Alphanumeric:
      if (digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) break;
      return {};
    default:
      break;
  }
  std::string out;
  utf8::Append(out, c);
  return out;
}

// Edits a copy and stores it once, so a batch gives at most one change notice. With "ab" held,
// "c\bd" gives "abd".
void InputField::AppendTyped(const std::string& chars) {
  if (m_ReadOnly) return;
  std::string value = m_Text;
  bool ended = false;
  for (char32_t c : utf8::Decode(chars)) {
    if (c == '\b') {
      if (!value.empty()) value = utf8::Prefix(value, utf8::Length(value) - 1);
      continue;
    }
    if (c == '\r' || c == '\n') {
      if (m_LineType == LineType::MultiLineNewline) {
        c = '\n';
      } else {
        // Characters after the Return in the same batch are dropped; those before it are still
        // stored below.
        ended = true;
        break;
      }
    }
    if (c < 0x20 && c != '\n' && c != '\t') continue;
    if (m_CharacterLimit > 0 && utf8::Length(value) >= static_cast<size_t>(m_CharacterLimit)) continue;
    value += Validate(value, c);
  }
  const Ref<InputField> self(this);
  SetText(value, true);
  if (ended && self) DeactivateInputField();  // unless a listener destroyed the field at once
}

void InputField::ActivateInputField() {
  // The m_Focused test matters because one press can arrive here through select, down and click;
  // running again would overwrite the text that Escape restores.
  if (!isActiveAndEnabled() || !IsInteractable() || m_Focused) return;
  if (InputField* other = Focused().get(); other && other != this) other->DeactivateInputField();
  m_Focused = true;
  m_WasCanceled = false;
  m_OriginalText = m_Text;
  Focused() = Ref<InputField>(this);
}

void InputField::DeactivateInputField() {
  if (!m_Focused) return;
  // Cleared before any listener runs, so a listener that disables or deselects the field does not
  // end the edit twice.
  m_Focused = false;
  if (Focused().get() == this) Focused() = nullptr;
  if (m_WasCanceled) SetText(m_OriginalText, true);
  m_OnEndEdit.Invoke(m_Text);
}

void InputField::OnUpdateSelected(BaseEventData& e) {
  if (!m_Focused) return;
  if (Input::GetKeyDown(KeyCode::Escape)) {
    m_WasCanceled = true;
    DeactivateInputField();
    e.Use();
    return;
  }
  std::string typed = Input::inputString();
  if (Input::GetKeyDown(KeyCode::Backspace)) typed += '\b';
  // Adds a line break only when the input text has none, so one Return cannot enter two.
  if ((Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) &&
      typed.find('\n') == std::string::npos && typed.find('\r') == std::string::npos)
    typed += '\n';
  if (!typed.empty()) AppendTyped(typed);
  e.Use();
}

void InputField::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  // Restarts editing on a field that is still selected after Return ended its edit.
  if (e.button() == PointerEventData::InputButton::Left && m_HasSelection) ActivateInputField();
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button() != PointerEventData::InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
  if (!IsActive() || !IsInteractable()) return;
  if (!m_Focused) ActivateInputField();
}

void InputField::OnSelect(BaseEventData& e) {
  Selectable::OnSelect(e);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
  const Ref<InputField> self(this);
  DeactivateInputField();
  if (self) Selectable::OnDeselect(e);  // unless an end-edit listener destroyed the field at once
}

void InputField::OnEnabled() {
  Selectable::OnEnabled();
  UpdateLabel();
}

void InputField::OnDisabled() {
  DeactivateInputField();
  Selectable::OnDisabled();
}

}  // namespace engine
