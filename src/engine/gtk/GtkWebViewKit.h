#pragma once
// The web view kit of a desktop window: each view is a WebKitGTK web view in
// an offscreen GTK window of its own size; what it draws is copied into a
// picture that the frame draws over the game at the view's rectangle (so the
// window, the software frame and screenshots show the page). The window's
// input reaches a view while it has the pointer or the keyboard (Claim).
//
// What the kit does with a view's pages:
//  - navigations to a registered scheme ("hybird://...") are reported as page
//    messages and not loaded; so are those of the page's frames;
//  - only http, https, about, data and blob addresses, and file: addresses
//    under the allowed folders (the kit's data folder and the ones given), are
//    loaded: any other navigation is refused with a warning (a page's own
//    load then finishes with status 0 and the refusal as its error);
//  - a load reports page started, then page finished: status 200 (or the
//    answer's status) and no error; status 0 and the network's error text when
//    it failed; an answer of 400 or more is a failure "HTTP <status>";
//  - a file page loads no file outside the allowed folders (a content filter);
//  - TLS: the system's certificate authorities, and the extra one of the
//    client (--ca-file) for a certificate it signed;
//  - the page's window.close() is the view's close request;
//  - Escape, while the view has the keyboard, is the device's back key: the
//    view reports it as a key down of the phone's back key (4) while its back
//    key switch is on, and leaves it to the game while it is off;
//  - cookies, storage and cache live in the kit's data folder.
// A cookie set through the kit is kept in memory only (the kit reads back what
// it was given), as the pages keep theirs in the data folder.
//
// Main thread. GTK's main context runs in Pump, a frame's share, never waiting.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputClaim.h"
#include "engine/kits/WebViewKit.h"

namespace engine {
struct DrawList;
}

namespace engine::gtk {

struct WebViewOptions {
  std::string dataFolder;              // cookies, storage and cache of every view
  std::vector<std::string> fileRoots;  // folders whose files pages may be (besides the data folder)
  std::string extraCaFile;             // a certificate authority trusted besides the system's
};

class GtkWebViewKit final : public IWebViewKit {
 public:
  // Null (with a logged reason) when WebKitGTK cannot be opened or started.
  static std::shared_ptr<GtkWebViewKit> Open(WebViewOptions options);
  ~GtkWebViewKit() override;

  // Runs what GTK has waiting, without blocking.
  void Pump();
  // The shown views' pages over the frame: one pass on top of the list.
  void Draw(DrawList& list);
  // The window's raw input: pointer events over a shown view (and what
  // follows a press on it), keys and text while a view has the keyboard.
  bool Claim(const RawInput& in);

  // The views shown now, by name (tests).
  std::vector<std::string> ShownViews() const;
  // A view's screen rectangle (empty when unknown).
  Rect ScreenRect(const std::string& view) const;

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
  void SetSpinnerText(const std::string&, const std::string&) override {}
  void SetBackgroundColor(const std::string& view, const Color& color) override;
  void SetAlpha(const std::string& view, float alpha) override;
  float Alpha(const std::string& view) override;
  void SetHeaderField(const std::string& view, const std::string& key, const std::string& value) override;
  void AddPermissionTrustSite(const std::string&, const std::string&) override {}
  void AddTrustedCertificateHost(const std::string&, const std::string&) override {}
  void CleanCache(const std::string& view) override;
  void CleanCookie(const std::string& view, const std::string& key) override;
  void SetCookie(const std::string& url, const std::string& cookie) override;
  std::string Cookie(const std::string& url, const std::string& key) override;
  void SetContentsDebugging(bool) override {}
  void AllowThirdPartyCookies(bool) override {}

  struct View;
  struct Context;
  const Context& context() const { return *context_; }

 private:
  explicit GtkWebViewKit(std::unique_ptr<Context> context);
  View* Find(const std::string& view) const;
  void Filter(View& v);
  void Resize(View& v);

  std::unique_ptr<Context> context_;
  std::map<std::string, std::unique_ptr<View>> views_;
  std::vector<std::string> order_;  // creation order: later views lie on top
  std::string globalAgent_;
  std::map<std::string, std::map<std::string, std::string>> cookies_;  // by host, then name
  std::string pointerView_;   // the view a press went to, until its release
  std::string keyboardView_;  // the view that has the keyboard
};

}  // namespace engine::gtk
