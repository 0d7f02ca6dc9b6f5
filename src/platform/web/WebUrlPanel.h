#pragma once
// The web page window: a server page ("Kelmarks/UI/Main/WebUrlPanel") or, on
// tablets, the local programming page ("Kelmarks/UI/Main/WebIDEPanel") over
// the whole screen, shown from a WebUrlParam. The page learns who the user is
// from the user agent (only our pages get the token), commands the app
// (PageCommandBridge; not while a page loads: from a page start until a finish
// with status 200) and is closed by the hide routine, which cleans the view up,
// gives the caller its callbacks back and raises GlobalEvent.OnBackToAppEvent.

#include <any>
#include <string>

#include "platform/web/WebPageWindow.h"

namespace Client::Web {

class WebUrlPanel : public WebPageWindow {
 public:
  static constexpr const char* kTypeName = "Client.WebUrlPanel";
  static constexpr const char* kPath = "Kelmarks/UI/Main/WebUrlPanel";
  static constexpr const char* kIdePath = "Kelmarks/UI/Main/WebIDEPanel";
  static constexpr float kNavStrip = 88;
  static constexpr float kHideSeconds = 0.4f;
  static constexpr float kHomeLockSeconds = 1;

  void Init() override;
  void OnShow() override;
  void OnWebViewHide() override;
  bool IsLoading() const override { return mIsLoading; }
  PageCommandBridge::CommandSet commandSet() const override { return PageCommandBridge::CommandSet::WebPage; }

  void OnExitClick() { OnWebViewHide(); }
  void OnBackClick();
  void OnGoClick();
  void OnRefreshClick();
  void OnHomeClick();

  std::string _packageType;
  bool mIsLoading = false;

 protected:
  void OnPageStarted(const std::string& url) override;
  void OnPageFinished(int status, const std::string& url) override;

 private:
  // The agent for the page: the user's token only when the page is ours.
  // Set before each load and again at each page start, so that a page that
  // navigates elsewhere does not keep it.
  void SetAgentFor(const std::string& page);
};

}  // namespace Client::Web
