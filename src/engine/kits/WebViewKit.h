#pragma once
// The web view kit: native web views shown over the game, each addressed by a
// view name that its owner chose (unique among live views). The owner creates
// a view, drives it (load, script calls, history, frame, switches, show and
// hide) and listens to what the view reports: page started, page finished with
// its status, page messages (navigations to a scheme registered with the view,
// which are reported instead of loaded), script results, keys, the view asking
// to close, and the end of show and hide transitions.
//
// The kit's reports may come from any thread: `WebViewKit::Report` queues them
// to the main thread, where the view's one listener gets them in report order.
// A report for a view that no longer has a listener is dropped.
//
// Without a backend installed (this machine has no web view) every view can be
// created and driven, but every load fails: a warning line names the view and
// the address without its query (which may carry a login token), and the load
// ends with page finished, status 0 and the error text kNoWebView. Transitions
// end at once; scripts go nowhere; nothing can go back or forward.

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Math.h"

namespace engine {

// Margins of a view in screen pixels.
struct WebViewInsets {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  bool operator==(const WebViewInsets&) const = default;
};

// The edge a show or hide transition slides over (sent as its number).
enum class WebViewEdge : int { None = 0, Top = 1, Left = 2, Bottom = 3, Right = 4 };

// On/off settings of a view.
enum class WebViewSwitch : int {
  BackButton,          // the view takes the device back key (on at creation)
  Zoom,                // page zoom
  Bounces,             // edge bounce
  SpinnerWhenLoading,  // a spinner while a page loads
  TransparentBackground,
  WideViewPort,
  OverviewMode,        // the page laid out to the view's width
  ImmersiveMode,
  VerticalScrollBar,
  HorizontalScrollBar,
  OpenLinksInExternalBrowser,
  AutoPlay,            // media may play without a tap
  InlinePlay,          // media plays inside the page
};

struct WebViewEvent {
  enum class Kind {
    PageStarted,     // url
    PageFinished,    // status, url, text = error ("" when the load succeeded)
    Message,         // text = the raw address of a registered scheme
    ScriptResult,    // text = the result of an evaluated script
    KeyDown,         // text = the key code as decimal text
    CloseRequested,  // the view's own close (done) control; text = its message
    ShowFinished,    // a show transition ended
    HideFinished,    // a hide transition ended
  };
  Kind kind = Kind::PageStarted;
  std::string url;
  int status = 0;
  std::string text;
};

class IWebViewKit {
 public:
  virtual ~IWebViewKit() = default;

  virtual void Create(const std::string& view, const WebViewInsets& insets) = 0;
  virtual void Destroy(const std::string& view) = 0;

  virtual void Load(const std::string& view, const std::string& url) = 0;
  virtual void LoadHtml(const std::string& view, const std::string& html, const std::string& baseUrl) = 0;
  virtual void Reload(const std::string& view) = 0;
  virtual void Stop(const std::string& view) = 0;
  virtual void GoBack(const std::string& view) = 0;
  virtual void GoForward(const std::string& view) = 0;
  virtual bool CanGoBack(const std::string& view) = 0;
  virtual bool CanGoForward(const std::string& view) = 0;
  virtual std::string CurrentUrl(const std::string& view) = 0;

  virtual void EvaluateScript(const std::string& view, const std::string& script) = 0;
  // A script run in every page the view loads from now on.
  virtual void AddScript(const std::string& view, const std::string& script) = 0;
  virtual void AddUrlScheme(const std::string& view, const std::string& scheme) = 0;
  virtual void RemoveUrlScheme(const std::string& view, const std::string& scheme) = 0;

  // An empty view name: every view (a process-wide agent); an empty agent resets it.
  virtual void SetUserAgent(const std::string& view, const std::string& agent) = 0;
  virtual std::string UserAgent(const std::string& view) = 0;

  virtual void SetInsets(const std::string& view, const WebViewInsets& insets) = 0;
  // The view's rectangle in screen pixels (origin at the lower left).
  virtual void SetFrame(const std::string& view, const Rect& frame) = 0;
  virtual void Show(const std::string& view, bool fade, WebViewEdge edge, float duration) = 0;
  virtual void Hide(const std::string& view, bool fade, WebViewEdge edge, float duration) = 0;
  // Follows the owner's activity: an inactive view is not drawn, whatever Show/Hide said.
  virtual void SetActive(const std::string& view, bool active) = 0;

  virtual void SetSwitch(const std::string& view, WebViewSwitch which, bool on) = 0;
  virtual void SetSpinnerText(const std::string& view, const std::string& text) = 0;
  virtual void SetBackgroundColor(const std::string& view, const Color& color) = 0;
  virtual void SetAlpha(const std::string& view, float alpha) = 0;
  virtual float Alpha(const std::string& view) = 0;
  virtual void SetHeaderField(const std::string& view, const std::string& key, const std::string& value) = 0;
  virtual void AddPermissionTrustSite(const std::string& view, const std::string& url) = 0;
  virtual void AddTrustedCertificateHost(const std::string& view, const std::string& host) = 0;

  virtual void CleanCache(const std::string& view) = 0;
  virtual void CleanCookie(const std::string& view, const std::string& key) = 0;
  virtual void SetCookie(const std::string& url, const std::string& cookie) = 0;
  virtual std::string Cookie(const std::string& url, const std::string& key) = 0;
  virtual void SetContentsDebugging(bool on) = 0;
  virtual void AllowThirdPartyCookies(bool allow) = 0;
};

class WebViewKit {
 public:
  // The error text of a load headless.
  static constexpr const char* kNoWebView = "no web view on this machine";

  // The installed backend (the headless default without one); nullptr restores the default.
  static IWebViewKit& Backend();
  static void Install(std::shared_ptr<IWebViewKit> kit);

  using Listener = std::function<void(const WebViewEvent&)>;
  // The view's listener (main thread); a later Listen for the same view replaces it.
  // Returns an id for Unlisten, which removes it only while it is still the view's.
  static int Listen(const std::string& view, Listener listener);
  static void Unlisten(int id);
  // A view's report: queued to the main thread. Any thread.
  static void Report(const std::string& view, WebViewEvent event);

  // The address up to its query or fragment, for log lines.
  static std::string WithoutQuery(const std::string& url);
};

}  // namespace engine
