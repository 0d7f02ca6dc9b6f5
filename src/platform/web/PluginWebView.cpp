/*
 * Drives one native web view through PluginWebViewBridge, which finds the view by a name made of
 * the scene object's name and a GUID. Operations go out through Name(), which creates the view on
 * first use; answers come back as text messages and are turned into events or callbacks. Insets,
 * switches and the last screen height are kept here, so that repeated values can be skipped and a
 * changed screen noticed. Destruction removes the view and gives the scene object its former name
 * back.
 */
#include "platform/web/PluginWebView.h"

#include <algorithm>
#include <charconv>

#include "base/LogManager.h"
#include "engine/base/Guid.h"
#include "engine/device/WebRequest.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "platform/web/PluginWebViewBridge.h"
#include "platform/web/PluginWebViewHelper.h"

namespace Client {

namespace {

// Cuts blanks at both ends only: " a b " becomes "a b", and a text of nothing but blanks becomes
// empty.
std::string Trim(const std::string& text) {
  const char* blanks = " \t\r\n\f\v";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string PluginWebView::viewName() const { return sceneObject().name(); }

std::string PluginWebView::Name() {
  // Used before the object was first active: the view is made now.
  if (!_created && !_destroyed) OnCreate();
  return sceneObject().name();
}

// ---- life ----

void PluginWebView::OnCreate() {
  if (_created) return;
  // Set before the rest, because AddUrlScheme below goes through Name(), which would otherwise
  // enter OnCreate again.
  _created = true;
  _currentGUID = engine::Guid::NewGuid().ToString('D');
  // The rename has to come before Init, which registers the view under the name the object has at
  // that moment. The GUID keeps two objects of the same name apart.
  sceneObject().set_name(sceneObject().name() + _currentGUID);
  PluginWebViewBridge::Init(viewName(), _insets.top, _insets.left, _insets.bottom, _insets.right);
  _lastScreenHeight = PluginWebViewHelper::screenHeight();
  AddUrlScheme(kScheme);
}

void PluginWebView::OnStart() {
  if (loadOnStart) Load();
}

void PluginWebView::OnFrame() {
  if (PluginWebViewHelper::screenHeight() != _lastScreenHeight) {
    // The new height is stored before the resize, so one change of the screen leads to one resize
    // and not to one in every frame.
    _lastScreenHeight = PluginWebViewHelper::screenHeight();
    ResizeInternal();
  }
}

void PluginWebView::OnDestroyed() {
  // A view that was never created has nothing to undo, and its object's name was never changed.
  if (!_created) return;
  // The events are emptied first, so nothing raised while the view is being removed reaches a
  // listener.
  RemoveAllListeners();
  // The view is destroyed while the object still bears the long name; after the renaming below the
  // bridge could not find it.
  PluginWebViewBridge::Destroy(viewName());
  std::string name = sceneObject().name();
  if (!_currentGUID.empty()) {
    // The search runs from the end, where OnCreate put the GUID. Text that was added to the name
    // later is kept, since only the GUID is cut out.
    size_t at = name.rfind(_currentGUID);
    if (at != std::string::npos) name.erase(at, _currentGUID.size());
    sceneObject().set_name(name);
  }
  _created = false;
  _destroyed = true;
  _showTransitionAction = nullptr;
  _hideTransitionAction = nullptr;
}

void PluginWebView::ResizeInternal() {
  PluginWebViewInsets next = _insets;
  // The callback, when set, decides the insets for the current orientation and replaces the stored
  // ones; otherwise the stored ones are sent again. A screen as high as it is wide counts as
  // portrait.
  if (InsetsForScreenOreitation) {
    PluginWebViewOrientation orientation =
        PluginWebViewHelper::screenHeight() < PluginWebViewHelper::screenWidth() ? PluginWebViewOrientation::LandScape
                                                                                 : PluginWebViewOrientation::Portrait;
    next = InsetsForScreenOreitation(this, orientation);
  }
  _insets = next;
  PluginWebViewBridge::ChangeInsets(Name(), _insets.top, _insets.left, _insets.bottom, _insets.right);
}

// Reports a change of height once: a call with 1080 stored and 1920 measured gives true and stores
// 1920, and the next call gives false. It shares the stored height with OnFrame, so whichever runs
// first takes the change and the other no longer sees it.
bool PluginWebView::OrientationChanged() {
  int height = PluginWebViewHelper::screenHeight();
  if (height == _lastScreenHeight) return false;
  _lastScreenHeight = height;
  return true;
}

// The two callbacks that return a value are single functions and are set to null, while the events
// are cleared. The end actions of Show and Hide are not touched here.
void PluginWebView::RemoveAllListeners() {
  OnLoadComplete.Clear();
  OnLoadBegin.Clear();
  OnReceivedMessage.Clear();
  OnEvalJavaScriptFinished.Clear();
  OnWebViewShouldClose = nullptr;
  OnReceivedKeyCode.Clear();
  InsetsForScreenOreitation = nullptr;
}

// ---- operations ----

void PluginWebView::Load() {
  // Only the address sent is trimmed; url itself keeps its text. A blank address opens the empty
  // page instead of being passed on.
  std::string address = Trim(url);
  PluginWebViewBridge::Load(Name(), address.empty() ? "about:blank" : address);
}

void PluginWebView::Load(const std::string& aUrl) {
  // The address is stored in url, so a later Load() without an argument opens the same page again.
  url = aUrl;
  Load();
}

void PluginWebView::LoadHTMLString(const std::string& html, const std::string& baseUrl) {
  PluginWebViewBridge::LoadHTMLString(Name(), html, baseUrl);
}
void PluginWebView::Reload() { PluginWebViewBridge::Reload(Name()); }
void PluginWebView::Stop() { PluginWebViewBridge::Stop(Name()); }
void PluginWebView::EvaluatingJavaScript(const std::string& script) {
  PluginWebViewBridge::EvaluatingJavaScript(Name(), script);
}
void PluginWebView::AddJavaScript(const std::string& script) { PluginWebViewBridge::AddJavaScript(Name(), script); }
void PluginWebView::CleanCache() { PluginWebViewBridge::CleanCache(Name()); }
void PluginWebView::CleanCookie(const std::string& key) { PluginWebViewBridge::CleanCookie(Name(), key); }
bool PluginWebView::CanGoBack() { return PluginWebViewBridge::CanGoBack(Name()); }
bool PluginWebView::CanGoForward() { return PluginWebViewBridge::CanGoForward(Name()); }
void PluginWebView::GoBack() { PluginWebViewBridge::GoBack(Name()); }
void PluginWebView::GoForward() { PluginWebViewBridge::GoForward(Name()); }
void PluginWebView::AddPermissionRequestTrustSite(const std::string& site) {
  PluginWebViewBridge::AddPermissionRequestTrustSite(Name(), site);
}
void PluginWebView::AddCertTrustedHost(const std::string& host) {
  PluginWebViewBridge::AddCertTrustedHost(Name(), host);
}
void PluginWebView::AddUrlScheme(const std::string& scheme) { PluginWebViewBridge::AddUrlScheme(Name(), scheme); }
void PluginWebView::RemoveUrlScheme(const std::string& scheme) {
  PluginWebViewBridge::RemoveUrlScheme(Name(), scheme);
}
void PluginWebView::SetHeaderField(const std::string& key, const std::string& value) {
  PluginWebViewBridge::SetHeaderField(Name(), key, value);
}
void PluginWebView::SetVerticalScrollBarShow(bool show) {
  PluginWebViewBridge::SetVerticalScrollBarShow(Name(), show);
}
void PluginWebView::SetHorizontalScrollBarShow(bool show) {
  PluginWebViewBridge::SetHorizontalScrollBarShow(Name(), show);
}
void PluginWebView::SetAllowAutoPlay(bool allow) { PluginWebViewBridge::SetAllowAutoPlay(Name(), allow); }
void PluginWebView::LoadWithOverviewMode(bool overview) {
  PluginWebViewBridge::LoadWithOverviewMode(Name(), overview);
}
void PluginWebView::SetShowSpinnerWhenLoading(bool show) {
  PluginWebViewBridge::SetSpinnerShowWhenLoading(Name(), show);
}
void PluginWebView::SetSpinnerLabelText(const std::string& text) {
  PluginWebViewBridge::SetSpinnerText(Name(), text);
}
void PluginWebView::SetTransparentBackground(bool transparent) {
  PluginWebViewBridge::TransparentBackground(Name(), transparent);
}
void PluginWebView::SetUseWideViewPort(bool use) { PluginWebViewBridge::UseWideViewPort(Name(), use); }
void PluginWebView::SetBackgroundColor(const engine::Color& color) {
  PluginWebViewBridge::SetBackgroundColor(Name(), color.r, color.g, color.b, color.a);
}

void PluginWebView::Show(bool fade, PluginWebViewTransitionEdge edge, float duration,
                         std::function<void()> finishAction) {
  // The height is noted first, so OnFrame does not resize a second time for a change that
  // ResizeInternal handles here. The view thus appears with insets that fit the present screen.
  _lastScreenHeight = PluginWebViewHelper::screenHeight();
  ResizeInternal();
  // Stored before the call to the bridge, so the action is found even if the transition ends at
  // once. A second Show before that end replaces the first one's action, which then never runs.
  _showTransitionAction = std::move(finishAction);
  PluginWebViewBridge::Show(Name(), fade, static_cast<int>(edge), duration);
}

void PluginWebView::Hide(bool fade, PluginWebViewTransitionEdge edge, float duration,
                         std::function<void()> finishAction) {
  _hideTransitionAction = std::move(finishAction);
  PluginWebViewBridge::Hide(Name(), fade, static_cast<int>(edge), duration);
}

void PluginWebView::set_insets(const PluginWebViewInsets& value) {
  // Equal insets are not sent again. New ones are stored before Name() is called, so a view that
  // is created by that call already starts with them.
  if (value == _insets) return;
  _insets = value;
  PluginWebViewBridge::ChangeInsets(Name(), _insets.top, _insets.left, _insets.bottom, _insets.right);
}

void PluginWebView::set_backButtonEnable(bool value) {
  if (_backButtonEnable == value) return;
  _backButtonEnable = value;
  PluginWebViewBridge::SetBackButtonEnable(Name(), value);
}

void PluginWebView::set_bouncesEnable(bool value) {
  if (_bouncesEnable == value) return;
  _bouncesEnable = value;
  PluginWebViewBridge::SetBounces(Name(), value);
}

void PluginWebView::set_zoomEnable(bool value) {
  if (_zoomEnable == value) return;
  _zoomEnable = value;
  PluginWebViewBridge::SetZoomEnable(Name(), value);
}

void PluginWebView::set_immersiveMode(bool value) {
  // Unlike the switches above, this one is sent on every call, even when the value is unchanged.
  _immersiveMode = value;
  PluginWebViewBridge::SetImmersiveModeEnabled(Name(), value);
}

float PluginWebView::alpha() { return PluginWebViewBridge::GetAlpha(Name()); }
void PluginWebView::set_alpha(float value) {
  // Values outside the range are pulled to its ends: 1.5 is sent as 1 and -0.2 as 0.
  PluginWebViewBridge::SetAlpha(Name(), std::clamp(value, 0.0f, 1.0f));
}
bool PluginWebView::openLinksInExternalBrowser() {
  return PluginWebViewBridge::GetOpenLinksInExternalBrowser(Name());
}
void PluginWebView::set_openLinksInExternalBrowser(bool value) {
  PluginWebViewBridge::SetOpenLinksInExternalBrowser(Name(), value);
}
std::string PluginWebView::currentUrl() { return PluginWebViewBridge::GetCurrentUrl(Name()); }
std::string PluginWebView::userAgent() { return PluginWebViewBridge::GetUserAgent(Name()); }

// The path is taken by value because the routine is suspended during the request and a reference
// could outlive the caller's string. A failed request is reported as a failed load and no page is
// loaded; otherwise the text is shown as HTML with an empty base address.
engine::Routine PluginWebView::LoadFromJarPackage(std::string path) {
  engine::WebRequest request = engine::WebRequest::Get(path);
  co_await request.Send();
  if (request.isNetworkError() || request.isHttpError()) {
    OnLoadComplete.Raise(this, false, request.error());
    co_return;
  }
  LoadHTMLString(request.text(), "");
}

// This and the functions below up to the messages pass no view name, so they do not pick out a
// single view and do not create one.
void PluginWebView::SetUserAgent(const std::string& value) { PluginWebViewBridge::SetUserAgent(value); }
// No value, rather than an empty text, is what asks for the default.
void PluginWebView::ResetUserAgent() { PluginWebViewBridge::SetUserAgent(std::nullopt); }
void PluginWebView::SetCookie(const std::string& cookieUrl, const std::string& cookie) {
  PluginWebViewBridge::SetCookie(cookieUrl, cookie);
}
std::string PluginWebView::GetCookie(const std::string& cookieUrl, const std::string& key) {
  return PluginWebViewBridge::GetCookie(cookieUrl, key);
}
void PluginWebView::SetWebContentsDebuggingEnabled(bool enabled) {
  PluginWebViewBridge::SetWebContentsDebuggingEnabled(enabled);
}
void PluginWebView::SetAllowThirdPartyCookies(bool allow) { PluginWebViewBridge::AllowThirdPartyCookies(allow); }

// ---- messages from the plugin ----

void PluginWebView::LoadComplete(const std::string& message) {
  // An empty message means that the page was loaded; any other text is the error. Listeners hear
  // of a success before the automatic Show, so what they set up is in place when the view appears.
  // A failed page is not shown by this method.
  if (message.empty()) {
    OnLoadComplete.Raise(this, true, std::string());
    if (autoShowWhenLoadComplete) Show(false, PluginWebViewTransitionEdge::None, 0.4f);
    return;
  }
  LogManager::LogWarning("Web page load failed: " + sceneObject().name() + "; error:" + message);
  OnLoadComplete.Raise(this, false, message);
}

void PluginWebView::LoadBegin(const std::string& loadingUrl) { OnLoadBegin.Raise(this, loadingUrl); }

void PluginWebView::ReceivedMessage(const std::string& rawMessage) {
  PluginWebViewMessage message = PluginWebViewMessage::Parse(rawMessage);
  OnReceivedMessage.Raise(this, message);
}

void PluginWebView::WebViewDone(const std::string& message) {
  (void)message;
  // The handler can keep the view open by returning false. Without a handler the view is closed.
  if (OnWebViewShouldClose && !OnWebViewShouldClose(this)) return;
  Hide(false, PluginWebViewTransitionEdge::None, 0.4f);
  engine::Engine::Get().Destroy(*this);
}

void PluginWebView::WebViewKeyDown(const std::string& message) {
  int code = 0;
  auto [end, ec] = std::from_chars(message.data(), message.data() + message.size(), code);
  // The whole message has to be a number: "4" raises code 4, while an empty text, "4x" or " 4" is
  // dropped without an event.
  if (ec != std::errc() || end != message.data() + message.size()) return;
  OnReceivedKeyCode.Raise(this, code);
}

void PluginWebView::EvalJavaScriptFinished(const std::string& result) { OnEvalJavaScriptFinished.Raise(this, result); }

void PluginWebView::ShowTransitionFinished(const std::string& message) {
  (void)message;
  // The action is moved out and the member emptied before it runs, so it can call Show with a new
  // action without that one being wiped afterwards. It also runs only once if the message comes
  // twice.
  auto action = std::move(_showTransitionAction);
  _showTransitionAction = nullptr;
  if (action) action();
}

void PluginWebView::HideTransitionFinished(const std::string& message) {
  (void)message;
  // Same order as for the show action: an action that calls Hide again must find the member free.
  auto action = std::move(_hideTransitionAction);
  _hideTransitionAction = nullptr;
  if (action) action();
}

}  // namespace Client
