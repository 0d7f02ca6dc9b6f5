#pragma once
// The level tutorial window ("Kelmarks/UI/Main/WebTutorialPanel"): the video
// page at the video base address plays the level's tutorial video. Shown with
// the level's entry (MapListData); every sound pauses while it is up. When the
// page has loaded (status 200) the window calls "video('<address>','<title>')"
// once and polls the network each second, telling the page each change
// ("netStatus('<0|1|2>')"). The page may only ask to close ("method/exit").
// Closing resumes the sounds and destroys the web view: each showing starts
// with a fresh one.

#include <any>
#include <memory>
#include <string>

#include "engine/kits/EmbeddedWebView.h"
#include "engine/scene/Routine.h"
#include "net/messages/AdventureMessages.h"
#include "platform/web/PageCommandBridge.h"
#include "ui/WWindow.h"

namespace Client::Web {

class WebTutorialPanel : public WWindow {
 public:
  static constexpr const char* kTypeName = "Client.WebTutorialPanel";
  static constexpr const char* kPath = "Kelmarks/UI/Main/WebTutorialPanel";
  static constexpr const char* kViewHost = "WebView";
  static constexpr const char* kSceneLoadingWindow = "Kelmarks/UI/Common/UILoadingWindow";
  static constexpr float kHideSeconds = 0.4f;
  static constexpr double kPollSeconds = 1.0;

  void Init() override;
  using WWindow::Show;
  void Show(std::any param) override;
  void LoadAndShow();
  void OnLoadComplete(engine::EmbeddedWebView* view, int status, const std::string& address);
  void OnReceivedMessageSelf(engine::EmbeddedWebView* view, const engine::WebViewMessage& message);
  void Close();
  void OnButtonCloseClicked() { Close(); }
  void Result(int) { Close(); }
  void Back();
  // One network test: sends the value to the page when it changed.
  void Refresh();
  void NetStatusToJS(int value);
  std::string CreateUrl() const;

  engine::EmbeddedWebView* webView() const { return m_webView.get(); }
  bool polling() const { return m_Polling; }

  engine::Ref<engine::SceneObject> m_webViewGO;
  engine::Ref<engine::EmbeddedWebView> m_webView;
  std::string m_js_netStatusCallback = PageCommandBridge::kNetStatusScript;
  std::string m_js_video = PageCommandBridge::kVideoScript;
  std::string url = "{0}url={1}&title={2}&token={3}";
  std::string videoUrl;
  std::shared_ptr<MapListData> m_mapListData;
  int Network = -1;

 private:
  engine::Routine Poll();
  void StopListening();

  PageCommandBridge m_Bridge;
  engine::Ref<engine::EmbeddedWebView> m_DyingView;
  bool m_VideoSent = false;
  bool m_Polling = false;
  int m_StartedId = 0;
  int m_FinishedId = 0;
  int m_MessageId = 0;
};

}  // namespace Client::Web
