/*
 * Applies the sound switches and clears the account's local state on logout and after account
 * deletion. A switch click stores its value in the record fetched by Show, swaps the button pair
 * and sets the volume. Logout and deletion each do their own clearing and both end in
 * ReturnToLogin. The deletion panel's button is locked by a countdown: OnShow starts the timer,
 * Step counts, and hiding or destroying the panel stops it.
 */
#include "account/UISettingPanel.h"

#include "account/UIBeginGamePanel.h"
#include "account/UIUserProtocolPanel.h"
#include "account/WeiXinUtl.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/ToolsFunctions.h"
#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "config/data/PrefsSystem.h"
#include "core/TimeTaskManager.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "net/messages/CommonNetRequest.h"
#include "net/NLoader.h"
#include "net/messages/AccountMessages.h"
#include "platform/Platform.h"
#include "resource/AudioManager.h"
#include "resource/ResourceLoader.h"
#include "startup/ClientVersion.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"

namespace Client {

namespace {

constexpr const char* kMainHudWindow = "Kelmarks/UI/Main/UIMainHudWindow";
constexpr const char* kLoadingWindow = "Kelmarks/UI/Common/UILoadingWindow";

void SetShown(const engine::Ref<engine::SceneObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

void ShowProtocol(UIUserProtocolPanel::ProtocolType type) {
  UIManager::ShowWindow(UIUserProtocolPanel::kPath,
                        UIUserProtocolPanel::ProtocolParam{type, UIUserProtocolPanel::FromType::Setting});
}

}  // namespace

void UISettingPanel::ReturnToLogin() {
  // Exists is tested first so that Get is not reached without an engine.
  if (!engine::Engine::Exists() || engine::Engine::Get().scenes().activeSceneName() != "Begin") return;
  // The action captures nothing, because it runs from the loading window when the panel that asked
  // for it may already be closed.
  std::function<void()> action = [] {
    ResourceLoader* loader = ResourceLoader::Singleton();
    auto load = [] {
      UIManager::HideWindow(kMainHudWindow);
      engine::Engine::Get().scenes().LoadScene("Login");
    };
    // The scene change waits for the packages when there is a loader and runs directly when there
    // is none, so it is reached on both paths.
    if (loader) loader->LoadDynamicBundles({BundleType::loading}, load);
    else load();
  };
  UIManager::ShowWindow(kLoadingWindow, action);
}

void UISettingPanel::Init() {
  WWindow::Init();
  if (versionText) versionText->set_text(ClientVersion::GetViewVersion());
}

void UISettingPanel::Show() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_SETTING_LOAD);
  // Both records are fetched at every showing; SaveMAData and GetMAData work on the gameSetting
  // kept here.
  setting = DataManager::Singleton().GetData<PlayerSetting>();
  gameSetting = DataManager::Singleton().GetData<GameSetting>();
  // Without a record the switch counts as on; with one, any value other than 1 counts as off.
  const bool musicOn = !gameSetting || gameSetting->MusicOn == 1;
  const bool audioOn = !gameSetting || gameSetting->AudioOn == 1;
  SetShown(musicOnBtn, musicOn);
  SetShown(musicOffBtn, !musicOn);
  SetShown(audioOnBtn, audioOn);
  SetShown(audioOffBtn, !audioOn);
  if (setting && setting->playerData) ToolsFunctions::SetUserName(setting->playerData->UserName, currenName.get(), 6);
  WWindow::Show();
}

void UISettingPanel::OnMusicClick(bool isSwitch) {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_SETTING_MUSIC_CLICK, std::vector<std::string>{isSwitch ? "True" : "False"});
  // The flag says that the music is being switched off: true stores 0, shows the off button and
  // sets volume 0.0, while false stores 1, shows the on button and sets 1.0.
  SaveMAData(AMTYPE::MUSIC, isSwitch ? 0 : 1);
  SetShown(musicOnBtn, !isSwitch);
  SetShown(musicOffBtn, isSwitch);
  if (AudioManager* audio = AudioManager::Singleton()) audio->SetBackgroundVolume(isSwitch ? 0.0f : 1.0f);
}

void UISettingPanel::OnAudioClick(bool isSwitch) {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_SETTING_SOUND_CLICK, std::vector<std::string>{isSwitch ? "True" : "False"});
  // The flag has the same inverted sense as in OnMusicClick, here for the effect volume.
  SaveMAData(AMTYPE::AUDIO, isSwitch ? 0 : 1);
  SetShown(audioOnBtn, !isSwitch);
  SetShown(audioOffBtn, isSwitch);
  if (AudioManager* audio = AudioManager::Singleton()) audio->SetEffectVolume(isSwitch ? 0.0f : 1.0f);
}

void UISettingPanel::SaveMAData(AMTYPE type, int value) {
  // The conditional yields the chosen field itself, not a copy, so the assignment writes into the
  // record. AMTYPE::MUSIC selects MusicOn, anything else AudioOn.
  if (gameSetting) (type == AMTYPE::MUSIC ? gameSetting->MusicOn : gameSetting->AudioOn) = value;
  DataManager::Singleton().SaveData<GameSetting>(false);
}

