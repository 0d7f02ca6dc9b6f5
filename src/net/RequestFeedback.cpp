/*
 * Gives the network code one place to send toasts and the busy indicator, whether or not a window
 * layer is installed.
 */
#include "net/RequestFeedback.h"

#include "base/LogManager.h"

namespace Client::Framework {

namespace {

// Before the window framework installs its showing: the toasts go to the log.
class LoggedFeedback final : public RequestFeedback {
 public:
  void Toast(const std::string& text) override { LogManager::LogWarning("request toast (nothing shows it): " + text); }
  void ToastWith(int textId) override {
    LogManager::LogWarning("request toast (nothing shows it): text " + std::to_string(textId));
  }
  // Indicator calls are dropped without a log line.
  void ShowIndicator(const std::string&) override {}
  void HideIndicator(const std::string&) override {}
};

std::unique_ptr<RequestFeedback>& Installed() {
  static std::unique_ptr<RequestFeedback> installed;
  return installed;
}

}  // namespace

RequestFeedback& RequestFeedback::Current() {
  static LoggedFeedback logged;
  // Looked up on each call, so an Install takes effect at once.
  if (const auto& installed = Installed()) return *installed;
  return logged;
}

// Destroys the previous object, so a reference from Current must not be kept across this call.
// Installing null brings the logging fallback back.
void RequestFeedback::Install(std::unique_ptr<RequestFeedback> feedback) { Installed() = std::move(feedback); }

}  // namespace Client::Framework
