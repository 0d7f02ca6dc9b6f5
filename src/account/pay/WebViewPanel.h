#pragma once
// The payment page window: the maker's payment page in the native web view
// over the game. It answers the page's commands ("hybird://method/...") with
// script calls back into the page: an enciphered bill request, a deciphered
// answer, an enciphered verification request. It reports the outcome once
// per closing: the page's "payFinish" result, or Cancel for the close button
// (and the back key, which acts as the close button).
//
// Commands are taken only while the view shows a page of the configured H5
// origin (scheme, host and port of GameConfig.H5InterFaceBaseURL); others are
// logged and dropped. Texts put into script calls are escaped for a
// single-quoted script string. The login token rides in the page address
// (the page needs it) and is masked in every log line; the plain bill, the
// deciphered answer and the token are never logged. Main thread.

#include <any>
#include <functional>
#include <string>

#include "account/pay/PayStatus.h"
#include "engine/base/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "platform/PluginWebViewMessage.h"
#include "ui/WWindow.h"

namespace Client {

class PluginWebView;

class WebViewPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/WebViewPanel";
  static constexpr const char* kNetLoaderPanel = "Kelmarks/UI/Common/UINetLoaderPanel";
  static constexpr const char* kPayTitle = "支付确认";
  static constexpr const char* kAgreementTitle = "购买协议";
  // Android's back key as the web view reports it.
  static constexpr int kBackKeyCode = 4;

  using PayResult = std::function<void(PayStatus)>;

  void Init() override;
  using WWindow::Show;
  // The parameter is the product id as decimal text.
  void Show(std::any param) override;
  void LoadAndShow(const std::string& productId);
  void set_onPayResult(PayResult callback) { m_OnPayResult = std::move(callback); }

  void OnButtonCloseClicked();
  // The back key acts as the close button.
  bool OnEscPress() override;

  // Page commands.
  void Encrypt(const std::string& productId, const std::string& channel);
  void Decrypt(const std::string& encryptString);
  void Verify();
  void OpenAgreement(const std::string& url);
  void Close();
  void Result(int result);
  void H5PayResult(PayStatus code);

  PluginWebView* webView() const;
  const std::string& chargeId() const { return m_chargeId; }
  int result() const { return m_result; }
  bool isServiceShow() const { return m_isServiceShow; }
  bool hasEncrypt() const { return m_hasEncrypt; }

  engine::Ref<PluginWebView> m_webView;
  engine::Ref<engine::SceneObject> m_bg;
  engine::Ref<engine::SceneObject> m_close;
  engine::Ref<engine::Text> m_title;

  static constexpr const char* m_js_payEncryptCallback = "encryptCallback('{0}')";
  static constexpr const char* m_js_payDecryptCallback = "decryptCallback('{0}')";
  static constexpr const char* m_js_verifyEncryptCallback = "verifyCallback('{0}','{1}')";
  static constexpr const char* m_payPath = "/game/pay/pay-verify";
  static constexpr const char* payPath = "/game/pay/create-bill";

 private:
  void OnLoadComplete(PluginWebView* view, bool success, const std::string& errorMsg);
  void OnReceivedMessage(PluginWebView* view, const PluginWebViewMessage& message);
  void OnReceivedKeyCode(PluginWebView* view, int keyCode);
  void AttachHandlers();
  void DetachHandlers();
  void SetTitle(const std::string& text);
  void ShowFrame(bool shown);
  // The busy window of this window's load, once.
  void HideLoader();
  // Whether the view's current page is of the configured H5 origin.
  bool FromPayPage();
  void RunScript(const std::string& pattern, const std::vector<std::string>& args);

  std::string m_chargeId;
  int m_result = 0;
  bool m_isServiceShow = false;
  bool m_hasEncrypt = false;
  bool m_closed = true;
  bool m_handlersAttached = false;
  bool m_loaderShown = false;
  PayResult m_OnPayResult;
};

}  // namespace Client
