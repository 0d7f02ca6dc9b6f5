/*
 * Routes web view calls to a swappable backend and carries its reports back to one listener per
 * view. Report posts a closure through Engine::PostToCurrent; when that runs, Deliver looks the
 * view up in the listener map, so the listener is chosen at delivery time and not at report time.
 * The fallback backend answers loads and transitions through the same Report path. The backend
 * slot and the listener map have separate mutexes, and neither is held while a listener runs.
 */
#include "engine/kits/WebViewKit.h"

#include <map>
#include <mutex>
#include <utility>

#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"

namespace engine {

namespace {

constexpr const char* kDefaultAgent = "Mozilla/5.0 (Linux; Android 10) AppleWebKit/537.36 Mobile";

// No native web view: every load fails, transitions end at once.
class NoWebView final : public IWebViewKit {
 public:
  void Create(const std::string&, const WebViewInsets&) override {}
  void Destroy(const std::string& view) override {
    std::lock_guard lock(mutex_);
    // Forgets the view's own agent, so a later view of the same name starts from the global one
    // again.
    agents_.erase(view);
  }
  void Load(const std::string& view, const std::string& url) override {
    Log::Warning("web view " + view + ": " + WebViewKit::kNoWebView + ", the load of " +
                 WebViewKit::WithoutQuery(url) + " fails");
    // The event carries the full url; only the log line above is shortened.
    WebViewKit::Report(view, {WebViewEvent::Kind::PageFinished, url, 0, WebViewKit::kNoWebView});
  }
  void LoadHtml(const std::string& view, const std::string&, const std::string& baseUrl) override {
    Log::Warning("web view " + view + ": " + WebViewKit::kNoWebView + ", a page text is not shown");
    WebViewKit::Report(view, {WebViewEvent::Kind::PageFinished, baseUrl, 0, WebViewKit::kNoWebView});
  }
  void Reload(const std::string&) override {}
  void Stop(const std::string&) override {}
  void GoBack(const std::string&) override {}
  void GoForward(const std::string&) override {}
  bool CanGoBack(const std::string&) override { return false; }
  bool CanGoForward(const std::string&) override { return false; }
  std::string CurrentUrl(const std::string&) override { return {}; }
  void EvaluateScript(const std::string&, const std::string&) override {}
  void AddScript(const std::string&, const std::string&) override {}
  void AddUrlScheme(const std::string&, const std::string&) override {}
  void RemoveUrlScheme(const std::string&, const std::string&) override {}
  void SetUserAgent(const std::string& view, const std::string& agent) override {
    std::lock_guard lock(mutex_);
    // An empty name sets the global agent and discards the per-view ones, so a view that had its
    // own agent follows the global one from here on.
    if (view.empty()) {
      global_ = agent;
      agents_.clear();
    } else {
      agents_[view] = agent;
    }
  }
  std::string UserAgent(const std::string& view) override {
    std::lock_guard lock(mutex_);
    auto it = agents_.find(view);
    // An empty per-view agent counts as unset: the look-up goes on to the global agent and then to
    // the built-in default.
    if (it != agents_.end() && !it->second.empty()) return it->second;
    return global_.empty() ? kDefaultAgent : global_;
  }
  void SetInsets(const std::string&, const WebViewInsets&) override {}
  void SetFrame(const std::string&, const Rect&) override {}
  void Show(const std::string& view, bool, WebViewEdge, float) override {
    WebViewKit::Report(view, {WebViewEvent::Kind::ShowFinished});
  }
  void Hide(const std::string& view, bool, WebViewEdge, float) override {
    WebViewKit::Report(view, {WebViewEvent::Kind::HideFinished});
  }
  void SetActive(const std::string&, bool) override {}
  void SetSwitch(const std::string&, WebViewSwitch, bool) override {}
  void SetSpinnerText(const std::string&, const std::string&) override {}
  void SetBackgroundColor(const std::string&, const Color&) override {}
  void SetAlpha(const std::string&, float) override {}
  float Alpha(const std::string&) override { return 0.0f; }
  void SetHeaderField(const std::string&, const std::string&, const std::string&) override {}
  void AddPermissionTrustSite(const std::string&, const std::string&) override {}
  void AddTrustedCertificateHost(const std::string&, const std::string&) override {}
  void CleanCache(const std::string&) override {}
  void CleanCookie(const std::string&, const std::string&) override {}
  void SetCookie(const std::string&, const std::string&) override {}
  std::string Cookie(const std::string&, const std::string&) override { return {}; }
  void SetContentsDebugging(bool) override {}
  void AllowThirdPartyCookies(bool) override {}

 private:
  std::mutex mutex_;
  std::string global_;
  std::map<std::string, std::string> agents_;
};

struct ListenerEntry {
  int id = 0;
  WebViewKit::Listener fn;
};

std::mutex g_kitMutex;
std::shared_ptr<IWebViewKit> g_kit;
std::mutex g_listenMutex;
std::map<std::string, ListenerEntry> g_listeners;
// Listen increments before use, so ids start at 1 and a default entry's 0 matches none of them.
int g_nextListenerId = 0;

std::shared_ptr<IWebViewKit> Current() {
  // Built on first use and kept until exit. C++ initialises a function-local static thread-safely,
  // so it can stand before the lock.
  static auto none = std::make_shared<NoWebView>();
  std::lock_guard lock(g_kitMutex);
  return g_kit ? g_kit : none;
}

void Deliver(const std::string& view, const WebViewEvent& event) {
  WebViewKit::Listener fn;
  {
    std::lock_guard lock(g_listenMutex);
    auto it = g_listeners.find(view);
    if (it == g_listeners.end()) return;
    fn = it->second.fn;  // a copy: the listener may unlisten itself
  }
  // Called with the mutex released: a listener that calls Listen or Unlisten would otherwise lock
  // a non-recursive mutex twice.
  if (fn) fn(event);
}

}  // namespace

IWebViewKit& WebViewKit::Backend() {
  // The shared pointer is held by the static or the installed slot for as long
  // as a caller may use the reference (installs happen between tests).
  return *Current();
}

void WebViewKit::Install(std::shared_ptr<IWebViewKit> kit) {
  std::lock_guard lock(g_kitMutex);
  g_kit = std::move(kit);
}

int WebViewKit::Listen(const std::string& view, Listener listener) {
  std::lock_guard lock(g_listenMutex);
  int id = ++g_nextListenerId;
  // Overwriting the entry also retires the previous id: after ids 1 and 2 for the same view,
  // Unlisten(1) finds nothing and the second listener stays.
  g_listeners[view] = {id, std::move(listener)};
  return id;
}

void WebViewKit::Unlisten(int id) {
  std::lock_guard lock(g_listenMutex);
  // The map is keyed by view, so an id needs a linear scan. Erasing invalidates the iterator,
  // hence the return right after it.
  for (auto it = g_listeners.begin(); it != g_listeners.end(); ++it)
    if (it->second.id == id) {
      g_listeners.erase(it);
      return;
    }
}

void WebViewKit::Report(const std::string& view, WebViewEvent event) {
  // Both values are owned by the closure, since the caller's strings may be gone when it runs.
  Engine::PostToCurrent([view, event = std::move(event)] { Deliver(view, event); });
}

std::string WebViewKit::WithoutQuery(const std::string& url) {
  // Without either character the search gives npos and substr keeps the whole text; "page?t=1#x"
  // becomes "page".
  return url.substr(0, url.find_first_of("?#"));
}

}  // namespace engine
