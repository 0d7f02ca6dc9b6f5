#pragma once
// The static layer under the plug-in web view. Every native view is addressed
// by the name of its component's scene object.
//
// Where the engine's platform is Android and the app's plugin class
// "com.tavrel.mirvex.AndroidPlugin" is there, `Init` makes the class reference
// (`webView`, shared by all views, made anew by every Init) and each operation
// calls the class's static method "_PluginWebView" + its name with the
// arguments in the order below; the plugin answers with messages by name to
// the view's object ("LoadComplete", "ReceivedMessage", ...). A failing call
// is logged and gives the getter's default ("", false, 0).
//
// Everywhere else (no reference) the engine's web view kit stands in for the
// plugin: one kit view per object name, and the kit's reports are sent to the
// object by the same names the plugin uses, so the plug-in web view runs the
// same road headless.
//
// Main thread.

#include <optional>
#include <string>

namespace Client {

class PluginWebViewBridge {
 public:
  static constexpr const char* kJavaClassName = "com.tavrel.mirvex.AndroidPlugin";
  static constexpr const char* kMethodPrefix = "_PluginWebView";

  // The plugin class reference (its class name), or none: the kit stands in.
  static const std::optional<std::string>& webView();

  // name
  static void Reload(const std::string& name);
  static void Stop(const std::string& name);
  static void CleanCache(const std::string& name);
  static void Destroy(const std::string& name);
  static void GoBack(const std::string& name);
  static void GoForward(const std::string& name);
  static bool CanGoBack(const std::string& name);
  static bool CanGoForward(const std::string& name);
  static std::string GetCurrentUrl(const std::string& name);
  static std::string GetUserAgent(const std::string& name);
  static float GetAlpha(const std::string& name);
  static bool GetOpenLinksInExternalBrowser(const std::string& name);
  // name, bool
  static void SetBackButtonEnable(const std::string& name, bool enable);
  static void SetBounces(const std::string& name, bool enable);
  static void SetZoomEnable(const std::string& name, bool enable);
  static void SetSpinnerShowWhenLoading(const std::string& name, bool show);
  static void TransparentBackground(const std::string& name, bool transparent);
  static void UseWideViewPort(const std::string& name, bool use);
  static void LoadWithOverviewMode(const std::string& name, bool overview);
  static void SetImmersiveModeEnabled(const std::string& name, bool enabled);
  static void SetVerticalScrollBarShow(const std::string& name, bool show);
  static void SetHorizontalScrollBarShow(const std::string& name, bool show);
  static void SetOpenLinksInExternalBrowser(const std::string& name, bool open);
  static void SetAllowAutoPlay(const std::string& name, bool allow);
  // name, text
  static void Load(const std::string& name, const std::string& url);
  static void EvaluatingJavaScript(const std::string& name, const std::string& script);
  static void AddJavaScript(const std::string& name, const std::string& script);
  static void CleanCookie(const std::string& name, const std::string& key);
  static void SetSpinnerText(const std::string& name, const std::string& text);
  static void AddUrlScheme(const std::string& name, const std::string& scheme);
  static void RemoveUrlScheme(const std::string& name, const std::string& scheme);
  static void AddPermissionRequestTrustSite(const std::string& name, const std::string& url);
  static void AddCertTrustedHost(const std::string& name, const std::string& host);
  // name, text, text
  static void LoadHTMLString(const std::string& name, const std::string& html, const std::string& baseUrl);
  static void SetHeaderField(const std::string& name, const std::string& key, const std::string& value);
  // name, insets
  static void Init(const std::string& name, int top, int left, int bottom, int right);
  static void ChangeInsets(const std::string& name, int top, int left, int bottom, int right);
  // name, transition
  static void Show(const std::string& name, bool fade, int edge, float duration);
  static void Hide(const std::string& name, bool fade, int edge, float duration);
  // name, numbers
  static void SetAlpha(const std::string& name, float alpha);
  static void SetBackgroundColor(const std::string& name, float r, float g, float b, float a);
  // no name; SetUserAgent(none) resets the agent
  static void SetUserAgent(const std::optional<std::string>& userAgent);
  static void SetWebContentsDebuggingEnabled(bool enabled);
  static void AllowThirdPartyCookies(bool allow);
  static std::string GetCookie(const std::string& url, const std::string& key);
  static void SetCookie(const std::string& url, const std::string& cookie);

  // Back to no reference (tests).
  static void Reset();
};

}  // namespace Client
