// fuzz-max-len: 262144
// Page commands reaching the web page windows from their pages: the web page
// window (the full command set, dropped while a page loads) and the no-bar
// window (the shorter set), each showing one of our pages. The first byte
// picks the window, the rest is the address the page opens under the
// command scheme. A window runs the command (closing, refreshing, opening
// the next page or the release window, sharing, binding) or drops it;
// nothing may leave. A window a command closed is shown again for the next input.

#include <memory>
#include <string>

#include "support/FuzzHost.h"
#include "engine/fakes/FakeWebView.h"
#include "engine/kits/EmbeddedWebView.h"
#include "platform/web/PageCommandBridge.h"
#include "platform/web/RegisterTypes.h"
#include "platform/web/WebUrlNoNavPanel.h"
#include "platform/web/WebUrlPanel.h"
#include "ui/WebUrlParam.h"

namespace {

using Client::Web::WebPageWindow;

constexpr const char* kPage = "http://127.0.0.1:8080/h5/course?lessonId=3";

template <class W>
WebPageWindow& Make(const char* name) {
  engine::SceneObject& root = engine::SceneObject::Create(name);
  engine::DontDestroyOnLoad(root);
  engine::SceneObject& view = engine::SceneObject::Create(WebPageWindow::kViewChild);
  view.transform().SetParent(&root.transform(), false);
  view.AddComponent<engine::EmbeddedWebView>();
  W& window = root.AddComponent<W>();
  window.Init();
  return window;
}

WebPageWindow& Window(engine::TestHost& host, bool noBar) {
  static WebPageWindow* const windows[2] = {
      [] {
        Client::Web::RegisterTypes();
        return &Make<Client::Web::WebUrlPanel>("WebUrlPanel");
      }(),
      &Make<Client::Web::WebUrlNoNavPanel>("WebUrlNoNavPanel"),
  };
  WebPageWindow& window = *windows[noBar ? 1 : 0];
  if (!window.webUrlParam() || !window.sceneObject().activeSelf()) {
    auto param = std::make_shared<Client::WebUrlParam>();
    param->m_params = {kPage, "token", "fuzz-token"};
    param->CloseCallBack = [] {};
    param->RefreshCallBack = [] {};
    window.sceneObject().SetActive(true);
    window.Show(param);
    host.Step(1);
    if (engine::EmbeddedWebView* view = window.webView()) host.webview().CompleteLoad(view->viewName());
    host.Step(1);
  }
  return window;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::TestHost& host = fuzz::Host();
  if (size == 0) return 0;
  WebPageWindow& window = Window(host, data[0] % 2 == 1);
  if (engine::EmbeddedWebView* view = window.webView())
    host.webview().SendPageMessage(view->viewName(), std::string(Client::Web::PageCommandBridge::kScheme) + "://" +
                                                         fuzz::Text(data + 1, size - 1));
  host.Step(1);
  return 0;
}
