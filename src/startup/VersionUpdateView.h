#pragma once
// The start-up version check and the update window.
//
// CheckUpdateVersion asks the server for the service addresses (applied to
// the configuration), then for the newest client version and a visitor
// token; a newer client queues the update window as a system prompt; then
// the caller's action runs. A failed or refused answer ends the check
// silently (the request layer shows its notice): the action never runs and
// start-up goes no further.
//
// The window shows what is new; its update button opens the download page
// (http(s) only), its other button quits for a compulsory update and else
// goes on to the login.

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Text.h"
#include "net/messages/VersionMessages.h"
#include "ui/WWindow.h"

namespace Client {

class VersionUpdateView : public WWindow {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kPath = "Kelmarks/UI/Main/VersionUpdateView";
  static constexpr const char* kBeginWindow = "Kelmarks/UI/Login/UIBeginGameWindow";
  static constexpr const char* kDeviceType = "android";

  static void CheckUpdateVersion(Action action);
  static void ReqVersion(const std::string& device, int currentVersion, Action action);
  // What a successful address answer sets (the configuration's own checks
  // refuse what is not an absolute http(s) URL or would turn https into http).
  static void ApplyVersionUrl(const GetVersionUrlRsp& rsp);

  void Init() override;
  using WWindow::Show;
  void Show(std::any param) override;
  void OnOkClick();
  void OnNoClick();

  engine::Ref<engine::SceneObject> parents;
  engine::Ref<engine::Text> m_text;
  std::shared_ptr<GetVersionData> m_getVersionData;
  std::string _Downloadurl;
};

}  // namespace Client
