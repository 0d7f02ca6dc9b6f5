#pragma once
// What the request layer shows the child around a call: the busy indicator
// window while a call runs, and the toast of a failure. The window framework,
// which sits above this layer, installs its showing at start; until then (and
// after an empty install) nothing is shown and each toast is logged instead.
// Main thread.

#include <memory>
#include <string>

namespace Client::Framework {

class RequestFeedback {
 public:
  virtual ~RequestFeedback() = default;

  // The feedback in use: the installed one, or the logging one.
  static RequestFeedback& Current();
  // Installs the showing; null puts the logging one back.
  static void Install(std::unique_ptr<RequestFeedback> feedback);

  // A toast of a text, or of the text table's entry for an id.
  virtual void Toast(const std::string& text) = 0;
  virtual void ToastWith(int textId) = 0;
  // The busy indicator: the window of that path shown, or hidden.
  virtual void ShowIndicator(const std::string& path) = 0;
  virtual void HideIndicator(const std::string& path) = 0;
};

}  // namespace Client::Framework
