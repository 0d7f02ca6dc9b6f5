/*
 * Fills the home screen's player bar, message badge and side buttons and keeps them current. Init
 * looks up the controls, subscribes to the value messages and sends the start-up requests; Show
 * then fetches the player record and redraws the bar from the stored growth numbers. From there
 * OnCountMessage updates single labels as messages arrive, so the whole bar need not be redrawn.
 * Two named timers, started on enable and cancelled on disable, hide and destroy, drive the badge
 * and the queued pop-ups. The click handlers open windows, send requests or record an event.
 */
#include "adventure/UIMainHudWindow.h"

#include <string>

#include "account/PlayerInfoParam.h"
#include "adventure/AdventureRequests.h"
#include "base/LogManager.h"
#include "config/AudioType.h"
#include "config/Global.h"
#include "config/TextConfig.h"
#include "config/TextType.h"
#include "config/ToolsFunctions.h"
#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "config/data/DotDataLogManger.h"
#include "config/data/GameData.h"
#include "config/data/GameSetting.h"
#include "config/data/TrustedPages.h"
#include "core/session/LoginSession.h"
#include "engine/assets/AssetKinds.h"
#include "engine/device/Application.h"
#include "engine/scene/Routine.h"
#include "platform/Platform.h"
#include "resource/AudioManager.h"
#include "resource/ClientDownloadManager.h"
#include "resource/RBlueprint.h"
#include "resource/ResourceLoader.h"
#include "ui/DialogBox.h"
#include "ui/PromptManager.h"
#include "ui/UIManager.h"
#include "ui/UITools.h"
#include "ui/WebUrlParam.h"

