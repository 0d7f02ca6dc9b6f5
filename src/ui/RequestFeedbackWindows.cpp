/*
 * Passes the request layer's feedback calls on to the toasts and the window manager through one
 * stateless object, whose ownership goes to RequestFeedback on installation.
 */
#include "ui/RequestFeedbackWindows.h"

#include <memory>

#include "net/RequestFeedback.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"

namespace Client::ui {

namespace {

class WindowFeedback final : public Framework::RequestFeedback {
 public:
  void Toast(const std::string& text) override { Client::Toast::Show(text); }
  void ToastWith(int textId) override { Client::Toast::ShowWith(textId); }
  // The path alone identifies the indicator, so hiding needs the path given here.
  void ShowIndicator(const std::string& path) override { UIManager::ShowWindow(path); }
  void HideIndicator(const std::string& path) override { UIManager::HideWindow(path); }
};

}  // namespace

void InstallRequestFeedback() { Framework::RequestFeedback::Install(std::make_unique<WindowFeedback>()); }

}  // namespace Client::ui
