/*
 * Runs one payment attempt in a native web view, from loading the page to handing a PayStatus to
 * the callback. LoadAndShow resets the state, attaches the handlers and loads the address;
 * OnReceivedMessage then turns page commands into calls such as Encrypt, Decrypt and Verify, which
 * reply through RunScript. Both the page's finish command and the close button end in Result,
 * which closes the window before it reports. The flags for closed, loader and handlers keep
 * repeated events from acting twice.
 */
#include "account/pay/WebViewPanel.h"

#include <charconv>

#include "account/pay/PayPageText.h"
#include "account/pay/PaySecurityHelper.h"
#include "config/GameConfig.h"
#include "base/LogManager.h"
#include "core/session/LoginSession.h"
#include "engine/device/Screen.h"
#include "platform/Platform.h"
#include "platform/web/PluginWebView.h"
#include "ui/UIManager.h"

namespace Client {

namespace {

using Json = PaySecurityHelper::Json;

const std::string& Token() { return LoginSession::Current().Token(); }

// Accepts the text only if all of it is an int. "12" gives 12, while "", "12a", "+12" and
// 99999999999 give nothing, the last because it does not fit.
std::optional<int> IntegerOf(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The argument of that name, or nothing (the message is then dropped).
const std::string* Arg(const PluginWebViewMessage& message, const char* name) {
  auto it = message.args.find(name);
  if (it != message.args.end()) return &it->second;
  LogManager::LogWarning(std::string("Payment page message without \"") + name + "\": " + message.path);
  return nullptr;
}

void SetShown(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

// References set in the template win; only empty ones are looked up by child name. A child that is
// not found leaves its reference empty, which the later uses test for.
void WebViewPanel::Init() {
  WWindow::Init();
  engine::Transform& self = transform();
  if (!m_webView) m_webView = engine::Ref<PluginWebView>(sceneObject().GetComponentInChildren<PluginWebView>(true));
  if (!m_bg)
    if (engine::Transform* t = self.Find("Image")) m_bg = engine::Ref<engine::SceneObject>(&t->sceneObject());
  if (!m_close)
    if (engine::Transform* t = self.Find("ButtonClose")) m_close = engine::Ref<engine::SceneObject>(&t->sceneObject());
  if (!m_title)
    if (engine::Transform* t = self.Find("Title"))
      m_title = engine::Ref<engine::Text>(t->sceneObject().GetComponent<engine::Text>());
}

PluginWebView* WebViewPanel::webView() const { return m_webView.get(); }

void WebViewPanel::Show(std::any param) {
  WWindow::Show(param);
  std::string productId;
  // The type must match exactly: a std::string or an int is taken, a plain character literal is
  // neither. Anything else leaves the id empty and the page is still loaded.
  if (const auto* text = std::any_cast<std::string>(&param)) productId = *text;
  else if (const auto* number = std::any_cast<int>(&param)) productId = std::to_string(*number);
  LoadAndShow(productId);
}

void WebViewPanel::LoadAndShow(const std::string& productId) {
  LogManager::Log("productId  : " + productId);
  // Fresh state for this attempt. Clearing m_hasEncrypt allows one new bill request, and clearing
  // m_closed makes the close button work again.
  m_isServiceShow = false;
  m_hasEncrypt = false;
  m_closed = false;
  UIManager::ShowWindow(kNetLoaderPanel);
  m_loaderShown = true;
  ShowFrame(false);
  PluginWebView* web = webView();
  if (!web) {
    LogManager::LogError("WebViewPanel has no web view");
    return;
  }
  // The casts avoid integer division. The limit is 16:9, and only wider screens get insets:
  // 2400x1080 gives about 2.22 and does, 1920x1080 equals the limit and does not.
  const float ratio = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  if (ratio > 1.7777778f) web->set_insets(PluginWebViewInsets(115, 0, 0, 110));
  web->SetShowSpinnerWhenLoading(false);
  web->set_backButtonEnable(false);

  LogManager::Log(std::string("IsWeixinAvailable : ") + (Platform::IsWeixinAvailable() ? "True" : "False"));
  const std::string token = Token();
  const std::string address =
      PayPageText::PageAddress(GameConfig::Singleton().H5InterFaceBaseURL(), token, productId);
  LogManager::Log("url : " + PayPageText::MaskToken(address, token));
  // Attached before Load so that no completion or page message of this load is missed.
  AttachHandlers();
  web->Load(address);
  SetTitle(kPayTitle);
}

void WebViewPanel::AttachHandlers() {
  PluginWebView* web = webView();
  // A second load without a Close in between finds the handlers in place. Adding them again would
  // carry out each page command twice.
  if (!web || m_handlersAttached) return;
  m_handlersAttached = true;
  web->OnLoadComplete += PluginWebView::LoadCompleteDelegate::Handler(this, &WebViewPanel::OnLoadComplete);
  web->OnReceivedMessage += PluginWebView::ReceivedMessageDelegate::Handler(this, &WebViewPanel::OnReceivedMessage);
  web->OnReceivedKeyCode += PluginWebView::ReceivedKeyCodeDelegate::Handler(this, &WebViewPanel::OnReceivedKeyCode);
}

void WebViewPanel::DetachHandlers() {
  PluginWebView* web = webView();
  if (!web || !m_handlersAttached) return;
  m_handlersAttached = false;
  // Removal works by an equal handler, so object and method must be the same pairs as in
  // AttachHandlers.
  web->OnLoadComplete -= PluginWebView::LoadCompleteDelegate::Handler(this, &WebViewPanel::OnLoadComplete);
  web->OnReceivedMessage -= PluginWebView::ReceivedMessageDelegate::Handler(this, &WebViewPanel::OnReceivedMessage);
  web->OnReceivedKeyCode -= PluginWebView::ReceivedKeyCodeDelegate::Handler(this, &WebViewPanel::OnReceivedKeyCode);
}

void WebViewPanel::SetTitle(const std::string& text) {
  if (m_title) m_title->set_text(text);
}

void WebViewPanel::ShowFrame(bool shown) {
  SetShown(m_bg.get(), shown);
  SetShown(m_close.get(), shown);
  if (m_title) m_title->sceneObject().SetActive(shown);
}

// Runs for every page that finishes, the agreement included; by then the loader flag is down and
// HideLoader does nothing.
void WebViewPanel::OnLoadComplete(PluginWebView* view, bool success, const std::string& errorMsg) {
  if (!success) {
    // The page did not come: the busy window goes and the close button lets the user out.
    LogManager::Log("errorMsg : " + PayPageText::MaskToken(errorMsg, Token()));
    HideLoader();
    ShowFrame(true);
    return;
  }
  ShowFrame(true);
  engine::Ref<PluginWebView> web(view);
  engine::Ref<WebViewPanel> self(this);
  // The busy window goes only once the view is up, so there is no bare gap between them. The
  // callback may come after either object is gone, hence the two Refs.
  view->Show(false, PluginWebViewTransitionEdge::None, 0, [web, self] {
    if (web) web->SetShowSpinnerWhenLoading(true);
    if (self) self->HideLoader();
  });
}

void WebViewPanel::HideLoader() {
  // Hides only what this window opened. The panel's path is a common one, and without the flag a
  // late call could take away a busy window shown by other code.
  if (!m_loaderShown) return;
  m_loaderShown = false;
  UIManager::HideWindow(kNetLoaderPanel);
}

// False as well when there is no web view. While an agreement from another origin is on view, its
// messages are therefore dropped.
bool WebViewPanel::FromPayPage() {
  PluginWebView* web = webView();
  return web && PayPageText::SameOrigin(web->currentUrl(), GameConfig::Singleton().H5InterFaceBaseURL());
}

void WebViewPanel::OnReceivedMessage(PluginWebView*, const PluginWebViewMessage& message) {
  LogManager::Log("message   path : " + message.path + "    scheme : " + message.scheme +
                  "    rawMessage : " + PayPageText::MaskToken(message.rawMessage, Token()));
  if (message.path.empty()) return;
  if (!FromPayPage()) {
    LogManager::LogWarning("Payment page command dropped: the page is not of the payment origin: " + message.path);
    return;
  }
  const std::string& path = message.path;
  if (path == "method/encrypt") {
    // One bill request per load; a page that repeats the command gets no second envelope.
    if (m_hasEncrypt) return;
    m_hasEncrypt = true;
    const std::string* productId = Arg(message, "productId");
    const std::string* channel = Arg(message, "channel");
    if (productId && channel) Encrypt(*productId, *channel);
  } else if (path == "method/decrypt") {
    if (const std::string* text = Arg(message, "encryptString")) Decrypt(*text);
  } else if (path == "method/verify") {
    Verify();
  } else if (path == "method/payResult" || path == "method/payFinish") {
    const std::string* text = Arg(message, "result");
    // A missing or non-numeric result ends the command here, with m_result unchanged and the
    // window open. payResult only stores its number, while payFinish also closes the window and
    // reports it.
    std::optional<int> result = text ? IntegerOf(*text) : std::nullopt;
    if (!result) return;
    m_result = *result;
    if (path == "method/payFinish") {
      LogManager::Log("支付成功回调" + std::to_string(*result));
      Result(*result);
    }
  } else if (path == "method/openNewWindow") {
    if (const std::string* url = Arg(message, "url")) OpenAgreement(*url);
  }
}

void WebViewPanel::OnReceivedKeyCode(PluginWebView*, int keyCode) {
  if (keyCode == kBackKeyCode) OnButtonCloseClicked();
}

// The arguments fill the numbered places of the pattern in order, so {0} takes the first and {1}
// the second.
void WebViewPanel::RunScript(const std::string& pattern, const std::vector<std::string>& args) {
  if (PluginWebView* web = webView()) web->EvaluatingJavaScript(PayPageText::ScriptCall(pattern, args));
}

void WebViewPanel::Encrypt(const std::string& productId, const std::string& channel) {
  LogManager::Log("Encrypt  1  " + productId + "  " + channel);
  Json bill = Json::object();
  bill["identity"] = "student";
  bill["payChannel"] = channel;
  bill["bill"] = "1";
  bill["clientChannel"] = "H5";
  bill["productID"] = productId;
  bill["charge"] = "1";
  bill["token"] = Token();
  bill["clientVersion"] = Platform::GetVersion();
  bill["deviceModel"] = Platform::GetDeviceModel();
  bill["deviceBrand"] = Platform::GetDeviceBrand().value_or(std::string());
  bill["OSName"] = "Android";
  bill["OSVersion"] = Platform::GetOSVersion();
  bill["userSource"] = "MIRVEX";
  const std::string envelope = PaySecurityHelper::EncryptParam(bill, SecurityType::pay);
  // An empty envelope counts as failure, and the page is then not called back.
  if (envelope.empty()) return;
  LogManager::Log("PayEncrypt result 2: " + envelope);
  RunScript(m_js_payEncryptCallback, {envelope});
  LogManager::Log("================================== PayEncrypt result  End ================================== ");
}

void WebViewPanel::Decrypt(const std::string& encryptString) {
  LogManager::Log("Decrypt  : " + encryptString);
  const std::string plain = PaySecurityHelper::DecryptParam(encryptString);
  // With exceptions switched off, unreadable text yields a discarded value, which is not an object
  // and so ends in the warning below.
  const Json answer = Json::parse(plain, nullptr, false);
  if (!answer.is_object()) {
    LogManager::LogWarning("Payment page answer is not a JSON object once deciphered");
    return;
  }
  if (auto it = answer.find("id"); it != answer.end()) {
    // A string id is taken without its JSON quotes, which dump would keep; a number such as 42
    // becomes the text 42. An answer without an id still goes back to the page.
    m_chargeId = it->is_string() ? it->get<std::string>() : it->dump();
    LogManager::Log("..........id ............  " + m_chargeId);
  } else {
    LogManager::Log("data can't contain id");
  }
  RunScript(m_js_payDecryptCallback, {plain});
}

// Sends the charge id that Decrypt stored, so the page has to have its answer deciphered before it
// asks for verification.
void WebViewPanel::Verify() {
  Json verify = Json::object();
  verify["identity"] = "student";
  verify["chargeId"] = m_chargeId;
  verify["type"] = "pingxx";
  verify["chargeContent"] = "";
  verify["token"] = Token();
  const std::string envelope = PaySecurityHelper::EncryptParam(verify, SecurityType::verify);
  if (envelope.empty()) return;
  RunScript(m_js_verifyEncryptCallback, {m_payPath, envelope});
}

void WebViewPanel::OpenAgreement(const std::string& url) {
  LogManager::Log("url before: " + url);
  std::optional<std::string> address = PayPageText::AgreementAddress(url);
  if (!address) {
    LogManager::LogWarning("Purchase agreement refused: not an absolute https address");
    return;
  }
  LogManager::Log("url after: " + *address);
  // Set only after the address is accepted. From here the close button means one step back to the
  // payment page, not the end of the payment.
  m_isServiceShow = true;
  if (PluginWebView* web = webView()) web->Load(*address);
  SetTitle(kAgreementTitle);
}

void WebViewPanel::Close() {
  // Set first, so a close press that arrives during or after the closing reports no second result.
  m_closed = true;
  ShowFrame(false);
  if (PluginWebView* web = webView()) {
    web->Hide(false, PluginWebViewTransitionEdge::None, 0.4f);
    DetachHandlers();
  }
  // A close before the page came takes the busy window of its load along.
  HideLoader();
  WWindow::Hide();
}

void WebViewPanel::Result(int result) {
  // The window is closed before the callback runs, so the receiver can open its next window
  // straight away. The number is cast without a range check, so receivers need a branch for values
  // outside the named ones.
  Close();
  H5PayResult(static_cast<PayStatus>(result));
}

void WebViewPanel::H5PayResult(PayStatus code) {
  if (m_OnPayResult) m_OnPayResult(code);
}

void WebViewPanel::OnButtonCloseClicked() {
  // m_closed starts out true, so a press before the first load does nothing either.
  if (m_closed) return;
  // The first press leaves the agreement and restores the payment title; the next one cancels the
  // payment.
  if (m_isServiceShow) {
    m_isServiceShow = false;
    SetTitle(kPayTitle);
    if (PluginWebView* web = webView()) web->GoBack();
    return;
  }
  Result(static_cast<int>(PayStatus::Cancel));
}

bool WebViewPanel::OnEscPress() {
  OnButtonCloseClicked();
  return false;
}

}  // namespace Client