namespace Client {

namespace {
// Keys whose messages carry an int. Init subscribes and OnDestroyed unsubscribes by walking this
// same list, so a key added here is covered at both ends; it still needs a branch in
// OnCountMessage to change anything on screen.
const char* kCountKeys[] = {"update_userName", "update_Ability", "update_AbilityNext", "update_lifeCount",
                            "update_lifeCountDown", "update_goldCoin", "update_learningCard", "update_abilityIcon",
                            "course_update_ui"};
constexpr const char* kIconKey = "update_userIcon";
constexpr const char* kPollInvoke = "REQGetNewMsgNum";
constexpr const char* kPromptInvoke = "ShowPrompt";
constexpr const char* kNameSpaces = "    ";

// Does nothing when the log manager does not exist, so callers need no check of their own.
void SendDotLog(DotDataConfig::ActionCodeType code, const std::string& value) {
  if (DotDataLogManger* log = DotDataLogManger::Singleton()) log->SendNetLog(code, value);
}

// Stops the running background tracks before starting the new one, so that two tracks do not play
// over each other.
void PlayMusic(AUDIO_TYPE type) {
  if (AudioManager* audio = AudioManager::Singleton()) {
    audio->StopAllBgm(false);
    audio->Play(type, nullptr);
  }
}

// Accepts the result of FindControl directly: a control absent from the template gives an empty
// reference instead of a null dereference, and later code tests that reference before use.
template <class T>
engine::Ref<T> ComponentOf(engine::Transform* found) {
  return engine::Ref<T>(found ? found->sceneObject().GetComponent<T>() : nullptr);
}

// Looks at the button's own active flag, not at its parents', so the answer does not depend on
// whether the surrounding group is currently hidden.
bool ActiveAndEnabled(const UIButtonExtension* button) {
  return button && button->enabled() && button->sceneObject().activeSelf();
}

}  // namespace

void UIMainHudWindow::Init() {
  WWindow::Init();
  if (engine::Camera* cam = engine::Camera::main()) cam->set_depth(-1);

  if (engine::Transform* head = FindControl("LTopGroup/ImageTemp"))
    rawImage = engine::Ref<engine::Image>(head->sceneObject().GetComponent<engine::Image>());
  mLTRect = ComponentOf<engine::RectTransform>(FindControl("LTopGroup"));
  mRTRect = ComponentOf<engine::RectTransform>(FindControl("RTopGroup"));
  mRBRect = ComponentOf<engine::RectTransform>(FindControl("RBottGroup"));
  mMessageBtn = ComponentOf<UIButtonExtension>(FindControl("RTopGroup/MsgBtn"));
  mActivityBtn = ComponentOf<UIButtonExtension>(FindControl("RBottGroup/HGroup/ActivityBtn"));
  mInvitationBtn = ComponentOf<UIButtonExtension>(FindControl("RBottGroup/HGroup/InvitationBtn"));
  // The badge and its number are searched below the message button, so without that button both
  // references stay empty and REQGetNewMsgNum leaves the screen alone.
  if (mMessageBtn) {
    if (engine::Transform* badge = mMessageBtn->transform().Find("NumImage")) {
      mNumImageGo = engine::Ref<engine::SceneObject>(&badge->sceneObject());
      if (engine::Transform* text = badge->Find("Text"))
        mNumImageText = engine::Ref<engine::Text>(text->sceneObject().GetComponent<engine::Text>());
    }
  }
  UITools::AddListenerAndVoice(mMessageBtn.get(), [this] { OnMessageClick(); });
  UITools::AddListenerAndVoice(mActivityBtn.get(), [this] { OnActivityClick(); });
  UITools::AddListenerAndVoice(mInvitationBtn.get(), [this] { OnInvitationClick(); });
  // Hidden until the first poll answers with a positive count; otherwise the template's
  // placeholder could show as if messages were waiting.
  if (mNumImageGo) mNumImageGo->SetActive(false);

  // Pads get their own offsets for the three corner groups; on other devices the positions from
  // the template stay.
  if (Platform::IsPad()) {
    if (mLTRect) mLTRect->set_anchoredPosition({0, -12});
    if (mRTRect) mRTRect->set_anchoredPosition({0, -12});
    if (mRBRect) mRBRect->set_anchoredPosition({-52, 86});
  }
  if (Global::IsDeliverIOS() && mInvitationBtn) mInvitationBtn->sceneObject().SetActive(false);
  // Without switch data the activity button keeps the state it has in the template.
  if (const auto& switches = GameData::ConfigData().SwitchInfoData(); switches && mActivityBtn)
    mActivityBtn->sceneObject().SetActive(switches->codeMatchSwitch);
  // Must follow the two visibility steps above, because it reads their result: with both the
  // invitation and the activity button hidden, the whole bottom right group is hidden too, and one
  // visible button is enough to keep it.
  if (mRBRect) mRBRect->sceneObject().SetActive(ActiveAndEnabled(mInvitationBtn.get()) || ActiveAndEnabled(mActivityBtn.get()));

  // One subscription item per payload type: the handler is added once for all int keys.
  SubscriberItem<int>* item = nullptr;
  for (const char* key : kCountKeys) item = Subcribe<int>(key);
  if (item) item->OnMessagesReceived.Add(MessageHandler<int>(this, &UIMainHudWindow::OnCountMessage));
  Subcribe<std::string>(kIconKey, MessageHandler<std::string>(this, &UIMainHudWindow::OnIconMessage));

  // Builds the resource paths of the carousel entries, for example
  // "Kelmarks/Animation/HomeAnim/Course". The list has ITEMCOUNT names and is cleared first, so
  // running Init again would not append a second set.
  mTemplatesStr.clear();
  for (const char* name : {"MyWorks", "Course", "Adventure", "WorksCollection"})
    mTemplatesStr.push_back(std::string(kEntryFolder) + name);

  if (ResourceLoader* loader = ResourceLoader::Singleton()) {
    BundleTypeSet types;
    // The start bundles are requested only while FirstEnterGame is zero or below; for higher
    // values the type set handed to the loader stays empty.
    if (DataManager::Singleton().gameSetting()->FirstEnterGame <= 0) types.Add(BundleType::start);
    loader->LoadDynamicBundlesBySection(types, -1, nullptr);
  }
  AdventureRequests::Current().ReqGetConf();
  AdventureRequests::Current().ReqRemind();
  DotDevice();
}

// Undoes Init before the base class tears the window down: the subscriptions and timers point at
// this object and must not fire after it is gone. An intro that still exists is destroyed here as
// well, since this window holds it.
void UIMainHudWindow::OnDestroyed() {
  for (const char* key : kCountKeys) Unsubscribe<int>(key);
  Unsubscribe<std::string>(kIconKey);
  CancelTimedCalls();
  if (mIntro) RBlueprint::Destroy(mIntro.get());
  WWindow::OnDestroyed();
}

void UIMainHudWindow::Show() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LOAD);
  if (UITitleBar) UITitleBar->Show(TitleBarParam(6, UIBACKTYPE::MAINHUD));
  // The tag search runs once per window, and the flag is set even if nothing is found, so later
  // shows do not repeat a failed search. Switching the child camera on, below, happens on every
  // show.
  if (!m_homeSearched) {
    m_homeSearched = true;
    m_home = engine::Ref<engine::SceneObject>(engine::SceneObject::FindWithTag("homeCamera"));
  }
  if (m_home) {
    if (engine::Transform* child = m_home->transform().Find("homeCamera")) {
      child->sceneObject().SetActive(true);
      m_homeCamera = engine::Ref<engine::SceneObject>(&child->sceneObject());
    }
  }
  WWindow::Show();
  PlayMusic(AUDIO_TYPE::GAME_START_MAIN_BG);
  // Fetched anew on each show, so a record replaced while the window was hidden is picked up.
  // Without a record the window is still visible with its music, but the bar, the guide download,
  // the carousel set-up and the log entry are skipped.
  m_playerData = DataManager::Singleton().playerData();
  if (!m_playerData) return;
  InitPlayerUI();
  if (!Global::IsDeliverIOS()) {
    if (DownloadManager* downloads = DownloadManager::Singleton()) downloads->DownloadGuide();
  }
  ListViewInit();
  SendDotLog(DotDataConfig::ActionCodeType::qrvt001, "");
}

