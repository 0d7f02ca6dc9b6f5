/*
 * Routes web view operations down one of two roads: a static Java call on the plugin class, or the
 * matching call on the engine's kit backend. Init makes the choice and keeps it in one file-wide
 * reference that later operations test at call time, so before the first Init, and after Reset,
 * they go to the kit. Plugin calls pass through helpers that log standard exceptions instead of
 * letting them reach the caller. On the kit road Init also registers a listener per view name,
 * whose events SendToObject turns into the plugin's messages; Destroy takes that listener away
 * again.
 */
#include "platform/web/PluginWebViewBridge.h"

#include <cctype>
#include <exception>
#include <map>

#include "base/LogManager.h"
#include "engine/device/Application.h"
#include "engine/device/IJavaBridge.h"
#include "engine/kits/WebViewKit.h"
#include "engine/scene/SceneObject.h"

namespace Client {

namespace {

using engine::JavaArgs;
using engine::JavaValue;

// Holds a value only while the last Init found the plugin class; nothing but Init and Reset writes
// it.
std::optional<std::string> g_webView;
// Kit listeners of the views the kit stands in for, by object name.
std::map<std::string, int> g_kitListeners;

bool OnPlugin() { return g_webView.has_value(); }

// A script as the debug log shows it: the call without its arguments, which may
// carry a deciphered payment answer or a player's texts.
std::string ScriptForLog(const std::string& script) {
  // For pay.done('x') the scan stops at the bracket with n = 8, and the log gets pay.done(…) [13
  // chars]. A script that opens with a bracket leaves n = 0, so just (…) and the length in bytes
  // are shown.
  size_t n = 0;
  // The limit of 64 cuts a long unbroken run of letters and digits, which could itself be data.
  // The cast is needed because isalnum is undefined for negative char values, which UTF-8 bytes
  // can be.
  while (n < script.size() && n < 64 &&
         (std::isalnum(static_cast<unsigned char>(script[n])) || script[n] == '_' || script[n] == '.' ||
          script[n] == '$'))
    ++n;
  // True for a script of at most 64 characters, all of them name characters, and for an empty one.
  // Past this test n is below the size, so reading script[n] stays in range.
  if (n == script.size()) return script;
  return script.substr(0, n) + (script[n] == '(' ? "(…)" : "…") + " [" + std::to_string(script.size()) + " chars]";
}

// Asked for at each use and not kept, so calls go to whatever backend the engine has at that
// moment.
engine::IWebViewKit& Kit() { return engine::WebViewKit::Backend(); }

// Call only when OnPlugin() is true, since the reference is dereferenced unchecked. The operation
// is the bare suffix: GoBack becomes _PluginWebViewGoBack. Exceptions leave here and are handled
// by CallVoid and CallResult.
JavaValue CallJava(const char* operation, const JavaArgs& args) {
  return engine::JavaBridge::Get().CallStatic(*g_webView, std::string(PluginWebViewBridge::kMethodPrefix) + operation,
                                              args);
}

// For operations without an answer: a failure leaves only a log entry, so the caller carries on as
// if the call had been made.
void CallVoid(const char* operation, const JavaArgs& args) {
  try {
    CallJava(operation, args);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

// Callers name R explicitly, because a default written as {} gives the compiler nothing to deduce
// it from.
template <class R>
R CallResult(const char* operation, const JavaArgs& args, R otherwise) {
  try {
    // The conversion sits inside the try too, so an answer that throws while being turned into R
    // also ends in the default.
    return engine::JavaResult<R>(CallJava(operation, args));
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    return otherwise;
  }
}

// The kit's report, sent to the view's object by the plugin's own message names.
void SendToObject(const std::string& name, const engine::WebViewEvent& event) {
  using Kind = engine::WebViewEvent::Kind;
  const char* method = "";
  std::string text = event.text;
  switch (event.kind) {
    case Kind::PageStarted:
      // A page start carries the address in url, not in text, and LoadBegin expects the address as
      // its one argument.
      method = "LoadBegin";
      text = event.url;
      break;
    case Kind::PageFinished: method = "LoadComplete"; break;
    case Kind::Message: method = "ReceivedMessage"; break;
    case Kind::ScriptResult: method = "EvalJavaScriptFinished"; break;
    case Kind::KeyDown: method = "WebViewKeyDown"; break;
    case Kind::CloseRequested: method = "WebViewDone"; break;
    case Kind::ShowFinished: method = "ShowTransitionFinished"; break;
    case Kind::HideFinished: method = "HideTransitionFinished"; break;
  }
  // Looked up by name for each event instead of holding a pointer, so a report that arrives after
  // the object has gone is logged and dropped.
  engine::SceneObject* object = engine::SceneObject::Find(name);
  if (!object) {
    LogManager::LogWarning(std::string("web view message ") + method + ": no active object " + name);
    return;
  }
  object->SendMessage(method, text);
}

}  // namespace

// Refers to the live variable: a caller that keeps the reference sees the changes made by later
// Init and Reset calls.
const std::optional<std::string>& PluginWebViewBridge::webView() { return g_webView; }

void PluginWebViewBridge::Reset() {
  g_webView.reset();
  // Removes the listeners only; no Destroy is sent for the kit views.
  for (auto& [name, id] : g_kitListeners) engine::WebViewKit::Unlisten(id);
  g_kitListeners.clear();
}

// ---- name ----
void PluginWebViewBridge::Reload(const std::string& name) {
  if (OnPlugin()) CallVoid("Reload", {name});
  else Kit().Reload(name);
}
void PluginWebViewBridge::Stop(const std::string& name) {
  if (OnPlugin()) CallVoid("Stop", {name});
  else Kit().Stop(name);
}
void PluginWebViewBridge::CleanCache(const std::string& name) {
  if (OnPlugin()) CallVoid("CleanCache", {name});
  else Kit().CleanCache(name);
}
void PluginWebViewBridge::Destroy(const std::string& name) {
  if (OnPlugin()) {
    CallVoid("Destroy", {name});
    return;
  }
  auto it = g_kitListeners.find(name);
  if (it != g_kitListeners.end()) {
    // The listener goes before the view, so reports raised while the kit destroys it are no longer
    // passed to the object. The id must be read before erase invalidates the iterator.
    engine::WebViewKit::Unlisten(it->second);
    g_kitListeners.erase(it);
  }
  Kit().Destroy(name);
}
void PluginWebViewBridge::GoBack(const std::string& name) {
  if (OnPlugin()) CallVoid("GoBack", {name});
  else Kit().GoBack(name);
}
void PluginWebViewBridge::GoForward(const std::string& name) {
  if (OnPlugin()) CallVoid("GoForward", {name});
  else Kit().GoForward(name);
}
bool PluginWebViewBridge::CanGoBack(const std::string& name) {
  return OnPlugin() ? CallResult<bool>("CanGoBack", {name}, false) : Kit().CanGoBack(name);
}
bool PluginWebViewBridge::CanGoForward(const std::string& name) {
  return OnPlugin() ? CallResult<bool>("CanGoForward", {name}, false) : Kit().CanGoForward(name);
}
std::string PluginWebViewBridge::GetCurrentUrl(const std::string& name) {
  return OnPlugin() ? CallResult<std::string>("GetCurrentUrl", {name}, {}) : Kit().CurrentUrl(name);
}
std::string PluginWebViewBridge::GetUserAgent(const std::string& name) {
  return OnPlugin() ? CallResult<std::string>("GetUserAgent", {name}, {}) : Kit().UserAgent(name);
}
float PluginWebViewBridge::GetAlpha(const std::string& name) {
  // A failed plugin call gives 0, which a caller cannot tell from a view that really has alpha 0.
  return OnPlugin() ? CallResult<float>("GetAlpha", {name}, 0.0f) : Kit().Alpha(name);
}
bool PluginWebViewBridge::GetOpenLinksInExternalBrowser(const std::string& name) {
  // The kit keeps no readable switch: its views open links inside.
  return OnPlugin() ? CallResult<bool>("GetOpenLinksInExternalBrowser", {name}, false) : false;
}

// ---- name, bool ----
namespace {
// Takes both spellings of one setting: the plugin's operation suffix and the kit's enum value. A
// new setter must pass a matching pair, or the two roads will change different things.
void Switch(const char* operation, const std::string& name, bool on, engine::WebViewSwitch which) {
  if (OnPlugin()) CallVoid(operation, {name, on});
  else Kit().SetSwitch(name, which, on);
}
}  // namespace

void PluginWebViewBridge::SetBackButtonEnable(const std::string& name, bool enable) {
  Switch("SetBackButtonEnable", name, enable, engine::WebViewSwitch::BackButton);
}
void PluginWebViewBridge::SetBounces(const std::string& name, bool enable) {
  Switch("SetBounces", name, enable, engine::WebViewSwitch::Bounces);
}
void PluginWebViewBridge::SetZoomEnable(const std::string& name, bool enable) {
  Switch("SetZoomEnable", name, enable, engine::WebViewSwitch::Zoom);
}
void PluginWebViewBridge::SetSpinnerShowWhenLoading(const std::string& name, bool show) {
  Switch("SetSpinnerShowWhenLoading", name, show, engine::WebViewSwitch::SpinnerWhenLoading);
}
void PluginWebViewBridge::TransparentBackground(const std::string& name, bool transparent) {
  Switch("TransparentBackground", name, transparent, engine::WebViewSwitch::TransparentBackground);
}
void PluginWebViewBridge::UseWideViewPort(const std::string& name, bool use) {
  Switch("UseWideViewPort", name, use, engine::WebViewSwitch::WideViewPort);
}
void PluginWebViewBridge::LoadWithOverviewMode(const std::string& name, bool overview) {
  // Loads nothing by itself; it sets a switch like its neighbours.
  Switch("LoadWithOverviewMode", name, overview, engine::WebViewSwitch::OverviewMode);
}
void PluginWebViewBridge::SetImmersiveModeEnabled(const std::string& name, bool enabled) {
  Switch("SetImmersiveModeEnabled", name, enabled, engine::WebViewSwitch::ImmersiveMode);
}
void PluginWebViewBridge::SetVerticalScrollBarShow(const std::string& name, bool show) {
  Switch("SetVerticalScrollBarShow", name, show, engine::WebViewSwitch::VerticalScrollBar);
}
void PluginWebViewBridge::SetHorizontalScrollBarShow(const std::string& name, bool show) {
  Switch("SetHorizontalScrollBarShow", name, show, engine::WebViewSwitch::HorizontalScrollBar);
}
void PluginWebViewBridge::SetOpenLinksInExternalBrowser(const std::string& name, bool open) {
  Switch("SetOpenLinksInExternalBrowser", name, open, engine::WebViewSwitch::OpenLinksInExternalBrowser);
}
void PluginWebViewBridge::SetAllowAutoPlay(const std::string& name, bool allow) {
  Switch("SetAllowAutoPlay", name, allow, engine::WebViewSwitch::AutoPlay);
}

// ---- name, text ----
void PluginWebViewBridge::Load(const std::string& name, const std::string& url) {
  if (OnPlugin()) CallVoid("Load", {name, url});
  else Kit().Load(name, url);
}
void PluginWebViewBridge::EvaluatingJavaScript(const std::string& name, const std::string& script) {
  // Only the log line is shortened; the view receives the full script. The result is not returned
  // here but comes later as an EvalJavaScriptFinished message.
  LogManager::Log("calling eval js " + ScriptForLog(script));
  if (OnPlugin()) CallVoid("EvaluatingJavaScript", {name, script});
  else Kit().EvaluateScript(name, script);
}
void PluginWebViewBridge::AddJavaScript(const std::string& name, const std::string& script) {
  LogManager::Log("adding js " + ScriptForLog(script));
  if (OnPlugin()) CallVoid("AddJavaScript", {name, script});
  else Kit().AddScript(name, script);
}
void PluginWebViewBridge::CleanCookie(const std::string& name, const std::string& key) {
  if (OnPlugin()) CallVoid("CleanCookie", {name, key});
  else Kit().CleanCookie(name, key);
}
void PluginWebViewBridge::SetSpinnerText(const std::string& name, const std::string& text) {
  if (OnPlugin()) CallVoid("SetSpinnerText", {name, text});
  else Kit().SetSpinnerText(name, text);
}
void PluginWebViewBridge::AddUrlScheme(const std::string& name, const std::string& scheme) {
  if (OnPlugin()) CallVoid("AddUrlScheme", {name, scheme});
  else Kit().AddUrlScheme(name, scheme);
}
void PluginWebViewBridge::RemoveUrlScheme(const std::string& name, const std::string& scheme) {
  if (OnPlugin()) CallVoid("RemoveUrlScheme", {name, scheme});
  else Kit().RemoveUrlScheme(name, scheme);
}
void PluginWebViewBridge::AddPermissionRequestTrustSite(const std::string& name, const std::string& url) {
  if (OnPlugin()) CallVoid("AddPermissionRequestTrustSite", {name, url});
  else Kit().AddPermissionTrustSite(name, url);
}
void PluginWebViewBridge::AddCertTrustedHost(const std::string& name, const std::string& host) {
  if (OnPlugin()) CallVoid("AddCertTrustedHost", {name, host});
  else Kit().AddTrustedCertificateHost(name, host);
}

// ---- name, text, text ----
void PluginWebViewBridge::LoadHTMLString(const std::string& name, const std::string& html,
                                         const std::string& baseUrl) {
  if (OnPlugin()) CallVoid("LoadHTMLString", {name, html, baseUrl});
  else Kit().LoadHtml(name, html, baseUrl);
}
void PluginWebViewBridge::SetHeaderField(const std::string& name, const std::string& key, const std::string& value) {
  if (OnPlugin()) CallVoid("SetHeaderField", {name, key, value});
  else Kit().SetHeaderField(name, key, value);
}

// ---- name, insets ----
void PluginWebViewBridge::Init(const std::string& name, int top, int left, int bottom, int right) {
  LogManager::Log("PluginWebViewBridge Init " + name);
  // The platform is tested first, so the Java bridge is not asked for the class on other
  // platforms.
  const bool plugin = engine::Application::platform() == engine::RuntimePlatform::Android &&
                      engine::JavaBridge::Get().HasClass(kJavaClassName);
  if (plugin) g_webView = kJavaClassName;
  else g_webView.reset();
  if (OnPlugin()) {
    CallVoid("Init", {name, top, left, bottom, right});
    return;
  }
  auto old = g_kitListeners.find(name);
  // Without this, a second Init with the same name would overwrite the old id and leave its
  // listener registered with no way to remove it.
  if (old != g_kitListeners.end()) engine::WebViewKit::Unlisten(old->second);
  // Listening starts before Create so that reports raised during creation are not missed. The
  // lambda copies the name, because the parameter is a reference and may be gone when an event
  // arrives.
  g_kitListeners[name] =
      engine::WebViewKit::Listen(name, [name](const engine::WebViewEvent& event) { SendToObject(name, event); });
  Kit().Create(name, {top, left, bottom, right});
}
void PluginWebViewBridge::ChangeInsets(const std::string& name, int top, int left, int bottom, int right) {
  if (OnPlugin()) CallVoid("ChangeInsets", {name, top, left, bottom, right});
  else Kit().SetInsets(name, {top, left, bottom, right});
}

// ---- name, transition ----
void PluginWebViewBridge::Show(const std::string& name, bool fade, int edge, float duration) {
  // The edge travels as a plain number and is cast for the kit without a range check, so callers
  // must pass values that exist in engine::WebViewEdge.
  if (OnPlugin()) CallVoid("Show", {name, fade, edge, duration});
  else Kit().Show(name, fade, static_cast<engine::WebViewEdge>(edge), duration);
}
void PluginWebViewBridge::Hide(const std::string& name, bool fade, int edge, float duration) {
  if (OnPlugin()) CallVoid("Hide", {name, fade, edge, duration});
  else Kit().Hide(name, fade, static_cast<engine::WebViewEdge>(edge), duration);
}

// ---- name, numbers ----
void PluginWebViewBridge::SetAlpha(const std::string& name, float alpha) {
  // Passed on as given; keeping the value within 0..1 is left to the caller.
  if (OnPlugin()) CallVoid("SetAlpha", {name, alpha});
  else Kit().SetAlpha(name, alpha);
}
void PluginWebViewBridge::SetBackgroundColor(const std::string& name, float r, float g, float b, float a) {
  if (OnPlugin()) CallVoid("SetBackgroundColor", {name, r, g, b, a});
  else Kit().SetBackgroundColor(name, engine::Color(r, g, b, a));
}

// ---- no name ----
void PluginWebViewBridge::SetUserAgent(const std::optional<std::string>& userAgent) {
  if (OnPlugin()) {
    // No agent is sent as an empty JavaValue, which stays distinct from an empty text. The kit
    // call below merges the two: both arrive as an empty string.
    CallVoid("SetUserAgent", {userAgent ? JavaValue(*userAgent) : JavaValue()});
    return;
  }
  Kit().SetUserAgent({}, userAgent.value_or(std::string()));
}
void PluginWebViewBridge::SetWebContentsDebuggingEnabled(bool enabled) {
  // Has no view name, yet still follows the road chosen by the last Init of any view.
  if (OnPlugin()) CallVoid("SetWebContentsDebuggingEnabled", {enabled});
  else Kit().SetContentsDebugging(enabled);
}
void PluginWebViewBridge::AllowThirdPartyCookies(bool allow) {
  if (OnPlugin()) CallVoid("AllowThirdPartyCookies", {allow});
  else Kit().AllowThirdPartyCookies(allow);
}
std::string PluginWebViewBridge::GetCookie(const std::string& url, const std::string& key) {
  // Empty text may mean a failed plugin call as well as no value; only the log shows the
  // difference.
  return OnPlugin() ? CallResult<std::string>("GetCookie", {url, key}, {}) : Kit().Cookie(url, key);
}
void PluginWebViewBridge::SetCookie(const std::string& url, const std::string& cookie) {
  if (OnPlugin()) CallVoid("SetCookie", {url, cookie});
  else Kit().SetCookie(url, cookie);
}

}  // namespace Client
