#pragma once
// The no-bar web window ("Kelmarks/UI/Main/WebUrlNoNavPanel"): a WebUrlParam
// page over the whole screen without the bar strip, with the shorter command
// set (taken while a page loads too), a back button that lets the page walk
// its own history ("goBack()") and a home button that leads to the code-web
// page in the web page window. Its agent names the app (" mirvexapp"), never
// the user.

#include <string>

#include "platform/web/WebPageWindow.h"

namespace Client::Web {

class WebUrlNoNavPanel : public WebPageWindow {
 public:
  static constexpr const char* kTypeName = "Client.WebUrlNoNavPanel";
  static constexpr const char* kPath = "Kelmarks/UI/Main/WebUrlNoNavPanel";
  static constexpr const char* kGoBackScript = "goBack()";
  static constexpr float kHideSeconds = 0.4f;
  static constexpr float kHomeLockSeconds = 1;

  void Init() override;
  void OnShow() override;
  void OnWebViewHide() override;
  PageCommandBridge::CommandSet commandSet() const override { return PageCommandBridge::CommandSet::NoBar; }

  void OnExitClick() { OnWebViewHide(); }
  void OnBackClick();
  void OnGoClick();
  void OnRefreshClick();
  void OnHomeClick();
  void SetControlBtnStatus(bool) {}

 protected:
  void OnPageFinished(int status, const std::string& url) override;
};

}  // namespace Client::Web
