/*
 * Holds the work both web windows share around one embedded view: finding it, listening to it,
 * loading an address and showing it. A derived window calls ListenToPage before LoadPage, because
 * listening also resets the command bridge for the new page. Page starts and messages then flow
 * from the view through the virtual handlers into the bridge. The handlers hold a Ref to the
 * window and test it, so an event that arrives after the window is gone does nothing.
 */
#include "platform/web/WebPageWindow.h"

#include "base/LogManager.h"
#include "engine/anim/Tweens.h"
#include "platform/web/WebPageAddress.h"
#include "ui/LoadingWindows.h"
#include "ui/UIManager.h"

namespace Client::Web {

void WebPageWindow::Init() {
  WWindow::Init();
  // A view already set by the template wins; the child is searched only when the field is empty.
  if (!m_webView)
    if (engine::Transform* child = cachedTransform()->Find(kViewChild))
      m_webView = engine::Ref<engine::EmbeddedWebView>(child->sceneObject().GetComponent<engine::EmbeddedWebView>());
  if (!m_webView) LogManager::LogError("the web window " + cachedSceneObject()->name() + " has no web view");
}

// A shared parameter is handed on as the same object, a plain one is copied. The pointer form of
// any_cast gives null on another type instead of throwing, so callers need only test for null.
std::shared_ptr<WebUrlParam> WebPageWindow::ParamOf(const std::any& param) {
  if (auto* shared = std::any_cast<std::shared_ptr<WebUrlParam>>(&param)) return *shared;
  if (auto* plain = std::any_cast<WebUrlParam>(&param)) return std::make_shared<WebUrlParam>(*plain);
  return nullptr;
}

void WebPageWindow::SetAgentSuffix(const std::string& suffix) {
  engine::EmbeddedWebView* view = webView();
  if (!view) return;
  // Read once, before the first suffix is set. Reading it at each showing would pile suffixes up:
  // "A mirvexapp", then "A mirvexapp mirvexapp".
  if (!m_ViewAgent) m_ViewAgent = view->GetUserAgent();
  view->SetUserAgent(*m_ViewAgent + suffix);
}

void WebPageWindow::ListenToPage() {
  StopListening();
  m_Bridge.PageStarted("");  // a new showing: commands wait for its page
  engine::EmbeddedWebView* view = webView();
  if (!view) return;
  // The ids belong to this view, so it is remembered apart from m_webView, which is a public field
  // and may be changed before StopListening runs.
  m_ListenedView = m_webView;
  engine::Ref<WebPageWindow> self(this);
  m_StartedId = view->OnPageStarted.AddListener([self](engine::EmbeddedWebView*, const std::string& url) {
    if (self) self->OnPageStarted(url);
  });
  m_FinishedId = view->OnPageFinished.AddListener([self](engine::EmbeddedWebView*, int status, const std::string& url) {
    if (self) self->OnPageFinished(status, url);
  });
  m_MessageId = view->OnMessageReceived.AddListener([self](engine::EmbeddedWebView*, const engine::WebViewMessage& m) {
    if (self) self->OnReceivedMessageSelf(m);
  });
}

void WebPageWindow::StopListening() {
  if (engine::EmbeddedWebView* view = m_ListenedView.get()) {
    view->OnPageStarted.RemoveListener(m_StartedId);
    view->OnPageFinished.RemoveListener(m_FinishedId);
    view->OnMessageReceived.RemoveListener(m_MessageId);
  }
  m_ListenedView = {};
  m_StartedId = m_FinishedId = m_MessageId = 0;
}

void WebPageWindow::LockHomeButton(float seconds) {
  if (UIButtonExtension* home = m_Home.get()) home->set_interactable(false);
  engine::Ref<UIButtonExtension> home = m_Home;
  engine::TweenHandle unlock = engine::Tweens::DelayedCall(seconds, [home] {
    if (home) home->set_interactable(true);
  });
  engine::Tweens::Bind(unlock, *this);
}

void WebPageWindow::ShowViewNow() {
  engine::EmbeddedWebView* view = webView();
  if (!view) return;
  engine::Ref<engine::EmbeddedWebView> shown = m_webView;
  view->Show(false, engine::WebViewEdge::None, 0, [shown] {
    if (shown) shown->SetShowSpinnerWhileLoading(true);
    UIManager::HideWindow(UINetLoaderPanel::kPath);
  });
}

bool WebPageWindow::LoadPage(const std::vector<std::string>& params, bool isCombinParams) {
  engine::EmbeddedWebView* view = webView();
  std::optional<std::string> address = WebPageAddress::Build(params, isCombinParams);
  // True means that a load was asked for, not that the page arrived; the outcome comes later
  // through OnPageFinished.
  if (!view || !address) return false;
  view->Load(*address, true);
  return true;
}

void WebPageWindow::OnPageStarted(const std::string& url) { m_Bridge.PageStarted(url); }

void WebPageWindow::OnPageFinished(int status, const std::string&) {
  LogManager::Log("statusCode : " + std::to_string(status));
}

void WebPageWindow::OnReceivedMessageSelf(const engine::WebViewMessage& message) { m_Bridge.OnMessage(*this, message); }

}  // namespace Client::Web
