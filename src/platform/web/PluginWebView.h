#pragma once
// A scene component that drives one native web view through the plugin bridge
// (PluginWebViewBridge.h). The view is addressed by its object's name, made
// unique at creation by a GUID appended to it (and removed again when the
// component goes). The scheme "hybird" is registered at creation: the page's
// navigations to it come back as page messages (OnReceivedMessage).
//
// The plugin (or the kit standing in for it) reports by messages by name to
// the object, on the main thread: LoadComplete, LoadBegin, ReceivedMessage,
// WebViewDone, WebViewKeyDown, EvalJavaScriptFinished, AnimationFinished,
// ShowTransitionFinished, HideTransitionFinished (each with one text).
//
// Main thread.

#include <functional>
#include <optional>
#include <string>

#include "core/messaging/Event.h"
#include "engine/base/Math.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneBehaviour.h"
#include "platform/PluginWebViewMessage.h"
#include "platform/web/PluginWebViewTypes.h"

namespace Client {

class PluginWebView : public engine::SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "Client.PluginWebView";
  static constexpr const char* kScheme = "hybird";

  using LoadCompleteDelegate = Event<PluginWebView*, bool, const std::string&>;
  using LoadBeginDelegate = Event<PluginWebView*, const std::string&>;
  using ReceivedMessageDelegate = Event<PluginWebView*, const PluginWebViewMessage&>;
  using EvalJavaScriptFinishedDelegate = Event<PluginWebView*, const std::string&>;
  using ReceivedKeyCodeDelegate = Event<PluginWebView*, int>;
  using WebViewShouldCloseDelegate = std::function<bool(PluginWebView*)>;
  using InsetsForScreenOreitationDelegate = std::function<PluginWebViewInsets(PluginWebView*, PluginWebViewOrientation)>;

  LoadCompleteDelegate OnLoadComplete;
  LoadBeginDelegate OnLoadBegin;
  ReceivedMessageDelegate OnReceivedMessage;
  EvalJavaScriptFinishedDelegate OnEvalJavaScriptFinished;
  WebViewShouldCloseDelegate OnWebViewShouldClose;
  ReceivedKeyCodeDelegate OnReceivedKeyCode;
  InsetsForScreenOreitationDelegate InsetsForScreenOreitation;

  // Template fields.
  std::string url;
  bool loadOnStart = false;
  bool autoShowWhenLoadComplete = false;
  bool toolBarShow = false;  // no effect on Android

  // The native view's name: the object's name with the GUID.
  std::string viewName() const;
  const std::string& currentGUID() const { return _currentGUID; }

  // Loads `url` without surrounding blanks, or "about:blank" when it is empty.
  void Load();
  void Load(const std::string& aUrl);
  void LoadHTMLString(const std::string& html, const std::string& baseUrl);
  void Reload();
  void Stop();
  void EvaluatingJavaScript(const std::string& script);
  void AddJavaScript(const std::string& script);
  void CleanCache();
  void CleanCookie(const std::string& key);
  bool CanGoBack();
  bool CanGoForward();
  void GoBack();
  void GoForward();
  void AddPermissionRequestTrustSite(const std::string& site);
  void AddCertTrustedHost(const std::string& host);
  void AddUrlScheme(const std::string& scheme);
  void RemoveUrlScheme(const std::string& scheme);
  void SetHeaderField(const std::string& key, const std::string& value);
  void SetVerticalScrollBarShow(bool show);
  void SetHorizontalScrollBarShow(bool show);
  void SetAllowAutoPlay(bool allow);
  void LoadWithOverviewMode(bool overview);
  void SetShowSpinnerWhenLoading(bool show);
  void SetSpinnerLabelText(const std::string& text);
  void SetTransparentBackground(bool transparent);
  void SetUseWideViewPort(bool use);
  void SetBackgroundColor(const engine::Color& color);
  void ShowToolBar(bool animated) { (void)animated; }
  void HideToolBar(bool animated) { (void)animated; }
  void SetAllowInlinePlay(bool allow) { (void)allow; }

  // Show/Hide: `finishAction` runs once when the transition ends.
  void Show(bool fade, PluginWebViewTransitionEdge edge, float duration, std::function<void()> finishAction = {});
  void Hide(bool fade, PluginWebViewTransitionEdge edge, float duration, std::function<void()> finishAction = {});

  const PluginWebViewInsets& insets() const { return _insets; }
  // Sends ChangeInsets only for a different value.
  void set_insets(const PluginWebViewInsets& value);
  bool backButtonEnable() const { return _backButtonEnable; }
  void set_backButtonEnable(bool value);
  bool bouncesEnable() const { return _bouncesEnable; }
  void set_bouncesEnable(bool value);
  bool zoomEnable() const { return _zoomEnable; }
  void set_zoomEnable(bool value);
  bool immersiveMode() const { return _immersiveMode; }
  void set_immersiveMode(bool value);
  float alpha();
  // Clamped to 0..1.
  void set_alpha(float value);
  bool openLinksInExternalBrowser();
  void set_openLinksInExternalBrowser(bool value);
  std::string currentUrl();
  std::string userAgent();

  // True once per change of the screen height.
  bool OrientationChanged();
  void RemoveAllListeners();
  // Fetches the file with the engine's web request and shows its text.
  engine::Routine LoadFromJarPackage(std::string path);

  static void SetUserAgent(const std::string& value);
  static void ResetUserAgent();
  static void SetCookie(const std::string& cookieUrl, const std::string& cookie);
  static std::string GetCookie(const std::string& cookieUrl, const std::string& key);
  static void SetWebContentsDebuggingEnabled(bool enabled);
  static void SetAllowThirdPartyCookies(bool allow);
  static void SetDoneButtonText(const std::string& text) { (void)text; }

  // Messages from the plugin.
  void LoadComplete(const std::string& message);
  void LoadBegin(const std::string& loadingUrl);
  void ReceivedMessage(const std::string& rawMessage);
  void WebViewDone(const std::string& message);
  void WebViewKeyDown(const std::string& message);
  void EvalJavaScriptFinished(const std::string& result);
  void AnimationFinished(const std::string& identifier) { (void)identifier; }
  void ShowTransitionFinished(const std::string& message);
  void HideTransitionFinished(const std::string& message);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void ResizeInternal();
  std::string Name();

  PluginWebViewInsets _insets;
  bool _backButtonEnable = true;
  bool _bouncesEnable = false;
  bool _zoomEnable = false;
  std::string _currentGUID;
  int _lastScreenHeight = 0;
  bool _immersiveMode = true;
  std::function<void()> _showTransitionAction;
  std::function<void()> _hideTransitionAction;
  bool _created = false;
  bool _destroyed = false;
};

}  // namespace Client
