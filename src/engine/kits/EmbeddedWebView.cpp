/*
 * Ties a scene component to a named view in the web view backend. The view is created once, on
 * creation or at the first call that needs it, and calls then go to the backend under the view's
 * name. The frame comes from a layout rectangle if one is set, and is sent again only when it
 * changes. Backend events return through a listener and become the component's own events or
 * finish a pending show or hide.
 */
#include "engine/kits/EmbeddedWebView.h"

#include <atomic>
#include <charconv>
#include <cstdio>

#include "engine/device/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtil.h"

namespace engine {

namespace {

std::atomic<int> g_nextView{0};

// The percent sign passes too, so an address that already holds %20 is not encoded twice.
bool AllowedInAddress(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '-': case '.': case '_': case '~': case ':': case '/': case '?': case '#': case '[': case ']':
    case '@': case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',':
    case ';': case '=': case '%':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string EmbeddedWebView::EncodeAddress(const std::string& url) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(url.size());
  for (char ch : url) {
    // Bytes above 127 may be negative as plain char, which would break the table index below.
    auto c = static_cast<unsigned char>(ch);
    if (AllowedInAddress(c)) {
      out.push_back(ch);
    } else {
      // One byte becomes three characters: a space (0x20) gives %20, and the two UTF-8 bytes of é
      // give %C3%A9.
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

// Commands go through here so that the view exists before the backend hears its name.
IWebViewKit& EmbeddedWebView::Kit() {
  EnsureView();
  return WebViewKit::Backend();
}

const std::string& EmbeddedWebView::viewName() {
  // Fixed at first use, so renaming the scene object later does not lose the view. The counter
  // keeps objects with equal names apart: two called Web could get Web#1 and Web#2.
  if (m_ViewName.empty()) m_ViewName = sceneObject().name() + "#" + std::to_string(++g_nextView);
  return m_ViewName;
}

void EmbeddedWebView::EnsureView() {
  if (m_Created) return;
  // Set before the calls below, so that a call coming back in through Kit does not create a second
  // view.
  m_Created = true;
  const std::string& view = viewName();
  Ref<EmbeddedWebView> self(this);
  // Listening starts before Create, so events raised during creation are not missed.
  m_ListenerId = WebViewKit::Listen(view, [self](const WebViewEvent& event) {
    if (self) self->OnKitEvent(event);
  });
  // Zero width and height count as no frame chosen, and the view then fills the screen.
  if (m_Frame.width == 0 && m_Frame.height == 0)
    m_Frame = Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  IWebViewKit& kit = WebViewKit::Backend();
  kit.Create(view, {});
  kit.SetActive(view, sceneObject().activeInHierarchy());
  SendFrame();
}

void EmbeddedWebView::OnCreate() { EnsureView(); }

void EmbeddedWebView::OnEnabled() { Kit().SetActive(viewName(), true); }

void EmbeddedWebView::OnDisabled() {
  // Goes past Kit on purpose: disabling a component without a view should not create one.
  if (m_Created) WebViewKit::Backend().SetActive(viewName(), false);
}

void EmbeddedWebView::OnLateFrame() {
  // Picks up a layout rectangle that moved or resized since the last frame, as nothing else
  // reports such a change here.
  if (m_Created) SendFrame();
}

void EmbeddedWebView::OnDestroyed() {
  if (!m_Created) return;
  // Listening ends before the view is destroyed, so no event from its removal reaches this
  // component. Pending show and hide callbacks are dropped without being run.
  WebViewKit::Unlisten(m_ListenerId);
  WebViewKit::Backend().Destroy(m_ViewName);
  m_Created = false;
  m_ShowCompletion = nullptr;
  m_HideCompletion = nullptr;
}

void EmbeddedWebView::AddUrlScheme(const std::string& scheme) { Kit().AddUrlScheme(viewName(), scheme); }
void EmbeddedWebView::RemoveUrlScheme(const std::string& scheme) { Kit().RemoveUrlScheme(viewName(), scheme); }

// Pass skipEncoding for an address that must reach the backend byte for byte.
void EmbeddedWebView::Load(const std::string& url, bool skipEncoding) {
  Kit().Load(viewName(), skipEncoding ? url : EncodeAddress(url));
}

void EmbeddedWebView::LoadHTMLString(const std::string& html, const std::string& baseUrl) {
  Kit().LoadHtml(viewName(), html, baseUrl);
}

void EmbeddedWebView::Reload() { Kit().Reload(viewName()); }
void EmbeddedWebView::Stop() { Kit().Stop(viewName()); }
void EmbeddedWebView::GoBack() { Kit().GoBack(viewName()); }
void EmbeddedWebView::GoForward() { Kit().GoForward(viewName()); }
bool EmbeddedWebView::CanGoBack() { return Kit().CanGoBack(viewName()); }
bool EmbeddedWebView::CanGoForward() { return Kit().CanGoForward(viewName()); }
std::string EmbeddedWebView::currentUrl() { return Kit().CurrentUrl(viewName()); }
void EmbeddedWebView::EvaluateJavaScript(const std::string& script) { Kit().EvaluateScript(viewName(), script); }
std::string EmbeddedWebView::GetUserAgent() { return Kit().UserAgent(viewName()); }
void EmbeddedWebView::SetUserAgent(const std::string& agent) { Kit().SetUserAgent(viewName(), agent); }
void EmbeddedWebView::Switch(WebViewSwitch which, bool on) { Kit().SetSwitch(viewName(), which, on); }
void EmbeddedWebView::SetSpinnerText(const std::string& text) { Kit().SetSpinnerText(viewName(), text); }
void EmbeddedWebView::CleanCache() { Kit().CleanCache(viewName()); }

void EmbeddedWebView::set_frame(const Rect& frame) {
  m_Frame = frame;
  if (m_Created) SendFrame();
}

RectTransform* EmbeddedWebView::layoutRect() const { return m_LayoutRect.get(); }

void EmbeddedWebView::set_layoutRect(RectTransform* rect) {
  m_LayoutRect = Ref<RectTransform>(rect);
  if (m_Created) SendFrame();
}

// While a layout rectangle is set it wins over m_Frame, which is kept and applies again once the
// rectangle is gone.
Rect EmbeddedWebView::EffectiveFrame() const {
  if (RectTransform* rect = m_LayoutRect.get()) return RectUtil::ScreenRectOf(*rect);
  return m_Frame;
}

void EmbeddedWebView::SendFrame() {
  Rect frame = EffectiveFrame();
  // This runs every late frame, so an unchanged rectangle must not cost a backend call. The
  // comparison is exact, and any difference is sent.
  if (frame.x == m_SentFrame.x && frame.y == m_SentFrame.y && frame.width == m_SentFrame.width &&
      frame.height == m_SentFrame.height)
    return;
  m_SentFrame = frame;
  WebViewKit::Backend().SetFrame(viewName(), frame);
}

void EmbeddedWebView::Show(bool fade, WebViewEdge edge, float duration, std::function<void()> completion) {
  IWebViewKit& kit = Kit();
  // Sent before showing, so the view appears at its current place and not at last frame's.
  SendFrame();
  // Stored before the backend call, which may report the end at once. A second Show replaces a
  // callback still waiting, and the earlier one is never run.
  m_ShowCompletion = std::move(completion);
  kit.Show(viewName(), fade, edge, duration);
}

void EmbeddedWebView::Hide(bool fade, WebViewEdge edge, float duration, std::function<void()> completion) {
  IWebViewKit& kit = Kit();
  m_HideCompletion = std::move(completion);
  kit.Hide(viewName(), fade, edge, duration);
}

void EmbeddedWebView::OnKitEvent(const WebViewEvent& event) {
  using Kind = WebViewEvent::Kind;
  switch (event.kind) {
    case Kind::PageStarted:
      OnPageStarted.Invoke(this, event.url);
      break;
    case Kind::PageFinished:
      OnPageFinished.Invoke(this, event.status, event.url);
      break;
    case Kind::Message:
      OnMessageReceived.Invoke(this, WebViewMessage::Parse(event.text));
      break;
    case Kind::ScriptResult:
      OnScriptFinished.Invoke(this, event.text);
      break;
    case Kind::KeyDown: {
      int code = 0;
      // The whole text must be a decimal number: "27" raises the event with 27, while "27x", an
      // empty text or a number too large for int is ignored.
      auto [end, ec] = std::from_chars(event.text.data(), event.text.data() + event.text.size(), code);
      if (ec == std::errc() && end == event.text.data() + event.text.size()) OnKeyDown.Invoke(this, code);
      break;
    }
    case Kind::CloseRequested:
      // A close request only hides the view; it stays created and can be shown again.
      Hide(false, WebViewEdge::None, 0.4f);
      break;
    case Kind::ShowFinished: {
      // The callback is taken out and its slot cleared before it runs, so it may call Show with a
      // new callback without having that one wiped afterwards. It also runs at most once.
      auto done = std::move(m_ShowCompletion);
      m_ShowCompletion = nullptr;
      if (done) done();
      break;
    }
    case Kind::HideFinished: {
      // Same order as above, so a callback may start another Hide.
      auto done = std::move(m_HideCompletion);
      m_HideCompletion = nullptr;
      if (done) done();
      break;
    }
  }
}

}  // namespace engine
