#pragma once
// The web view component that the web-page windows hold: one native view of
// the web view kit over the game, created with the component and destroyed
// with it. It follows its object's activity (an inactive object's view is not
// drawn; it comes back as it was when the object is active again).
//
// The view's rectangle is `frame` (screen pixels), unless a layout rectangle
// is set (`layoutRect`, also from the template): then it is that rectangle's
// bounds on screen, followed each frame.
//
// Events (main thread, one per report of the kit):
//   OnPageStarted(view, url)
//   OnPageFinished(view, status, url)   status 0: the load failed (no answer)
//   OnMessageReceived(view, message)    a navigation to a registered scheme
//   OnScriptFinished(view, result)
//   OnKeyDown(view, keyCode)
// A show or hide takes an optional completion, run once when its transition ends
// (a later show or hide replaces a pending one).

#include <functional>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/kits/WebViewKit.h"
#include "engine/kits/WebViewMessage.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine {

class RectTransform;

class EmbeddedWebView : public SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "EmbeddedWebView";

  Event<EmbeddedWebView*, const std::string&> OnPageStarted;
  Event<EmbeddedWebView*, int, const std::string&> OnPageFinished;
  Event<EmbeddedWebView*, const WebViewMessage&> OnMessageReceived;
  Event<EmbeddedWebView*, const std::string&> OnScriptFinished;
  Event<EmbeddedWebView*, int> OnKeyDown;

  // The kit's name of the native view ("<object name>#<n>", unique in the process).
  const std::string& viewName();

  void AddUrlScheme(const std::string& scheme);
  void RemoveUrlScheme(const std::string& scheme);

  // Loads the address: percent-encoding what an address may not hold (blanks,
  // quotes, non-ASCII bytes, ...) unless `skipEncoding`.
  void Load(const std::string& url, bool skipEncoding = false);
  void LoadHTMLString(const std::string& html, const std::string& baseUrl);
  void Reload();
  void Stop();
  void GoBack();
  void GoForward();
  bool CanGoBack();
  bool CanGoForward();
  std::string currentUrl();
  void EvaluateJavaScript(const std::string& script);

  std::string GetUserAgent();
  void SetUserAgent(const std::string& agent);

  void SetBackButtonEnabled(bool on) { Switch(WebViewSwitch::BackButton, on); }
  void SetZoomEnabled(bool on) { Switch(WebViewSwitch::Zoom, on); }
  void SetBouncesEnabled(bool on) { Switch(WebViewSwitch::Bounces, on); }
  void SetShowSpinnerWhileLoading(bool on) { Switch(WebViewSwitch::SpinnerWhenLoading, on); }
  void SetAllowAutoPlay(bool on) { Switch(WebViewSwitch::AutoPlay, on); }
  void SetAllowInlinePlay(bool on) { Switch(WebViewSwitch::InlinePlay, on); }
  void SetLoadWithOverviewMode(bool on) { Switch(WebViewSwitch::OverviewMode, on); }
  void SetSpinnerText(const std::string& text);
  void CleanCache();

  const Rect& frame() const { return m_Frame; }
  void set_frame(const Rect& frame);
  RectTransform* layoutRect() const;
  void set_layoutRect(RectTransform* rect);

  void Show(bool fade, WebViewEdge edge, float duration, std::function<void()> completion = {});
  void Hide(bool fade, WebViewEdge edge, float duration, std::function<void()> completion = {});

  // Percent-encodes the bytes an address may not hold; '%' and the URL
  // delimiters stay.
  static std::string EncodeAddress(const std::string& url);

  // Template field: the layout rectangle.
  Ref<RectTransform> m_LayoutRect;

  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;
  void OnDestroyed() override;

 private:
  IWebViewKit& Kit();
  void EnsureView();
  void Switch(WebViewSwitch which, bool on);
  void SendFrame();
  Rect EffectiveFrame() const;
  void OnKitEvent(const WebViewEvent& event);

  std::string m_ViewName;
  bool m_Created = false;
  int m_ListenerId = 0;
  Rect m_Frame;
  Rect m_SentFrame{-1, -1, -1, -1};
  std::function<void()> m_ShowCompletion;
  std::function<void()> m_HideCompletion;
};

}  // namespace engine
