/*
 * Switches a password field between masked and plain text, with Apply as the one place that keeps
 * the buttons and the content type in step.
 */
#include "ui/InputControl.h"

namespace Client {

void InputControl::OnEnabled() {
  ClearInput();
  SetPassWordHide();
}

void InputControl::ClearInput() {
  if (inputField) inputField->set_text("");
}

void InputControl::SetPassWordShow() { Apply(true); }
void InputControl::SetPassWordHide() { Apply(false); }

void InputControl::Apply(bool visible) {
  // Checked before anything changes, so a partly wired object is left as it was instead of half
  // switched.
  if (!showPassWord || !hidePassWord || !inputField) return;
  showPassWord->SetActive(visible);
  hidePassWord->SetActive(!visible);
  // Switched off and on so the new content type shows at once.
  inputField->set_enabled(false);
  inputField->set_contentType(visible ? engine::InputField::ContentType::Standard
                                      : engine::InputField::ContentType::Password);
  inputField->set_enabled(true);
}

}  // namespace Client