int UISettingPanel::GetMAData(AMTYPE type) {
  // Matches Show, which also treats a missing record as switched on.
  if (!gameSetting) return 1;
  return type == AMTYPE::MUSIC ? gameSetting->MusicOn : gameSetting->AudioOn;
}

void UISettingPanel::OnCallIphoneClick() {
  Platform::TelPhoneNumber(GameConfig::Singleton().ServicePhoneNumber());
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_SETTING_PHONE_CLICK);
}

void UISettingPanel::OnPrivateClick() { ShowProtocol(UIUserProtocolPanel::ProtocolType::Private); }
void UISettingPanel::OnServiceClick() { ShowProtocol(UIUserProtocolPanel::ProtocolType::Service); }
void UISettingPanel::OnDestroyClick() { UIManager::ShowWindow(UIDestroyPanel::kPath); }

void UISettingPanel::OnLogoutClick() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_SETTING_QUIT_CLICK);
  std::shared_ptr<PlayerSetting> player = DataManager::Singleton().GetData<PlayerSetting>();
  if (player && player->playerData) {
    player->Clear();
    DataManager::Singleton().SaveData<PlayerSetting>(false);
  }
  DataRecord::ProfileSignOff();
  GameData::mapData().cacheMapLevelList().clear();
  Global::Clear();
  WeiXinUtl::Singleton().WXCancelAuthorize();
  AddMessage<int>("gorgotmm_finished", 1);
  ToBack();
  // These flags belong to a singleton that outlives this window; without the reset the next login
  // would find them as the last account left them.
  CommonNetRequest::Singleton().IsInitRemind = false;
  CommonNetRequest::Singleton().IsInitConfShow = false;
  PrefsSystem::Singleton().SetInt(UIBeginGamePanel::kAgreementPref, 0, true);
  ReturnToLogin();
}

// ---- account deletion ----

void UIDestroyPanel::RemoveTask() {
  // An id of 0 means that no timer runs. Zeroing it afterwards lets OnHide, OnDestroyed and Step
  // each call this without deleting a timer twice.
  if (mtimerID != 0) TimeTaskManager::DelTimer(mtimerID);
  mtimerID = 0;
}

void UIDestroyPanel::OnShow() {
  WWindow::OnShow();
  if (coolDownBtn) coolDownBtn->set_interactable(false);
  time = 15;
  // A timer left from an earlier showing must go before its id is overwritten; otherwise both
  // would call Step and the countdown would run too fast.
  RemoveTask();
  engine::Ref<UIDestroyPanel> self(this);
  mtimerID = TimeTaskManager::AddTimer(0, 1000, [self] {
    if (self) self->Step();
  });
  setting = DataManager::Singleton().GetData<PlayerSetting>();
}

void UIDestroyPanel::Step() {
  // Counts before it tests: from 15 the first step shows 14s, the fourteenth shows 1s, and the
  // fifteenth unlocks the button, drops the seconds from the text and removes the timer.
  --time;
  if (time <= 0) {
    if (coolDownBtn) coolDownBtn->set_interactable(true);
    if (coolDownText) coolDownText->set_text("继续注销");
    RemoveTask();
    return;
  }
  if (coolDownText) coolDownText->set_text("继续注销(" + std::to_string(time) + "s)");
}

void UIDestroyPanel::OnHide() {
  WWindow::OnHide();
  RemoveTask();
}

void UIDestroyPanel::OnDestroyed() {
  RemoveTask();
  WWindow::OnDestroyed();
}

void UIDestroyPanel::OnDestroyClick() {
  auto request = std::make_shared<DelAccountReq>();
  engine::Ref<UIDestroyPanel> self(this);
  request->SetCallBack([self](Framework::NHSender& sent) {
    if (self) self->OnDeleteAck(sent);
  });
  Framework::NLoader::Send(request);
}

void UIDestroyPanel::OnDeleteAck(Framework::NHSender& sender) {
  // A refused deletion leaves all local data and both windows as they are, so the button can be
  // pressed again.
  if (!sender.recevieSuccess()) {
    Toast::Show("注销失败");
    return;
  }
  Toast::Show("注销成功");
  // The settings window opened this panel and has to go too; the ToBack in clearData is called on
  // this panel only.
  UIManager::HideWindow(UISettingPanel::kPath);
  clearData();
}

void UIDestroyPanel::clearData() {
  // This is the record fetched in OnShow, so the panel must have been shown before its data can be
  // cleared here.
  if (setting && setting->playerData) {
    setting->Clear();
    DataManager::Singleton().SaveData<PlayerSetting>(false);
  }
  GameData::mapData().cacheMapLevelList().clear();
  Global::Clear();
  WeiXinUtl::Singleton().WXCancelAuthorize();
  AddMessage<int>("gorgotmm_finished", 1);
  ToBack();
  UISettingPanel::ReturnToLogin();
}

}  // namespace Client
