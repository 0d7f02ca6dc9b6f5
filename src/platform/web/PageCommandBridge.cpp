/*
 * Carries out the commands a web page sends and builds the script calls sent back to a page.
 * OnMessage logs and filters a message, then Run picks the handler by path; PageStarted must have
 * noted the current page beforehand, since Admits judges by that address. Handlers that leave the
 * page run the callbacks of the window's WebUrlParam before hiding it, and some then open another
 * page or window. The script builders share no state with the commands: they escape each value and
 * fill it into a fixed form.
 */
#include "platform/web/PageCommandBridge.h"

#include <charconv>
#include <memory>
#include <vector>

#include "config/AudioType.h"
#include "base/LogManager.h"
#include "config/data/GameData.h"
#include "config/data/GameDIYClassData.h"
#include "config/data/TrustedPages.h"
#include "core/session/LoginSession.h"
#include "engine/base/TypeRegistry.h"
#include "platform/Platform.h"
#include "platform/ShareManeger.h"
#include "platform/web/WebPageAddress.h"
#include "platform/web/WebPageWindow.h"
#include "resource/AudioManager.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"
#include "ui/WorkReleaseSetting.h"

namespace Client::Web {

namespace {

// The close callback runs before the refresh one, and either may be unset. Without a parameter
// object nothing is called.
void CloseThenRefresh(const std::shared_ptr<WebUrlParam>& param) {
  if (!param) return;
  if (param->CloseCallBack) param->CloseCallBack();
  if (param->RefreshCallBack) param->RefreshCallBack();
}

WWindow* VideoWindow() { return UIManager::GetWWindow(PageCommandBridge::kVideoWindow); }

// "{0}", "{1}", ... of the form replaced in one pass (a value is never read as a mark).
std::string Fill(std::string_view form, const std::vector<std::string>& values) {
  std::string out;
  for (size_t i = 0; i < form.size(); ++i) {
    // A mark has exactly one digit and needs a value for it: with two values "{1}" is replaced,
    // while "{7}" is copied as it stands. Output is never scanned again, so a title that contains
    // "{0}" keeps it.
    if (form[i] == '{' && i + 2 < form.size() && form[i + 2] == '}' && form[i + 1] >= '0' &&
        static_cast<size_t>(form[i + 1] - '0') < values.size()) {
      out += values[static_cast<size_t>(form[i + 1] - '0')];
      i += 2;
    } else {
      out.push_back(form[i]);
    }
  }
  return out;
}

}  // namespace

bool PageCommandBridge::Admits(const engine::WebViewMessage& message) const {
  // The address checked is the last one given to PageStarted, not anything carried by the message
  // itself.
  if (TrustedPages::IsTrusted(m_LastStartedPage)) return true;
  LogManager::LogWarning("page command " + message.path + " ignored: the page is not one of ours");
  return false;
}

void PageCommandBridge::OnMessage(WebPageWindow& window, const engine::WebViewMessage& message) {
  LogManager::Log("message   path : " + message.path + "    scheme : " + message.scheme +
                  "    rawMessage : " + message.rawMessage);
  if (!Admits(message)) return;
  const bool loadingMatters = window.commandSet() == CommandSet::WebPage;
  // Only a window with the WebPage set ignores commands while loading; a no-bar window takes them
  // at any time. A message without a path is dropped for both.
  if ((loadingMatters && window.IsLoading()) || message.path.empty()) return;
  LogManager::Log("url message  = " + message.path);
  Run(window, message);
}

void PageCommandBridge::Run(WebPageWindow& window, const engine::WebViewMessage& message) {
  const std::string& path = message.path;
  if (path == "method/exit") return Exit(window);
  if (path == "method/share") return Share(message);
  if (path == "method/weixinbind") return WeixinBind(window, message);
  if (path == "method/webcam") return Platform::OpenVedioPermissino();
  if (path == "method/microphone") return Platform::OpenAudioPermission();
  if (path == "method/closeH5") return CloseH5(window);
  // This line divides the two command sets. A command tested above it works in both windows, one
  // tested below it only in the web page window. A path that matches nothing has no effect.
  if (window.commandSet() != CommandSet::WebPage) return;
  if (path == "method/learnNext") return LearnNext(window);
  if (path == "method/goHome") return GoHome(window);
  if (path == "method/setWorkInfoToPublish") return SetWorkInfoToPublish(window, message);
  if (path == "method/openScratch") return OpenScratch(window, message);
}

void PageCommandBridge::Exit(WebPageWindow& window) {
  // The music is stopped before the main track starts, as the other order could silence the new
  // track too. Without an audio manager the window is still hidden.
  if (AudioManager* audio = AudioManager::Singleton()) {
    audio->StopAllBgm(false);
    audio->Play(AUDIO_TYPE::GAME_START_MAIN_BG, nullptr);
  }
  window.OnWebViewHide();
}

int PageCommandBridge::PlatformNumber(const std::string& text) {
  if (text.empty()) return -1;
  int value = 0;
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  // The whole text has to be a number that fits an int: "22" gives 22, while "22a", " 22" and
  // "99999999999" give 0.
  return ec == std::errc() && at == end ? value : 0;
}

void PageCommandBridge::Share(const engine::WebViewMessage& message) {
  // A message without the platform key is dropped, whereas a platform text that is empty is passed
  // on as -1. The keys, "tittle" included, must match what the page sends.
  if (!message.Has("platform")) return;
  ShareManeger::ShareByPlatform(PlatformNumber(message.Arg("platform")), message.Arg("tittle"), message.Arg("msg"),
                                message.Arg("url"), message.Arg("imageurl"), message.Arg("path"));
}

void PageCommandBridge::WeixinBind(WebPageWindow& window, const engine::WebViewMessage& message) {
  if (!message.Has("platform")) return;
  // A platform of "0" means here that the binding failed: the user sees the toast and the window
  // goes back. Any other text, an empty one included, leads on to the page of the configured
  // address.
  if (message.Arg("platform") == "0") {
    Toast::Show(kBindFailedToast);
    window.ToBack();
    return;
  }
  const std::shared_ptr<GetConfigData>& config = GameData::DIYClassData().configData();
  const std::string codeweb = config ? config->codewebUrl : std::string();
  // The list holds the address first and then a key followed by its value. The view is shown only
  // when LoadPage accepts it.
  if (window.LoadPage({codeweb, WebPageAddress::kTokenKey, LoginSession::Current().Token()}, true)) window.ShowViewNow();
}

void PageCommandBridge::CloseH5(WebPageWindow& window) {
  CloseThenRefresh(window.webUrlParam());
  window.OnWebViewHide();
}

void PageCommandBridge::LearnNext(WebPageWindow& window) {
  // The video window is known here only as a WWindow, so its flags are set by name through the
  // registry. They are set before the callbacks run, so a callback that looks at that window
  // already finds them. Without such a window the step is skipped.
  if (WWindow* video = VideoWindow()) {
    engine::FieldContext context;
    engine::Json flags = {{"IsNeedRefresh", true}, {"IsLearnNext", true}};
    if (!engine::TypeRegistry::Get().ReadFields(*video, flags, context))
      LogManager::LogWarning("the lesson video window takes no learn-next flags");
  }
  CloseThenRefresh(window.webUrlParam());
  window.OnWebViewHide();
}

void PageCommandBridge::GoHome(WebPageWindow& window) {
  // The local shared_ptr keeps the parameter alive while its callback runs, even if the callback
  // gives the window another one. RefreshCallBack is not called on this path.
  std::shared_ptr<WebUrlParam> param = window.webUrlParam();
  if (param && param->CloseCallBack) param->CloseCallBack();
  if (WWindow* video = VideoWindow())
    if (!engine::TypeRegistry::Get().InvokeMethod(*video, "ExitAll"))
      LogManager::LogWarning("the lesson video window has no ExitAll");
  window.OnWebViewHide();
}

void PageCommandBridge::SetWorkInfoToPublish(WebPageWindow& window, const engine::WebViewMessage& message) {
  if (!message.Has("worksType") || !message.Has("workId") || message.Arg("workId").empty()) return;
  auto setting = std::make_shared<WorkReleaseSetting>();
  setting->WorkId = message.Arg("workId");
  setting->WorksType = message.Arg("worksType");
  // The page is made inactive rather than hidden for good, because both callbacks below may need
  // it again: one brings it back, the other opens the preview in it.
  window.sceneObject().SetActive(false);
  CloseThenRefresh(window.webUrlParam());
  engine::Ref<WebPageWindow> self(&window);
  setting->CloseCallBack = [self] {
    if (self) self->sceneObject().SetActive(true);
  };
  // The two texts are captured by value. Capturing the setting itself would make it hold a
  // shared_ptr to itself through its own callback, and it would never be freed.
  setting->ReleaseCallBack = [self, workId = setting->WorkId, worksType = setting->WorksType] {
    if (!self) return;
    auto preview = std::make_shared<WebUrlParam>();
    preview->m_params = {GameData::ConfigData().BianChengApiH5WorkPreviewUrl(),
                         "workId", workId, "worksType", worksType, WebPageAddress::kTokenKey,
                         LoginSession::Current().Token()};
    preview->isProtrait = false;
    preview->isNeedNav = false;
    self->OpenH5Page(preview);
  };
  UIManager::ShowWindow(kReleaseWindow, setting);
}

void PageCommandBridge::OpenScratch(WebPageWindow& window, const engine::WebViewMessage& message) {
  if (!message.Has("worksType")) return;
  const std::string worksType = message.Arg("worksType");
  const std::string workId = message.Arg("workId");
  CloseThenRefresh(window.webUrlParam());
  // The hide has to come before OpenH5Page: the same window shows the next page, and hiding it
  // afterwards would hide that page too.
  window.OnWebViewHide();
  auto page = std::make_shared<WebUrlParam>();
  page->m_params.push_back(GameData::ConfigData().BianChengApiH5IdeUrl());
  // The id is optional. Without one the list is the address, worksType and the token with their
  // values; with one, the workId pair comes directly after the address.
  if (!workId.empty()) {
    page->m_params.push_back("workId");
    page->m_params.push_back(workId);
  }
  page->m_params.insert(page->m_params.end(),
                        {"worksType", worksType, WebPageAddress::kTokenKey, LoginSession::Current().Token()});
  page->isProtrait = false;
  page->isNeedNav = false;
  window.OpenH5Page(page);
}

std::string PageCommandBridge::EscapeScriptString(std::string_view text) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The unsigned value matters below: with a signed char, bytes from 0x80 up would be negative,
    // so the comparison with 0xE2 would fail and the test for control characters would catch them.
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '\\': out += "\\\\"; continue;
      case '\'': out += "\\'"; continue;
      case '"': out += "\\\""; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      // Only the pair "</" is changed, and its slash is skipped because it has been written
      // already. A lone "<" leaves the switch and is copied at the end of the loop.
      case '<':
        if (i + 1 < text.size() && text[i + 1] == '/') {
          out += "<\\/";
          ++i;
          continue;
        }
        break;
      default:
        break;
    }
    // U+2028 and U+2029 (E2 80 A8 / E2 80 A9) end a line inside a script.
    if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
      out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      i += 2;
      continue;
    }
    // The byte is written as two hex digits: 0x1B gives \x1b, from 1 as the high half and 11 as
    // the low one.
    if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
      continue;
    }
    out.push_back(static_cast<char>(c));
  }
  return out;
}

std::string PageCommandBridge::VideoScript(const std::string& videoUrl, const std::string& title) {
  // The values are escaped before they are filled in, not the finished script, because the quotes
  // of the form must stay real quotes. The title It's becomes 'It\'s'.
  return Fill(kVideoScript, {EscapeScriptString(videoUrl), EscapeScriptString(title)});
}

std::string PageCommandBridge::NetStatusScript(int status) {
  // The number reaches the page as a string: a status of 2 gives netStatus('2').
  return Fill(kNetStatusScript, {EscapeScriptString(std::to_string(status))});
}

}  // namespace Client::Web
