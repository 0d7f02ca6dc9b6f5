#pragma once
// The settings window: music and sound switches (acting at once on the
// volumes, stored on the next main-loop tick), the client version, the
// customer-service call (the number is a setting), the two agreement pages,
// logout and the way to account deletion.
//
// Logout clears the player record, the cached level lists, the run-wide flags
// and the WeChat authorisation, posts "gorgotmm_finished", clears the
// once-per-login flags and the agreement ("protoceToggle" 0, saved at once),
// and only in the Begin scene goes through the loading window to the scene
// "Login", whose start object shows the begin window.

#include <cstdint>
#include <memory>

#include "config/data/GameSetting.h"
#include "config/data/PlayerData.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "net/NHSender.h"
#include "ui/UIButtonExtension.h"
#include "ui/WWindow.h"

namespace Client {

enum class AMTYPE : int { AUDIO = 0, MUSIC = 1 };

class UISettingPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UISettingPanel";

  // Outside the Begin scene nothing; in it the loading window, whose action
  // loads the loading packages, hides the home hub and loads the scene "Login".
  static void ReturnToLogin();

  void Init() override;
  using WWindow::Show;
  void Show() override;
  void OnMusicClick(bool isSwitch);
  void OnAudioClick(bool isSwitch);
  void OnCallIphoneClick();
  void OnPrivateClick();
  void OnServiceClick();
  void OnLogoutClick();
  void OnDestroyClick();
  void SaveMAData(AMTYPE type, int value);
  int GetMAData(AMTYPE type);

  engine::Ref<engine::SceneObject> musicOnBtn;
  engine::Ref<engine::SceneObject> musicOffBtn;
  engine::Ref<engine::SceneObject> audioOnBtn;
  engine::Ref<engine::SceneObject> audioOffBtn;
  engine::Ref<engine::Text> currenName;
  engine::Ref<engine::Text> versionText;
  std::shared_ptr<PlayerSetting> setting;
  std::shared_ptr<GameSetting> gameSetting;
};

// Account deletion behind a 15-step countdown on the timed-task queue.
class UIDestroyPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UIDestroyPanel";

  void OnShow() override;
  void OnHide() override;
  void OnDestroyed() override;
  void OnDestroyClick();
  void OnDeleteAck(Framework::NHSender& sender);
  void clearData();

  engine::Ref<engine::Text> coolDownText;
  engine::Ref<UIButtonExtension> coolDownBtn;
  std::shared_ptr<PlayerSetting> setting;
  uint32_t mtimerID = 0;
  int time = 15;

 private:
  void Step();
  void RemoveTask();
};

}  // namespace Client
