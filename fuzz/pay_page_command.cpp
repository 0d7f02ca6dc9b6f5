// fuzz-max-len: 262144
// Page commands reaching the payment page window from its page: any address
// the page opens under the window's scheme, while the view shows the payment
// origin. The window answers with script calls, opens the agreement, closes
// and reports, or drops the command; nothing may leave. A closed window is
// opened and loaded again for the next input.

#include "support/FuzzHost.h"
#include "account/pay/RegisterTypes.h"
#include "account/pay/WebViewPanel.h"
#include "config/GameConfig.h"
#include "engine/fakes/FakeWebView.h"
#include "platform/web/PluginWebView.h"
#include "platform/web/RegisterTypes.h"

namespace {

Client::WebViewPanel& Window(engine::TestHost& host) {
  static Client::WebViewPanel* const window = [&host] {
    Client::Web::RegisterTypes();
    Client::Pay::RegisterTypes();
    Client::GameConfig::Singleton().set_H5InterFaceBaseURL("http://127.0.0.1:8080/h5");
    engine::SceneObject& root = engine::SceneObject::Create("WebViewPanel");
    engine::DontDestroyOnLoad(root);
    engine::SceneObject& view = engine::SceneObject::Create("WebView");
    view.transform().SetParent(&root.transform(), false);
    view.AddComponent<Client::PluginWebView>();
    auto* w = &root.AddComponent<Client::WebViewPanel>();
    w->Init();
    host.Step(1);
    return w;
  }();
  return *window;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::TestHost& host = fuzz::Host();
  Client::WebViewPanel& window = Window(host);
  if (!window.m_webView->OnReceivedMessage.HasHandlers()) {
    window.sceneObject().SetActive(true);
    window.LoadAndShow("1001");
    host.webview().CompleteLoad(window.m_webView->viewName());
    host.Step(1);
  }
  host.webview().SendPageMessage(window.m_webView->viewName(), "hybird://" + fuzz::Text(data, size));
  host.Step(1);
  return 0;
}