// Cancels the timers before the base class hides the window, so neither a poll nor a pop-up starts
// from a hidden hub.
void UIMainHudWindow::Hide() {
  CancelTimedCalls();
  WWindow::Hide();
}

void UIMainHudWindow::OnEnabled() {
  WWindow::OnEnabled();
  StartTimedCalls();
}

void UIMainHudWindow::OnDisabled() {
  CancelTimedCalls();
  WWindow::OnDisabled();
}

// Cancels first, so enabling the window twice in a row does not leave two polls running. The poll
// has no initial delay: requests go out at 0 s, 60 s, 120 s and so on, while the pop-up call runs
// once after 1 s.
void UIMainHudWindow::StartTimedCalls() {
  CancelTimedCalls();
  InvokeRepeating(0, kMessagePollSeconds, [this] { REQGetNewMsgNum(); }, kPollInvoke);
  Invoke(kPromptDelaySeconds, [this] { ShowPrompt(); }, kPromptInvoke);
}

// Timers are found by name, so these must be the same constants that StartTimedCalls passes when
// it creates them.
void UIMainHudWindow::CancelTimedCalls() {
  CancelInvoke(kPollInvoke);
  CancelInvoke(kPromptInvoke);
}

void UIMainHudWindow::ShowPrompt() { PromptManager::Singleton().DoNext(); }

void UIMainHudWindow::REQGetNewMsgNum() {
  // The answer comes through a callback, possibly after the window or its badge has gone, so the
  // callback checks the reference before it touches either.
  engine::Ref<UIMainHudWindow> self(this);
  AdventureRequests::Current().GetNewMsgNum([self](int comments, int praises) {
    if (!self || !self->mNumImageGo) return;
    // Added as 64-bit so that two large int counts cannot overflow. For example, 3 comments and 4
    // praises show "7", while a sum of zero or less hides the badge.
    const long long n = static_cast<long long>(comments) + praises;
    if (n <= 0) {
      self->mNumImageGo->SetActive(false);
      return;
    }
    self->mNumImageGo->SetActive(true);
    if (self->mNumImageText) self->mNumImageText->set_text(std::to_string(n));
  });
}

