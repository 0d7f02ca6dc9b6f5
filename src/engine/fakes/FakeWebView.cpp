/*
 * Keeps one record per web view name: commands from the program are written into it, and queries
 * are answered from it. Nothing loads by itself; the test plays the page by calling methods such
 * as StartPage, FinishPage or SendPageMessage, which report events through WebViewKit. Most
 * commands and queries go through Record, which makes a missing record on the spot, while Find
 * only looks. Show and Hide also report their own end unless autoFinish_ is off.
 */
#include "engine/fakes/FakeWebView.h"

#include <algorithm>

#include "engine/kits/WebViewMessage.h"

namespace engine {

using Kind = WebViewEvent::Kind;

// `otherwise` is the answer for a switch that was never set, so the caller supplies the default.
bool FakeWebView::View::Switch(WebViewSwitch which, bool otherwise) const {
  auto it = switches.find(which);
  return it == switches.end() ? otherwise : it->second;
}

const FakeWebView::View* FakeWebView::Find(const std::string& name) const {
  auto it = views_.find(name);
  return it == views_.end() ? nullptr : &it->second;
}

FakeWebView::View* FakeWebView::Find(const std::string& name) {
  auto it = views_.find(name);
  return it == views_.end() ? nullptr : &it->second;
}

// The view of the latest Create, even if it has been destroyed since.
const FakeWebView::View* FakeWebView::Last() const { return order_.empty() ? nullptr : Find(order_.back()); }

std::vector<std::string> FakeWebView::LiveViews() const {
  std::vector<std::string> names;
  for (const std::string& name : order_) {
    const View* v = Find(name);
    // order_ gains an entry at each Create, so a name created twice is in it twice. Creating a, b,
    // a gives a, b here.
    if (v && !v->destroyed && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

// A record made here is not added to order_, so LiveViews and Last do not see a view that was used
// without Create.
FakeWebView::View& FakeWebView::Record(const std::string& view) {
  auto it = views_.find(view);
  if (it != views_.end()) return it->second;
  View& v = views_[view];
  v.name = view;
  return v;
}

void FakeWebView::SetHistory(const std::string& view, bool canGoBack, bool canGoForward) {
  View& v = Record(view);
  v.canGoBack = canGoBack;
  v.canGoForward = canGoForward;
}

bool FakeWebView::SendPageMessage(const std::string& view, const std::string& raw) {
  const View* v = Find(view);
  if (!v || v->destroyed) return false;
  WebViewMessage m = WebViewMessage::Parse(raw);
  // A message gets through only if it parses and its scheme was added to this view with
  // AddUrlScheme; otherwise nothing is reported and the test gets false.
  if (!m.split || !v->schemes.count(m.scheme)) return false;
  WebViewKit::Report(view, {Kind::Message, {}, 0, raw});
  return true;
}

void FakeWebView::StartPage(const std::string& view, const std::string& url) {
  View& v = Record(view);
  std::string at = url;
  // Without a URL the page is the latest Load. LoadHtml does not count, so a view with HTML loads
  // alone starts with an empty address.
  if (at.empty() && !v.loads.empty()) at = v.loads.back();
  v.currentUrl = at;
  WebViewKit::Report(view, {Kind::PageStarted, at, 0, {}});
}

// An empty url means the page that StartPage set; a given one goes into the event but does not
// change currentUrl.
void FakeWebView::FinishPage(const std::string& view, int status, const std::string& url) {
  View& v = Record(view);
  std::string at = url.empty() ? v.currentUrl : url;
  // Any status from 200 to 299 is a success with an empty error: 204 gives none, 404 gives "HTTP
  // 404".
  std::string error = status >= 200 && status <= 299 ? std::string() : "HTTP " + std::to_string(status);
  WebViewKit::Report(view, {Kind::PageFinished, at, status, error});
}

void FakeWebView::CompleteLoad(const std::string& view, int status) {
  // The start comes first because it sets the currentUrl that the finish can fall back on.
  StartPage(view);
  FinishPage(view, status);
}

// A load that got no HTTP answer: it ends in the same PageFinished event, with status 0 and the
// given error.
void FakeWebView::FailLoad(const std::string& view, const std::string& error) {
  View& v = Record(view);
  WebViewKit::Report(view, {Kind::PageFinished, v.currentUrl, 0, error});
}

void FakeWebView::ReturnScript(const std::string& view, const std::string& result) {
  WebViewKit::Report(view, {Kind::ScriptResult, {}, 0, result});
}

void FakeWebView::PressKey(const std::string& view, const std::string& keyCodeText) {
  WebViewKit::Report(view, {Kind::KeyDown, {}, 0, keyCodeText});
}

void FakeWebView::RequestClose(const std::string& view, const std::string& message) {
  WebViewKit::Report(view, {Kind::CloseRequested, {}, 0, message});
}

void FakeWebView::FinishTransition(const std::string& view, bool show) {
  WebViewKit::Report(view, {show ? Kind::ShowFinished : Kind::HideFinished, {}, 0, {}});
}

// Views are forgotten without any event, and pointers from Find or Last become invalid.
// defaultAgent_ keeps its value.
void FakeWebView::Clear() {
  views_.clear();
  order_.clear();
  globalAgent_.clear();
  cookies_.clear();
  debugging_ = false;
  thirdPartyCookies_ = false;
  autoFinish_ = true;
}

void FakeWebView::Create(const std::string& view, const WebViewInsets& insets) {
  View fresh;
  fresh.name = view;
  fresh.insets = insets;
  // Creating a name again replaces the whole record, so the calls, schemes and destroyed flag of
  // the earlier view are gone.
  views_[view] = std::move(fresh);
  order_.push_back(view);
}

// The record stays, so a test can still read what the view was asked to do.
void FakeWebView::Destroy(const std::string& view) {
  View& v = Record(view);
  v.destroyed = true;
  v.shown = false;
}

// Records the address only; currentUrl changes when the test calls StartPage.
void FakeWebView::Load(const std::string& view, const std::string& url) { Record(view).loads.push_back(url); }

void FakeWebView::LoadHtml(const std::string& view, const std::string& html, const std::string& baseUrl) {
  Record(view).htmlLoads.emplace_back(html, baseUrl);
}

// These four only count. They do not move through a history, and the two answers below change only
// through SetHistory or a new Create.
void FakeWebView::Reload(const std::string& view) { ++Record(view).reloads; }
void FakeWebView::Stop(const std::string& view) { ++Record(view).stops; }
void FakeWebView::GoBack(const std::string& view) { ++Record(view).backs; }
void FakeWebView::GoForward(const std::string& view) { ++Record(view).forwards; }
bool FakeWebView::CanGoBack(const std::string& view) { return Record(view).canGoBack; }
bool FakeWebView::CanGoForward(const std::string& view) { return Record(view).canGoForward; }
std::string FakeWebView::CurrentUrl(const std::string& view) { return Record(view).currentUrl; }
void FakeWebView::EvaluateScript(const std::string& view, const std::string& script) {
  Record(view).scripts.push_back(script);
}
void FakeWebView::AddScript(const std::string& view, const std::string& script) {
  Record(view).addedScripts.push_back(script);
}
void FakeWebView::AddUrlScheme(const std::string& view, const std::string& scheme) {
  Record(view).schemes.insert(scheme);
}
void FakeWebView::RemoveUrlScheme(const std::string& view, const std::string& scheme) {
  Record(view).schemes.erase(scheme);
}

void FakeWebView::SetUserAgent(const std::string& view, const std::string& agent) {
  // An empty view name sets the agent for all views. It also clears the agents set on single
  // views, which would otherwise hide it in UserAgent; one set on a view later wins again.
  if (view.empty()) {
    globalAgent_ = agent;
    for (auto& [name, v] : views_) v.userAgent.clear();
    return;
  }
  View& v = Record(view);
  v.agentsSet.push_back(agent);
  v.userAgent = agent;
}

std::string FakeWebView::UserAgent(const std::string& view) {
  const View& v = Record(view);
  // The view's own agent comes first, then the global one, then the default.
  if (!v.userAgent.empty()) return v.userAgent;
  return globalAgent_.empty() ? defaultAgent_ : globalAgent_;
}

// The insets given to Create are not in insetChanges, which lists later changes only.
void FakeWebView::SetInsets(const std::string& view, const WebViewInsets& insets) {
  View& v = Record(view);
  v.insets = insets;
  v.insetChanges.push_back(insets);
}

void FakeWebView::SetFrame(const std::string& view, const Rect& frame) {
  View& v = Record(view);
  v.frame = frame;
  v.frames.push_back(frame);
}

void FakeWebView::Show(const std::string& view, bool fade, WebViewEdge edge, float duration) {
  View& v = Record(view);
  v.shown = true;
  v.shows.push_back({fade, edge, duration});
  // The view's state is written before the end is reported. With autoFinish_ off the test calls
  // FinishTransition itself and can look at the time in between.
  if (autoFinish_) FinishTransition(view, true);
}

void FakeWebView::Hide(const std::string& view, bool fade, WebViewEdge edge, float duration) {
  View& v = Record(view);
  v.shown = false;
  v.hides.push_back({fade, edge, duration});
  if (autoFinish_) FinishTransition(view, false);
}

void FakeWebView::SetActive(const std::string& view, bool active) { Record(view).active = active; }

void FakeWebView::SetSwitch(const std::string& view, WebViewSwitch which, bool on) {
  View& v = Record(view);
  // The map holds the latest value for Switch, while switchCalls keeps each call in order,
  // including repeats of the same value.
  v.switches[which] = on;
  v.switchCalls.emplace_back(which, on);
}

void FakeWebView::SetSpinnerText(const std::string& view, const std::string& text) { Record(view).spinnerText = text; }
void FakeWebView::SetBackgroundColor(const std::string& view, const Color& color) { Record(view).background = color; }
void FakeWebView::SetAlpha(const std::string& view, float alpha) { Record(view).alpha = alpha; }
float FakeWebView::Alpha(const std::string& view) { return Record(view).alpha; }
void FakeWebView::SetHeaderField(const std::string& view, const std::string& key, const std::string& value) {
  Record(view).headers[key] = value;
}
void FakeWebView::AddPermissionTrustSite(const std::string& view, const std::string& url) {
  Record(view).trustSites.push_back(url);
}
void FakeWebView::AddTrustedCertificateHost(const std::string& view, const std::string& host) {
  Record(view).certificateHosts.push_back(host);
}
void FakeWebView::CleanCache(const std::string& view) { ++Record(view).cacheCleans; }
// Only the request is noted; cookies_ is not changed, so Cookie still finds the old values.
void FakeWebView::CleanCookie(const std::string& view, const std::string& key) {
  Record(view).cookieCleans.push_back(key);
}
// Replaces the whole cookie text of that exact URL; it does not merge with earlier cookies, and no
// domain or path matching is done.
void FakeWebView::SetCookie(const std::string& url, const std::string& cookie) { cookies_[url] = cookie; }
std::string FakeWebView::Cookie(const std::string& url, const std::string& key) {
  auto it = cookies_.find(url);
  if (it == cookies_.end()) return {};
  // "a=1; b=2": the value of `key`.
  const std::string& text = it->second;
  size_t start = 0;
  // For "a=1; b=2" and key b, the first pass takes "a=1" up to the semicolon at 3 and goes on from
  // 4. The second takes " b=2", drops the leading space and returns "2".
  while (start < text.size()) {
    size_t end = text.find(';', start);
    std::string pair = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t first = pair.find_first_not_of(' ');
    if (first != std::string::npos) pair = pair.substr(first);
    size_t eq = pair.find('=');
    // Splits at the first equals sign, so a value may contain more of them. The first pair with
    // the key wins, and a part without an equals sign is skipped.
    if (eq != std::string::npos && pair.substr(0, eq) == key) return pair.substr(eq + 1);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // A missing key gives the same empty text as a key with an empty value.
  return {};
}

}  // namespace engine
