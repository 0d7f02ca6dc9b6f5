#include "platform/web/WebUrlPanel.h"

#include "config/AudioType.h"
#include "base/LogManager.h"
#include "config/data/GameData.h"
#include "core/GlobalEvent.h"
#include "core/session/LoginSession.h"
#include "engine/device/Screen.h"
#include "engine/ui/RectTransform.h"
#include "platform/Platform.h"
#include "platform/web/WebPageAddress.h"
#include "resource/AudioManager.h"
#include "ui/LoadingWindows.h"
#include "ui/UIManager.h"

namespace Client::Web {

void WebUrlPanel::Init() {
  WebPageWindow::Init();
  if (engine::EmbeddedWebView* view = webView()) {
    view->SetBackButtonEnabled(false);
    view->AddUrlScheme(PageCommandBridge::kScheme);
    if (!Platform::IsPad()) view->SetZoomEnabled(true);
  }
  _packageType = WebPageAddress::kPackageType;
}

void WebUrlPanel::OnShow() {
  std::shared_ptr<WebUrlParam> param = ParamOf(m_Param_);
  if (!param) {
    LogManager::LogWarning("the web page window was shown without a WebUrlParam");
    return;
  }
  _webUrlParam = param;
  engine::EmbeddedWebView* view = webView();
  if (!view) return;
  if (engine::RectTransform* rect = view->layoutRect()) {
    const engine::Vec2 lower = rect->offsetMin();
    // Only the lower edge moves: up by kNavStrip to leave room for the strip, or to -1 without it.
    // The x offset is kept.
    rect->set_offsetMin({lower.x, param->isNeedNav ? kNavStrip : -1.0f});
  }
  view->set_frame(engine::Rect(0, 0, static_cast<float>(engine::Screen::width()),
                               static_cast<float>(engine::Screen::height())));
  isProtrait = param->isProtrait;
  const std::string page = param->m_params.empty() ? std::string() : param->m_params[0];
  SetAgentFor(page);
  ListenToPage();
  view->SetBouncesEnabled(false);
  if (AudioManager* audio = AudioManager::Singleton()) audio->StopAllBgm(false);
  if (!LoadPage(param->m_params, param->isCombinParams)) LogManager::LogWarning("the web page window has no address");
  ShowViewNow();
}

void WebUrlPanel::SetAgentFor(const std::string& page) {
  SetAgentSuffix(WebPageAddress::UserAgent("", page, LoginSession::Current().Token()));
}

void WebUrlPanel::OnPageStarted(const std::string& url) {
  WebPageWindow::OnPageStarted(url);
  // The user may follow a link from a trusted page to another one, so the agent is worked out
  // again from the address that starts, and the token part comes or goes with it.
  SetAgentFor(url);
  mIsLoading = true;
}

void WebUrlPanel::OnPageFinished(int status, const std::string& url) {
  WebPageWindow::OnPageFinished(status, url);
  // Another status leaves the flag set until a later page finishes with 200.
  if (status == 200) mIsLoading = false;
}

void WebUrlPanel::OnWebViewHide() {
  // A local copy, because the member is cleared below while the parameter is still needed.
  std::shared_ptr<WebUrlParam> param = _webUrlParam;
  if (param && param->isExitNeedPlayAudio)
    if (AudioManager* audio = AudioManager::Singleton()) audio->Play(AUDIO_TYPE::GAME_START_MAIN_BG, nullptr);
  if (engine::EmbeddedWebView* view = webView()) {
    // Must come before the load below: otherwise the loading page would reach OnPageStarted and
    // set the loading flag again.
    StopListening();
    view->CleanCache();
    view->Hide(false, engine::WebViewEdge::None, kHideSeconds);
    const std::string& loading = GameData::ConfigData().BianChengAPIH5LoadingUrl();
    if (param && !param->m_params.empty() && WebPageAddress::IsServerPage(param->m_params[0]) && !loading.empty())
      view->Load(loading, true);
  }
  UIManager::HideWindow(UINetLoaderPanel::kPath);
  if (param) {
    // The object may be shared with the caller, so clearing the callbacks here also releases what
    // they captured while others still hold the parameter.
    param->CloseCallBack = nullptr;
    param->RefreshCallBack = nullptr;
  }
  _webUrlParam = nullptr;
  ToBack();
  GlobalEvent::OnBackToAppEvent.Invoke();
}

void WebUrlPanel::OnBackClick() {
  if (engine::EmbeddedWebView* view = webView()) view->GoBack();
}

void WebUrlPanel::OnGoClick() {
  if (engine::EmbeddedWebView* view = webView()) view->GoForward();
}

void WebUrlPanel::OnRefreshClick() {
  if (engine::EmbeddedWebView* view = webView()) view->Reload();
}

void WebUrlPanel::OnHomeClick() {
  if (!webView() || !_webUrlParam) return;
  LockHomeButton(kHomeLockSeconds);
  // The view may have moved on to another page with another agent, so the agent is set back for
  // the first address before that is loaded again.
  SetAgentFor(_webUrlParam->m_params.empty() ? std::string() : _webUrlParam->m_params[0]);
  LoadPage(_webUrlParam->m_params, _webUrlParam->isCombinParams);
  ShowViewNow();
}

}  // namespace Client::Web
