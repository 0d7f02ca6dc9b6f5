#pragma once
// A one- or multi-line text entry. A press selects and focuses it; typed
// characters (the frame's input text) edit it while focused; Return ends a
// single-line edit, Escape cancels back to the text before the edit; losing
// the selection ends the edit. The label shows the text (masked for
// passwords); the "Placeholder" graphic shows while the text is empty.

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;
class Graphic;

class InputField : public Selectable, public IUpdateSelectedHandler, public IPointerClickHandler, public ISubmitHandler {
 public:
  enum class ContentType { Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4,
                           Name = 5, EmailAddress = 6, Password = 7, Pin = 8, Custom = 9 };
  enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
  using OnChangeEvent = UIEvent<const std::string&>;
  using SubmitEvent = UIEvent<const std::string&>;

  const std::string& text() const { return m_Text; }
  void set_text(const std::string& t) { SetText(t, true); }
  void SetTextWithoutNotify(const std::string& t) { SetText(t, false); }
  ContentType contentType() const { return m_ContentType; }
  void set_contentType(ContentType t);
  LineType lineType() const { return m_LineType; }
  void set_lineType(LineType t) { m_LineType = t; }
  bool multiLine() const { return m_LineType != LineType::SingleLine; }
  int characterLimit() const { return m_CharacterLimit; }
  void set_characterLimit(int n);
  char asteriskChar() const { return m_AsteriskChar; }
  void set_asteriskChar(char c) { m_AsteriskChar = c; UpdateLabel(); }
  bool readOnly() const { return m_ReadOnly; }
  void set_readOnly(bool v) { m_ReadOnly = v; }
  Text* textComponent() const;
  void set_textComponent(Text* t);
  // The placeholder: set, or else the child named "Placeholder".
  Graphic* placeholder() const;
  void set_placeholder(Graphic* g);
  OnChangeEvent& onValueChanged() { return m_OnValueChanged; }
  SubmitEvent& onEndEdit() { return m_OnEndEdit; }
  bool isFocused() const { return m_Focused; }
  bool wasCanceled() const { return m_WasCanceled; }

  void ActivateInputField();
  void DeactivateInputField();
  // Applies typed characters as if entered from the keyboard.
  void AppendTyped(const std::string& chars);

  // The field being edited, if any.
  static InputField* focusedField();

  void OnUpdateSelected(BaseEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnStart() override { UpdateLabel(); }
  void OnEnabled() override;
  void OnDisabled() override;

  std::string m_Text;
  ContentType m_ContentType = ContentType::Standard;
  LineType m_LineType = LineType::SingleLine;
  int m_CharacterLimit = 0;
  char m_AsteriskChar = '*';
  bool m_ReadOnly = false;
  OnChangeEvent m_OnValueChanged;
  SubmitEvent m_OnEndEdit;

 private:
  void SetText(const std::string& t, bool notify);
  void UpdateLabel();
  std::string Validate(const std::string& current, char32_t c) const;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  bool m_Focused = false;
  bool m_WasCanceled = false;
  std::string m_OriginalText;
};

}  // namespace engine
