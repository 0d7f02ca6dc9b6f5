#pragma once
// What the web page window and the no-bar web window share: the embedded web
// view with its bar buttons, the shown parameter, the page's handlers (added
// once however often the window is shown, whichever road closed it last), the
// user agent built on the view's own agent from the first showing, and the
// page command bridge.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/kits/EmbeddedWebView.h"
#include "platform/web/PageCommandBridge.h"
#include "ui/UIButtonExtension.h"
#include "ui/WWindow.h"
#include "ui/WebUrlParam.h"

namespace Client::Web {

class WebPageWindow : public WWindow {
 public:
  static constexpr const char* kViewChild = "EmbeddedWebView";

  void Init() override;

  // The hide routine of the window.
  virtual void OnWebViewHide() = 0;
  // Whether a page is loading (the web page window ignores commands then).
  virtual bool IsLoading() const { return false; }
  virtual PageCommandBridge::CommandSet commandSet() const = 0;

  engine::EmbeddedWebView* webView() const { return m_webView.get(); }
  const std::shared_ptr<WebUrlParam>& webUrlParam() const { return _webUrlParam; }
  PageCommandBridge& bridge() { return m_Bridge; }

  // Shows the view at once; when shown, the spinner while loading goes on and
  // the network wait panel is hidden.
  void ShowViewNow();
  // Loads the address of the array without re-encoding; false when it gives none.
  bool LoadPage(const std::vector<std::string>& params, bool isCombinParams);

  // Template fields.
  engine::Ref<engine::EmbeddedWebView> m_webView;
  engine::Ref<UIButtonExtension> m_Go;
  engine::Ref<UIButtonExtension> m_Back;
  engine::Ref<UIButtonExtension> m_Home;
  engine::Ref<UIButtonExtension> m_Exit;
  engine::Ref<UIButtonExtension> m_Refresh;
  engine::Ref<engine::SceneObject> m_Control;
  bool isProtrait = false;

 protected:
  // The show parameter as a WebUrlParam (shared or by value); null otherwise.
  static std::shared_ptr<WebUrlParam> ParamOf(const std::any& param);
  // The view's own agent (read at the first showing, kept) + suffix.
  void SetAgentSuffix(const std::string& suffix);
  // Switches the home button off for the seconds after its tap; the wait ends
  // with the window.
  void LockHomeButton(float seconds);
  // Adds the page handlers, removing those of an earlier showing first.
  void ListenToPage();
  void StopListening();

  virtual void OnPageStarted(const std::string& url);
  virtual void OnPageFinished(int status, const std::string& url);
  virtual void OnReceivedMessageSelf(const engine::WebViewMessage& message);

  std::shared_ptr<WebUrlParam> _webUrlParam;
  PageCommandBridge m_Bridge;

 private:
  std::optional<std::string> m_ViewAgent;
  engine::Ref<engine::EmbeddedWebView> m_ListenedView;
  int m_StartedId = 0;
  int m_FinishedId = 0;
  int m_MessageId = 0;
};

}  // namespace Client::Web
