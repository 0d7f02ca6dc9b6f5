#pragma once
// The commands a web page gives the app and the script calls the app makes in
// a page.
//
// A page commands by navigating to "hybird://<path>?<key>=<value>&...", which
// the view reports as a message instead of loading it. Commands are taken
// only while the last page the view started is one of ours (TrustedPages);
// any other page's are logged by path and ignored. The web page window's
// commands: "method/exit", "method/share", "method/weixinbind",
// "method/webcam", "method/microphone", "method/closeH5", "method/learnNext",
// "method/goHome", "method/setWorkInfoToPublish", "method/openScratch"; the
// no-bar window's are the first six.
//
// Script values are JavaScript string literals here: the values a script call
// carries are escaped for them (EscapeScriptString).

#include <string>
#include <string_view>

#include "engine/kits/WebViewMessage.h"

namespace Client::Web {

class WebPageWindow;

class PageCommandBridge {
 public:
  enum class CommandSet { WebPage, NoBar };

  static constexpr const char* kScheme = "hybird";
  static constexpr const char* kVideoWindow = "Kelmarks/UI/Main/UIVideoPanel";
  static constexpr const char* kReleaseWindow = "Kelmarks/UI/Main/DIYClass/DIYWorkReleaseSettingPanel";
  static constexpr const char* kBindFailedToast = "绑定失败！";
  static constexpr const char* kVideoScript = "video('{0}','{1}')";
  static constexpr const char* kNetStatusScript = "netStatus('{0}')";

  // The page the view started last (the page the next commands come from).
  void PageStarted(const std::string& url) { m_LastStartedPage = url; }
  const std::string& lastStartedPage() const { return m_LastStartedPage; }
  // Whether the last started page may command; a refused command is logged by path.
  bool Admits(const engine::WebViewMessage& message) const;

  // A page message of the window (its loading state and its command set).
  void OnMessage(WebPageWindow& window, const engine::WebViewMessage& message);

  // Every character that could end or break a single- or double-quoted
  // JavaScript string, or the script element around it, as an escape:
  // backslash, quotes, line breaks, U+2028/U+2029, "</" and control characters.
  static std::string EscapeScriptString(std::string_view text);
  static std::string VideoScript(const std::string& videoUrl, const std::string& title);
  static std::string NetStatusScript(int status);

  // The "platform" argument of a share: empty -1, not a number 0.
  static int PlatformNumber(const std::string& text);

 private:
  void Run(WebPageWindow& window, const engine::WebViewMessage& message);
  static void Exit(WebPageWindow& window);
  static void Share(const engine::WebViewMessage& message);
  static void WeixinBind(WebPageWindow& window, const engine::WebViewMessage& message);
  static void CloseH5(WebPageWindow& window);
  static void LearnNext(WebPageWindow& window);
  static void GoHome(WebPageWindow& window);
  static void SetWorkInfoToPublish(WebPageWindow& window, const engine::WebViewMessage& message);
  static void OpenScratch(WebPageWindow& window, const engine::WebViewMessage& message);

  std::string m_LastStartedPage;
};

}  // namespace Client::Web
