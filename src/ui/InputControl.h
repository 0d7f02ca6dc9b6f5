#pragma once
// Show and hide buttons of a password field. Each time it is switched on the
// field is emptied and its text masked.

#include "engine/scene/SceneBehaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"

namespace Client {

class InputControl : public engine::SceneBehaviour {
 public:
  // Plain text; the "hide" button shows. Only with all three references set.
  void SetPassWordShow();
  // Masked text; the "show" button shows. Only with all three references set.
  void SetPassWordHide();
  void ClearInput();

  void OnEnabled() override;

  engine::Ref<engine::SceneObject> showPassWord;
  engine::Ref<engine::SceneObject> hidePassWord;
  engine::Ref<engine::InputField> inputField;

 private:
  void Apply(bool visible);
};

}  // namespace Client
