/*
 * Answers account events with windows, toasts or queued prompts, and keeps no state of its own.
 * Immediate results go straight to UIManager or Toast, while the prize, sign-in and bind windows
 * are wrapped in lambdas and handed to PromptManager, which decides when they open. A WeChat login
 * is started through WeiXinUtl, and its authorization is read back from that same singleton.
 */
#include "account/AccountWindowsRoad.h"

#include "account/WeiXinUtl.h"
#include "config/Global.h"
#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "core/Scene.h"
#include "net/messages/CommonNetRequest.h"
#include "net/messages/RewardMessages.h"
#include "ui/PromptManager.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"

namespace Client {

namespace {

// Given to EnterScene as its callback, so the home hub is opened from there and not by LoginOpened
// itself.
void OnBeginSceneLoaded() {
  CommonNetRequest& catalogue = CommonNetRequest::Singleton();
  catalogue.REQLifeTaskInfo(true);
  catalogue.ReqConfigData(nullptr);
  UIManager::ShowWindow(AccountWindowsRoad::kMainHudWindow);
}

}  // namespace

void AccountWindowsRoad::AccountRecordMissing() { Toast::Show(kAccountRecordMissingToast); }

void AccountWindowsRoad::LoginOpened(bool success) {
  if (success) {
    Scene::Singleton().EnterScene(SceneType::Begin, [] { OnBeginSceneLoaded(); }, {});
    CommonNetRequest::Singleton().REQPushClientId(Global::PushClientId);
    DataRecord::ProfileSignIn();
    return;
  }
  // Any failure (a refusal, no network, a transport failure, an unreadable
  // answer) drops the login from memory; the stored record stays as it is
  // until the next login writes it (a save the login queued is dropped too).
  if (auto player = DataManager::Singleton().playerData()) player->Clear();
  DataManager::Singleton().DropQueuedSave<PlayerSetting>();
  UIManager::ShowWindow(kBeginGameWindow);
}

void AccountWindowsRoad::UserPrizesWaiting(const std::shared_ptr<UserPrizeRsp>& answer) {
  // The lambda holds its own shared pointer, so the answer stays alive however long the prompt
  // waits.
  PromptManager::Singleton().AddGameAction([answer] { UIManager::ShowWindow(kUserPrizePanel, answer); });
}

void AccountWindowsRoad::WeekSignInWaiting() {
  PromptManager::Singleton().AddGameAction([] { UIManager::ShowWindow(kWeekSignInPanel); });
}

void AccountWindowsRoad::WeChatLogin(Action authorized) {
  WeiXinUtl& wx = WeiXinUtl::Singleton();
  wx.Init();
  wx.WeiXinLogin(std::move(authorized));
}

AccountRoad::WeChatAuthorization AccountWindowsRoad::LastWeChatAuthorization() {
  const WXAuthorizeData& auth = WeiXinUtl::Singleton().wxAuthorizeData;
  // The values are matched by position, so their order must follow that of WeChatAuthorization.
  return {auth.token, auth.unionID, auth.openID};
}

void AccountWindowsRoad::WeChatBound() { Toast::Show(kBoundToast); }

void AccountWindowsRoad::WeChatBindRefused() { UIManager::ShowWindow(kPayIntroPanel, true); }

void AccountWindowsRoad::WeChatNotBound(Action action) {
  PromptManager::Singleton().AddGameAction([action] { UIManager::ShowWindow(kWXBindPanel, action); });
  PromptManager::Singleton().DoNext();
}

}  // namespace Client
