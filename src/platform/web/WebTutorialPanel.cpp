/*
 * Runs one tutorial showing from start to end. Show stores the level and pauses the sounds, then
 * LoadAndShow takes or adds a web view, hooks its events and loads the video page. The first
 * finish with status 200 sends the video script and starts the polling routine, which reports
 * network changes to the page. Close undoes all this, whether a button or the page asked for it.
 * m_webView, the listener ids and m_VideoSent belong to a single showing and are reset between
 * showings.
 */
#include "platform/web/WebTutorialPanel.h"

#include "config/GameConfig.h"
#include "base/LogManager.h"
#include "core/session/LoginSession.h"
#include "core/utils/CommonUtil.h"
#include "engine/device/Screen.h"
#include "engine/kits/WebViewKit.h"
#include "engine/scene/Engine.h"
#include "net/NHttp.h"
#include "resource/AudioManager.h"
#include "ui/UIManager.h"

namespace Client::Web {

namespace {

// Accepts the level shared or by value; anything else gives null, and OnLoadComplete then sends no
// video script.
std::shared_ptr<MapListData> LevelOf(const std::any& param) {
  if (auto* shared = std::any_cast<std::shared_ptr<MapListData>>(&param)) return *shared;
  if (auto* plain = std::any_cast<MapListData>(&param)) return std::make_shared<MapListData>(*plain);
  return nullptr;
}

}  // namespace

void WebTutorialPanel::Init() {
  WWindow::Init();
  if (engine::Transform* child = cachedTransform()->Find(kViewHost))
    m_webViewGO = engine::Ref<engine::SceneObject>(&child->sceneObject());
  else
    LogManager::LogError("the tutorial window has no child " + std::string(kViewHost));
}

void WebTutorialPanel::Show(std::any param) {
  WWindow::Show(param);
  m_mapListData = LevelOf(param);
  if (AudioManager* audio = AudioManager::Singleton()) audio->PauseAll(true);
  LoadAndShow();
}

void WebTutorialPanel::LoadAndShow() {
  engine::SceneObject* host = m_webViewGO.get();
  if (!host) return;
  engine::EmbeddedWebView* view = nullptr;
  // A view closed earlier in this frame is still among the components, as its destruction waits
  // for the end of the frame. Without the m_DyingView test a quick second showing would pick it up
  // and lose its page moments later.
  for (const auto& component : host->components()) {
    auto* candidate = dynamic_cast<engine::EmbeddedWebView*>(component.get());
    if (candidate && candidate->alive() && candidate != m_DyingView.get()) view = candidate;
  }
  if (!view) view = &host->AddComponent<engine::EmbeddedWebView>();
  m_webView = engine::Ref<engine::EmbeddedWebView>(view);
  m_VideoSent = false;
  m_Bridge.PageStarted("");  // commands wait for this showing's page
  view->AddUrlScheme(PageCommandBridge::kScheme);
  view->SetAllowAutoPlay(true);
  view->SetAllowInlinePlay(true);
  view->SetLoadWithOverviewMode(true);
  view->set_frame(engine::Rect(0, 0, static_cast<float>(engine::Screen::width()),
                               static_cast<float>(engine::Screen::height())));
  // Matters when the window is shown again without a Close: the same view is found, and its
  // earlier handlers must go or each event would be handled twice. After a Close the ids are
  // already 0.
  StopListening();
  engine::Ref<WebTutorialPanel> self(this);
  m_StartedId = view->OnPageStarted.AddListener([self](engine::EmbeddedWebView*, const std::string& address) {
    if (self) self->m_Bridge.PageStarted(address);
  });
  m_FinishedId = view->OnPageFinished.AddListener([self](engine::EmbeddedWebView* v, int status, const std::string& a) {
    if (self) self->OnLoadComplete(v, status, a);
  });
  m_MessageId = view->OnMessageReceived.AddListener([self](engine::EmbeddedWebView* v, const engine::WebViewMessage& m) {
    if (self) self->OnReceivedMessageSelf(v, m);
  });
  view->Load(GameConfig::Singleton().VideoBaseURL());
  view->Show(false, engine::WebViewEdge::None, kHideSeconds);
}

void WebTutorialPanel::OnLoadComplete(engine::EmbeddedWebView* view, int status, const std::string& address) {
  LogManager::Log("statusCode : " + std::to_string(status));
  LogManager::Log("url : " + engine::WebViewKit::WithoutQuery(address));
  if (status != 200) {
    LogManager::LogWarning("the tutorial page failed, statusCode : " + std::to_string(status));
    return;
  }
  if (view) view->SetShowSpinnerWhileLoading(true);
  UIManager::HideWindow(kSceneLoadingWindow);
  // The page can finish loading more than once in a showing. The flag keeps a later finish from
  // sending the video again and restarting the poll.
  if (m_VideoSent || !m_mapListData || !view) return;
  m_VideoSent = true;
  const std::string script = PageCommandBridge::VideoScript(m_mapListData->Videourl, m_mapListData->Maptitle);
  LogManager::Log("EvaluatingJavaScript " + script);
  view->EvaluateJavaScript(script);
  StopRoutine("poll");
  StartRoutine(Poll(), "poll");
}

void WebTutorialPanel::OnReceivedMessageSelf(engine::EmbeddedWebView*, const engine::WebViewMessage& message) {
  LogManager::Log("message   path : " + message.path + "    scheme : " + message.scheme +
                  "    rawMessage : " + message.rawMessage);
  // "method/exit" is the one command handled here, and the bridge must admit the message before
  // the window closes.
  if (message.path.empty() || message.path != "method/exit") return;
  if (!m_Bridge.Admits(message)) return;
  LogManager::Log("url message  method/exit: " + message.rawMessage);
  Close();
}

void WebTutorialPanel::Close() {
  if (AudioManager* audio = AudioManager::Singleton()) audio->PauseAll(false);
  if (engine::EmbeddedWebView* view = webView()) {
    view->Stop();
    view->Hide(false, engine::WebViewEdge::None, kHideSeconds);
    // StopListening reaches the view through m_webView, so it must run before that reference is
    // cleared below; otherwise the ids would be zeroed with the handlers still attached.
    StopListening();
    m_DyingView = m_webView;  // destroyed at the end of the frame
    engine::Destroy(*view);
  }
  m_webView = {};
  StopRoutine("poll");
  // Poll has no exit of its own and is stopped at its wait, so the flag has to be reset here.
  m_Polling = false;
  Hide();
}

void WebTutorialPanel::StopListening() {
  if (engine::EmbeddedWebView* view = webView()) {
    view->OnPageStarted.RemoveListener(m_StartedId);
    view->OnPageFinished.RemoveListener(m_FinishedId);
    view->OnMessageReceived.RemoveListener(m_MessageId);
  }
  m_StartedId = m_FinishedId = m_MessageId = 0;
}

void WebTutorialPanel::Back() {
  if (engine::EmbeddedWebView* view = webView()) view->GoBack();
}

engine::Routine WebTutorialPanel::Poll() {
  m_Polling = true;
  // -1 equals none of the states 0, 1 and 2, so the first state found is sent even if it is the
  // same as in the last showing. The first test comes one wait after the start.
  Network = -1;
  while (true) {
    co_await engine::Seconds(kPollSeconds);
    Refresh();
  }
}

// Later tests overwrite earlier ones: 2 without a network, 1 on WiFi, 0 on cellular, so cellular
// wins if both report true. When no test holds, the value stays as it was and nothing is sent.
// Going from WiFi to cellular changes 1 to 0 and sends one script; further tests on cellular send
// none.
void WebTutorialPanel::Refresh() {
  int value = Network;
  if (!Framework::NHttp::HasNetwork()) value = 2;
  if (Framework::NHttp::IsWiFi()) value = 1;
  if (Framework::NHttp::IsCellular()) value = 0;
  if (value == Network) return;
  Network = value;
  LogManager::Log("Network = " + std::to_string(value));
  NetStatusToJS(value);
}

void WebTutorialPanel::NetStatusToJS(int value) {
  if (engine::EmbeddedWebView* view = webView()) view->EvaluateJavaScript(PageCommandBridge::NetStatusScript(value));
}

// Fills the places {0} to {3} in one pass, so braces inside an inserted value are not expanded
// again. With base "B?", video "V", title "a b" and token "K", the default pattern gives
// "B?url=V&title=a%20b&token=K" if the encoder writes a space as %20.
std::string WebTutorialPanel::CreateUrl() const {
  const std::string title = m_mapListData ? CommonUtil::PercentEncode(m_mapListData->Maptitle) : std::string();
  const std::string& token = LoginSession::Current().Token();
  std::string out;
  const std::string values[] = {GameConfig::Singleton().VideoBaseURL(), videoUrl, title, token};
  for (size_t i = 0; i < url.size(); ++i) {
    // The length test comes before the look at i + 2, so a brace near the end is copied as text,
    // as is "{4}". A match moves i by 2 here and by 1 in the loop, past all three characters.
    if (url[i] == '{' && i + 2 < url.size() && url[i + 2] == '}' && url[i + 1] >= '0' && url[i + 1] <= '3') {
      out += values[url[i + 1] - '0'];
      i += 2;
    } else {
      out.push_back(url[i]);
    }
  }
  return out;
}

}  // namespace Client::Web
