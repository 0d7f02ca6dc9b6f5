#pragma once
// The two-step windows of the older account service: registration by mobile
// number and password reset. Step 1 sends a text-message code and checks it;
// step 2 takes the password twice. Each showing starts again at step 1. The
// end is posted on the bus ("register_finished", "gorgotmm_finished") with
// the answer's code, where the begin window refreshes its buttons. No length
// rule applies to the passwords (the server checks them).

#include <memory>
#include <string>

#include "account/SmsCodeWindow.h"
#include "engine/ui/InputField.h"
#include "net/NHSender.h"

namespace Client {

enum class REGSTER_TYPE : int { Step1 = 0, Step2 = 1 };
enum class FORGOT_TYPE : int { Step1 = 0, Step2 = 1 };

class CodeStepWindow : public SmsCodeWindow {
 public:
  using WWindow::Show;
  void Show() override;
  virtual void Clear();
  void Step(int step);
  void OnNextClick();
  void OnSendCodeClick();

  engine::Ref<engine::SceneObject> objStep1;
  engine::Ref<engine::SceneObject> objStep2;
  engine::Ref<engine::InputField> mobileNumber;
  engine::Ref<engine::InputField> codeNumber;
  engine::Ref<engine::InputField> passWord;
  engine::Ref<engine::InputField> passWordComfire;
  int stepValue = 0;

 protected:
  std::string Text(const engine::Ref<engine::InputField>& input) const { return input ? input->text() : ""; }
  virtual std::shared_ptr<Framework::NHSender> SendCodeRequest(const std::string& mobile) = 0;
  virtual std::shared_ptr<Framework::NHSender> CheckCodeRequest(const std::string& mobile, const std::string& code) = 0;
  // The request of step 2, and what its success does.
  virtual std::shared_ptr<Framework::NHSender> FinishRequest() = 0;
  virtual void OnFinished(int code) = 0;
};

class UIRegsterWindow : public CodeStepWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Login/UIRegsterWindow";
  void Clear() override;
  REGSTER_TYPE type() const { return static_cast<REGSTER_TYPE>(stepValue); }

 protected:
  std::shared_ptr<Framework::NHSender> SendCodeRequest(const std::string& mobile) override;
  std::shared_ptr<Framework::NHSender> CheckCodeRequest(const std::string& mobile, const std::string& code) override;
  std::shared_ptr<Framework::NHSender> FinishRequest() override;
  void OnFinished(int code) override;
};

class UIForgetWindow : public CodeStepWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Login/UIForgetWindow";
  using WWindow::Show;
  void Show() override;
  FORGOT_TYPE type() const { return static_cast<FORGOT_TYPE>(stepValue); }

 protected:
  std::shared_ptr<Framework::NHSender> SendCodeRequest(const std::string& mobile) override;
  std::shared_ptr<Framework::NHSender> CheckCodeRequest(const std::string& mobile, const std::string& code) override;
  std::shared_ptr<Framework::NHSender> FinishRequest() override;
  void OnFinished(int code) override;
};

}  // namespace Client
