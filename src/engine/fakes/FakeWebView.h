#pragma once
// A web view kit for tests. It records, per view name, what the client asked
// of the view (loads, scripts, agent, frame, insets, switches, visibility,
// history steps, cache cleans, ...), and lets the test play the page's side:
// page started and finished with a status, page messages as raw addresses
// (delivered only for a scheme registered with the view, as a real view does),
// script results, keys, the view's own close, and the history answers. Every
// report reaches the client like a real kit's: on the main thread, at the next
// frame's drain. Show and hide transitions end at once unless the test holds
// them (`set_autoFinishTransitions(false)`, then `FinishTransition`).
// Main thread.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/kits/WebViewKit.h"

namespace engine {

class FakeWebView final : public IWebViewKit {
 public:
  struct Transition {
    bool fade = false;
    WebViewEdge edge = WebViewEdge::None;
    float duration = 0;
  };
  struct View {
    std::string name;
    bool destroyed = false;
    WebViewInsets insets;
    std::vector<WebViewInsets> insetChanges;  // every SetInsets after creation
    std::vector<std::string> loads;           // addresses as the client gave them
    std::vector<std::pair<std::string, std::string>> htmlLoads;  // (html, base address)
    std::vector<std::string> scripts;         // evaluated scripts, in order
    std::vector<std::string> addedScripts;
    std::set<std::string> schemes;
    std::vector<std::string> agentsSet;       // every SetUserAgent for this view
    std::string userAgent;                    // "" : the kit's default agent
    Rect frame;
    std::vector<Rect> frames;
    bool shown = false;
    bool active = true;
    std::vector<Transition> shows;
    std::vector<Transition> hides;
    int cacheCleans = 0;
    int reloads = 0;
    int stops = 0;
    int backs = 0;
    int forwards = 0;
    std::map<WebViewSwitch, bool> switches;
    std::vector<std::pair<WebViewSwitch, bool>> switchCalls;
    std::string spinnerText;
    Color background;
    float alpha = 1.0f;
    std::map<std::string, std::string> headers;
    std::vector<std::string> trustSites;
    std::vector<std::string> certificateHosts;
    std::vector<std::string> cookieCleans;
    std::string currentUrl;
    bool canGoBack = false;
    bool canGoForward = false;

    // Shown and its owner active.
    bool visible() const { return !destroyed && shown && active; }
    // A switch's last value; `otherwise` when never set.
    bool Switch(WebViewSwitch which, bool otherwise = false) const;
  };

  // ---- the test's side ----
  // The view of that name (the latest one when the name was reused); null when never created.
  const View* Find(const std::string& name) const;
  View* Find(const std::string& name);
  // The latest created view; null before any.
  const View* Last() const;
  // Names of the views that are not destroyed, in creation order.
  std::vector<std::string> LiveViews() const;
  size_t createdCount() const { return order_.size(); }

  void set_defaultAgent(const std::string& agent) { defaultAgent_ = agent; }
  const std::string& defaultAgent() const { return defaultAgent_; }
  const std::string& globalAgent() const { return globalAgent_; }
  void SetHistory(const std::string& view, bool canGoBack, bool canGoForward);

  // A navigation of the page to `raw`: delivered as a page message when its
  // scheme is registered with the view (true); otherwise nothing happens (false).
  bool SendPageMessage(const std::string& view, const std::string& raw);
  // Page started at `url` (empty: the view's last load); it becomes the current address.
  void StartPage(const std::string& view, const std::string& url = {});
  // Page finished with `status` at `url` (empty: the current address). A status
  // outside 200..299 carries the error text "HTTP <status>".
  void FinishPage(const std::string& view, int status = 200, const std::string& url = {});
  // StartPage and FinishPage.
  void CompleteLoad(const std::string& view, int status = 200);
  // The load ended without an answer: page finished, status 0, the error text.
  void FailLoad(const std::string& view, const std::string& error);
  void ReturnScript(const std::string& view, const std::string& result);
  void PressKey(const std::string& view, const std::string& keyCodeText);
  void RequestClose(const std::string& view, const std::string& message = {});
  void set_autoFinishTransitions(bool on) { autoFinish_ = on; }
  void FinishTransition(const std::string& view, bool show);

  std::map<std::string, std::string>& cookies() { return cookies_; }
  bool contentsDebugging() const { return debugging_; }
  bool thirdPartyCookies() const { return thirdPartyCookies_; }
  void Clear();

  // ---- IWebViewKit ----
  void Create(const std::string& view, const WebViewInsets& insets) override;
  void Destroy(const std::string& view) override;
  void Load(const std::string& view, const std::string& url) override;
  void LoadHtml(const std::string& view, const std::string& html, const std::string& baseUrl) override;
  void Reload(const std::string& view) override;
  void Stop(const std::string& view) override;
  void GoBack(const std::string& view) override;
  void GoForward(const std::string& view) override;
  bool CanGoBack(const std::string& view) override;
  bool CanGoForward(const std::string& view) override;
  std::string CurrentUrl(const std::string& view) override;
  void EvaluateScript(const std::string& view, const std::string& script) override;
  void AddScript(const std::string& view, const std::string& script) override;
  void AddUrlScheme(const std::string& view, const std::string& scheme) override;
  void RemoveUrlScheme(const std::string& view, const std::string& scheme) override;
  void SetUserAgent(const std::string& view, const std::string& agent) override;
  std::string UserAgent(const std::string& view) override;
  void SetInsets(const std::string& view, const WebViewInsets& insets) override;
  void SetFrame(const std::string& view, const Rect& frame) override;
  void Show(const std::string& view, bool fade, WebViewEdge edge, float duration) override;
  void Hide(const std::string& view, bool fade, WebViewEdge edge, float duration) override;
  void SetActive(const std::string& view, bool active) override;
  void SetSwitch(const std::string& view, WebViewSwitch which, bool on) override;
  void SetSpinnerText(const std::string& view, const std::string& text) override;
  void SetBackgroundColor(const std::string& view, const Color& color) override;
  void SetAlpha(const std::string& view, float alpha) override;
  float Alpha(const std::string& view) override;
  void SetHeaderField(const std::string& view, const std::string& key, const std::string& value) override;
  void AddPermissionTrustSite(const std::string& view, const std::string& url) override;
  void AddTrustedCertificateHost(const std::string& view, const std::string& host) override;
  void CleanCache(const std::string& view) override;
  void CleanCookie(const std::string& view, const std::string& key) override;
  void SetCookie(const std::string& url, const std::string& cookie) override;
  std::string Cookie(const std::string& url, const std::string& key) override;
  void SetContentsDebugging(bool on) override { debugging_ = on; }
  void AllowThirdPartyCookies(bool allow) override { thirdPartyCookies_ = allow; }

 private:
  // The record of a view the client uses; a call for an unknown name makes one
  // (a real kit would ignore it, the test still sees it).
  View& Record(const std::string& view);

  std::map<std::string, View> views_;
  std::vector<std::string> order_;  // creation order (names may repeat)
  std::string defaultAgent_ = "Mozilla/5.0 (Linux; Android 10) FakeWebView";
  std::string globalAgent_;
  std::map<std::string, std::string> cookies_;
  bool debugging_ = false;
  bool thirdPartyCookies_ = false;
  bool autoFinish_ = true;
};

}  // namespace engine