// ---- the player bar ----

void UIMainHudWindow::SetName(bool withSpaces) {
  if (!nameText) return;
  nameText->set_text(TextConfig::GetString(TEXT_TYPE::TAVREL_CODE) + kNameSpaces);
  if (m_playerData && !m_playerData->UserName.empty())
    ToolsFunctions::SetUserName(m_playerData->UserName, nameText.get(), 6);
  if (withSpaces) nameText->set_text(nameText->text() + kNameSpaces);
}

void UIMainHudWindow::SetHeadPicture() {
  if (!m_playerData) return;
  UITools::SetHeadImgByURL(m_playerData->HeadPhoto, rawImage.get(), this, nullptr, "ui_head_icon");
}

// Draws the name, picture, cards, lives and coins from data already in memory, so the bar is
// filled without waiting for the network. The ability label and medal are not set here; they
// follow by message through OnCountMessage.
void UIMainHudWindow::InitPlayerUI() {
  SetName(false);
  SetHeadPicture();
  const GameGrowthNumData& numbers = GameData::growthNumData();
  if (cardCountText) cardCountText->set_text(std::to_string(numbers.LearningCard()));
  if (lifeCountText) lifeCountText->set_text(std::to_string(numbers.LifeCount()));
  if (goldCoinText) goldCoinText->set_text(std::to_string(numbers.GoldCoins()));
  AdventureRequests::Current().REQMyAlibityRank(false);
}

// Shows both stored numbers in one label: 120 and 200 give "120/200". A change of either one
// therefore rebuilds the whole text.
void UIMainHudWindow::UpdateAbilityText() {
  const GameGrowthNumData& numbers = GameData::growthNumData();
  if (abilityText) abilityText->set_text(std::to_string(numbers.Ability()) + "/" + std::to_string(numbers.AbilityNext()));
}

void UIMainHudWindow::UpdateAbilityIcon(int abilityLevel) {
  if (!abilityImages) return;
  abilityImages->set_sprite(UITools::GetAbilityIconSpriteByLevel(abilityLevel));
  // Comes after the sprite change because the size is taken from the sprite in place; the other
  // order would keep the previous medal's size.
  abilityImages->SetNativeSize();
}

void UIMainHudWindow::UpdateCountDown() {
  if (!lifeCountDown) return;
  const auto life = GameData::lifeData().MylifeResData();
  // -1 stands for no life record and hides the box, whereas 0 is a real countdown value and still
  // counts as shown. The box also stays hidden while the life panel is open.
  const int seconds = life ? life->lifeCountDown : -1;
  if (engine::Transform* box = lifeCountDown->transform().parent())
    box->sceneObject().SetActive(seconds >= 0 && !UIManager::Singleton().GetWindowActive(kLifeInfoPanel));
  lifeCountDown->set_text(ToolsFunctions::SecondToHour(static_cast<float>(seconds), true));
}

// For lives, coins, cards and the medal the message value is used directly. For the name, the
// ability and the countdown the message is only a signal, and the current data is read from its
// store.
void UIMainHudWindow::OnCountMessage(const std::string& key, const int& value) {
  if (key == "update_userName") {
    m_playerData = DataManager::Singleton().playerData();
    SetName(true);
  } else if (key == "update_Ability" || key == "update_AbilityNext") {
    UpdateAbilityText();
  } else if (key == "update_lifeCount") {
    if (lifeCountText) lifeCountText->set_text(std::to_string(value));
  } else if (key == "update_lifeCountDown") {
    UpdateCountDown();
  } else if (key == "update_goldCoin") {
    if (goldCoinText) goldCoinText->set_text(std::to_string(value));
  } else if (key == "update_learningCard") {
    if (cardCountText) cardCountText->set_text(std::to_string(value));
  } else if (key == "update_abilityIcon") {
    UpdateAbilityIcon(value);
  }
}

