/*
 * Drives the web window without a bar: OnShow reads the parameter, prepares the view and loads the
 * page, and the button handlers act on that view. Every handler tests the view first, as the
 * window may have none. Leaving goes through OnWebViewHide, which detaches the handlers, hides the
 * view and tells the rest of the client through GlobalEvent. The home button leaves the same way
 * and then opens WebUrlPanel on the configured page.
 */
#include "platform/web/WebUrlNoNavPanel.h"

#include "base/LogManager.h"
#include "config/data/GameData.h"
#include "config/data/GameDIYClassData.h"
#include "core/GlobalEvent.h"
#include "core/session/LoginSession.h"
#include "engine/device/Screen.h"
#include "platform/web/WebPageAddress.h"
#include "platform/web/WebUrlPanel.h"
#include "ui/UIManager.h"

namespace Client::Web {

void WebUrlNoNavPanel::Init() {
  WebPageWindow::Init();
  if (engine::EmbeddedWebView* view = webView()) {
    view->SetBackButtonEnabled(false);
    view->AddUrlScheme(PageCommandBridge::kScheme);
  }
}

void WebUrlNoNavPanel::OnShow() {
  std::shared_ptr<WebUrlParam> param = ParamOf(m_Param_);
  if (!param) {
    LogManager::LogWarning("the no-bar web window was shown without a WebUrlParam");
    return;
  }
  _webUrlParam = param;
  isProtrait = param->isProtrait;
  engine::EmbeddedWebView* view = webView();
  if (!view) return;
  view->set_frame(engine::Rect(0, 0, static_cast<float>(engine::Screen::width()),
                               static_cast<float>(engine::Screen::height())));
  SetAgentSuffix(WebPageAddress::kAppSuffix);
  // Must come before the load: it resets the bridge and adds the handlers, so the start of this
  // page is neither missed nor wiped out.
  ListenToPage();
  view->SetBouncesEnabled(false);
  if (!LoadPage(param->m_params, param->isCombinParams)) LogManager::LogWarning("the no-bar web window has no address");
  ShowViewNow();
}

void WebUrlNoNavPanel::OnPageFinished(int status, const std::string& url) {
  WebPageWindow::OnPageFinished(status, url);
  engine::EmbeddedWebView* view = webView();
  if (!view) return;
  // The history changes with each page, so both buttons are set again on every finish, whatever
  // the status.
  if (UIButtonExtension* back = m_Back.get()) back->set_interactable(view->CanGoBack());
  if (UIButtonExtension* go = m_Go.get()) go->set_interactable(view->CanGoForward());
}

void WebUrlNoNavPanel::OnWebViewHide() {
  if (engine::EmbeddedWebView* view = webView()) {
    // Detached before the view is hidden, so no later page event reaches a window that has gone
    // back.
    StopListening();
    view->CleanCache();
    view->Hide(false, engine::WebViewEdge::None, kHideSeconds);
  }
  GlobalEvent::OnBackToAppEvent.Invoke();
  ToBack();
}

void WebUrlNoNavPanel::OnBackClick() {
  engine::EmbeddedWebView* view = webView();
  // Going back runs a script inside the page, while OnGoClick uses the view's own history call.
  if (view && view->CanGoBack()) view->EvaluateJavaScript(kGoBackScript);
}

void WebUrlNoNavPanel::OnGoClick() {
  engine::EmbeddedWebView* view = webView();
  if (view && view->CanGoForward()) view->GoForward();
}

void WebUrlNoNavPanel::OnRefreshClick() {
  if (engine::EmbeddedWebView* view = webView()) view->Reload();
}

void WebUrlNoNavPanel::OnHomeClick() {
  // This window is closed before the other opens, so the back-to-app event fires first.
  OnWebViewHide();
  LockHomeButton(kHomeLockSeconds);
  const LoginSession& session = LoginSession::Current();
  const bool weChat = session.Kind() == PLAYERLOGINTYPE::WX_LOGIN;
  const std::shared_ptr<GetConfigData>& config = GameData::DIYClassData().configData();
  auto page = std::make_shared<WebUrlParam>();
  // One base and two pairs, the layout WebPageAddress::TrustedParams expects: {base, "token", T,
  // "iswx", "1"} after a WX_LOGIN, with "0" for any other kind. Without config data the base is
  // empty.
  page->m_params = {config ? config->codewebUrl : std::string(), WebPageAddress::kTokenKey,
                    session.Token(), "iswx", weChat ? "1" : "0"};
  page->isProtrait = false;
  page->isCombinParams = true;
  UIManager::ShowWindow(WebUrlPanel::kPath, page);
}

}  // namespace Client::Web