void UIMainHudWindow::OnIconMessage(const std::string&, const std::string&) {
  engine::Ref<UIMainHudWindow> self(this);
  StartRoutine([self]() -> engine::Routine {
    co_await engine::NextFrame();
    if (self) {
      self->m_playerData = DataManager::Singleton().playerData();
      self->SetHeadPicture();
    }
  }());
}

void UIMainHudWindow::DotDevice() { SendDotLog(DotDataConfig::ActionCodeType::qrvt013, "0"); }

// ---- buttons ----

void UIMainHudWindow::OnMessageClick() {
  // The badge goes at once, without waiting for the server; the next poll brings it back if the
  // count is still positive.
  if (mNumImageGo) mNumImageGo->SetActive(false);
  UIManager::ShowWindow(kMessagePanel);
}

void UIMainHudWindow::OnActivityClick() {
  auto param = std::make_shared<WebUrlParam>();
  const std::string page = GameData::ConfigData().BianChengApiH5CodeMatchUrl();
  // The address has to be the first entry; the token's name and value follow it as a pair when
  // they are added.
  param->m_params.push_back(page);
  // The page reads the login token from its query: it goes only over https.
  if (TrustedPages::IsHttps(page)) {
    param->m_params.push_back("token");
    param->m_params.push_back(LoginSession::Current().Token());
  } else {
    LogManager::LogWarning("activity page: not an https address, opened without the login token");
  }
  param->isProtrait = false;
  param->isCombinParams = true;
  OpenH5Page(param);
}

void UIMainHudWindow::OnInvitationClick() {
  UIManager::ShowWindow(kInvitePanel);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_INVITATION_CLICK);
}

void UIMainHudWindow::OnSettingClick() {
  // A settings panel that is already open is not shown again, but the click is recorded either
  // way.
  if (!UIManager::Singleton().GetWindowActive(kSettingPanel)) UIManager::ShowWindow(kSettingPanel);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_SETTING_CLICK);
}

void UIMainHudWindow::OnRankClick() {
  UIManager::ShowWindow(kRankPanel);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_RANKING_CLICK);
}

void UIMainHudWindow::OnPlayerInfoClick() {
  PlayerInfoParam info;
  info.IsSelf = true;
  info.UserId = "0";
  // Name and picture come from the cached record; without one they keep the defaults of
  // PlayerInfoParam and the panel opens all the same.
  if (m_playerData) {
    info.UserName = m_playerData->UserName;
    info.HeadPhoto = m_playerData->HeadPhoto;
  }
  info.AbilityValue = 1001;
  UIManager::ShowWindow(kPlayerInfoPanel, info);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_INFO_CLICK);
}

void UIMainHudWindow::OnAbilityClick() {
  AdventureRequests::Current().REQMyAlibityRank(true);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_ABILITY_CLICK);
}

void UIMainHudWindow::OnAddLifeClick() {
  AdventureRequests::Current().REQLifeTaskInfo(false);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_CLICK);
}

// Records the click and opens nothing, like OnBuyCardClick below.
void UIMainHudWindow::OnGoldCoinClick() { DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_GOLD_CLICK); }

void UIMainHudWindow::OnBuyCardClick() { DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_RECHARGE_CLICK); }

bool UIMainHudWindow::OnEscPress() {
  // While the quit dialog is open, further presses are swallowed, so dialogs do not stack. Both
  // paths return false.
  if (m_PressedEsc) return false;
  m_PressedEsc = true;
  engine::Ref<UIMainHudWindow> self(this);
  DialogBoxNew::ShowWith(DIALOG_TYPE::QUIT_GAME, [self](DIALOG_BOTTON_TYPE button, const ToastData::Values&) {
    // Cleared for any answer, so after a cancel the back key can ask again. Only this step needs
    // the window; a confirmed quit goes ahead even if the window has gone.
    if (self) self->m_PressedEsc = false;
    if (button == DIALOG_BOTTON_TYPE::CONFIRM) engine::Application::Quit();
  });
  return false;
}

}  // namespace Client
