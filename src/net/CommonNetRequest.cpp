// The catalogue's start-up, login, lives and rewards.

#include "net/CommonNetRequest.h"

#include "adventure/guide/GuideConfig.h"
#include "adventure/LifeConfigData.h"
#include "config/Global.h"
#include "base/LogManager.h"
#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "core/Scene.h"
#include "net/NLoader.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/AdventureMessages.h"
#include "net/messages/RewardMessages.h"
#include "net/messages/VersionMessages.h"
#include "net/CatalogueSupport.h"
#include "ui/PromptManager.h"
#include "ui/RewardItemParam.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"

namespace Client {

using namespace catalogue;

// ---- start-up and login ----

void CommonNetRequest::REQStudentAndGameInfo(const std::string& token, Action action) {
  // A successful answer may still lack the record; the player then sees a message and the login
  // goes no further.
  Send<GetStudentAndGameInfoReq>(
      [this, action = std::move(action)](GetStudentAndGameInfoRsp& rsp) {
        if (!rsp.data) {
          Toast::Show("账号数据有误，请联系客服人员");
          return;
        }
        // Runs before the new record is stored, so a callback that asks the data manager still
        // finds the earlier player data.
        if (action) action();
        DataManager::Singleton().SetPlayerData(*rsp.data, PLAYERLOGINTYPE::WX_LOGIN);
        REQLoginGame();
      },
      token);
}

// The requests do not wait for one another. A failed prize, sign-in or token request does not hold
// up the login, because OnLoginOpenApp hangs on the open-app request alone.
void CommonNetRequest::REQLoginGame() {
  RequestUserPrize();
  REQWeekSgin();
  if (!Global::IsDeliverIOS()) REQGenerateToken();
  SendOpenApp([this](bool success) { OnLoginOpenApp(success); });
}

void CommonNetRequest::OnLoginOpenApp(bool success) {
  if (success) {
    // The hub opens from the scene's callback, once the scene is loaded; the push id and the
    // sign-in record below do not wait for that.
    Scene::Singleton().EnterScene(SceneType::Begin, [this] { OnBeginSceneLoaded(); }, {});
    REQPushClientId(Global::PushClientId);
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

void CommonNetRequest::OnBeginSceneLoaded() {
  // Asked for with true, so the life countdown starts without the life panel opening over the hub.
  REQLifeTaskInfo(true);
  ReqConfigData(nullptr);
  UIManager::ShowWindow(kMainHudWindow);
}

void CommonNetRequest::RequestUserPrize() {
  Send<UserPrizeReq>([](UserPrizeRsp& rsp) {
    // An answer without prizes queues no prompt, so no empty panel appears.
    if (Items(rsp.data).empty()) return;
    // The prompt may run long after this handler has returned, so the answer is kept and captured
    // by value; a captured reference to rsp would dangle.
    auto answer = Keep(rsp);
    PromptManager::Singleton().AddGameAction([answer] { UIManager::ShowWindow(kUserPrizePanel, answer); });
  });
}

void CommonNetRequest::REQWeekSgin() {
  // Built by hand instead of through Send, because a field of the request has to be set before it
  // goes out.
  auto request = std::make_shared<UserSignReq>();
  request->dealRecevieCode = false;
  SendRequest<UserSignReq>(request, [](UserSignRsp& rsp) {
    if (!rsp.weekSign) return;
    // The panel is opened without an argument, so the answer goes into the holder before the
    // prompt is queued. The WEEKSIGN branch of REQGetPrizeByType needs it there too.
    GameData::WeekSign().set_UserSign(Keep(rsp));
    PromptManager::Singleton().AddGameAction([] { UIManager::ShowWindow(kWeekSignInPanel); });
  });
}

void CommonNetRequest::REQGenerateToken() {
  Send<GenerateTokenReq>(
      [](GenerateTokenRsp& rsp) { GameData::playerInfoData().set_BuyCourseTokenRsp(Keep(rsp)); });
}

void CommonNetRequest::REQOpenApp(std::function<void(bool)> callback) {
  // The wrapper is needed because an empty callback is allowed here; SendOpenApp receives a
  // callable in either case.
  SendOpenApp([callback = std::move(callback)](bool success) {
    if (callback) callback(success);
  });
}

void CommonNetRequest::SendOpenApp(std::function<void(bool success)> done) {
  auto request = std::make_shared<OpenAppReq>();
  // Attached to the request directly, not through Send, whose handler is skipped on failure: the
  // login has to learn of a failure in order to fall back to the begin window.
  request->SetCallBack([done = std::move(done)](NHSender& sent) {
    const bool success = Usable(sent);
    if (success) {
      // The receiver is dereferenced only after Usable has accepted the answer; on failure the
      // holders keep their old numbers.
      const OpenAppRsp& rsp = *sent.GetReceiver<OpenAppRsp>();
      GameGrowthNumData& numbers = GameData::growthNumData();
      numbers.set_LifeCount(rsp.lifeCount);
      numbers.set_LearningCard(rsp.learningCard);
      numbers.set_GoldCoins(rsp.coin);
      numbers.set_Ability(rsp.abilityValue);
      numbers.set_AbilityNext(rsp.nextAbilityValue);
      GameData::mapData().set_openMapLearningCardNum(rsp.openMapLearningCardNum);
      GamePlayerInfoData& info = GameData::playerInfoData();
      info.set_applePayType(rsp.applePayType);
      info.PauseJsonShareImageDataList(rsp.shareImageList);
      info.PauseJsonUpdateFileDataList(rsp.updateFileList);
      // The progress arrives as text; 0 is the fallback.
      GuideConfig::Progress = DecimalOr(rsp.guideProgress, 0);
    }
    // Comes after the numbers are stored, so the scene entered from OnLoginOpenApp starts with the
    // new ones.
    if (done) done(success);
  });
  Framework::NLoader::Send(request);
}

void CommonNetRequest::REQPushClientId(const std::string& clientId) {
  if (clientId.empty()) return;
  Send<AddDeviceReq>([](AddDeviceRsp&) {}, clientId);
}

// callBack runs after the configuration is stored, and not at all when the request fails, so a
// caller must not depend on it to finish its own work.
void CommonNetRequest::ReqConfigData(Action callBack) {
  Send<GetConfigReq>([callBack = std::move(callBack)](GetConfigRsp& rsp) {
    GameData::DIYClassData().set_configData(rsp.data);
    if (callBack) callBack();
  });
}

// ---- lives and rewards ----

namespace {

// A life-task prize text read as the task's hearts; a text that is no
// decimal integer leaves the hearts as they were.
void SetRewardHeart(TASKTYPE type, const std::optional<std::string>& text, const char* key) {
  auto task = LifeConfigData::Instance().GetTaskDateByType(type);
  // An unknown task or an absent text also leaves the hearts alone, without a warning: a text "5"
  // sets 5, while "abc" is logged and skipped.
  if (!task || !text) return;
  std::optional<int32_t> hearts = Decimal(*text);
  if (!hearts) {
    LogManager::LogWarning(std::string("life task prize \"") + key + "\" is not a whole number: " + *text);
    return;
  }
  task->rewardHeart = *hearts;
}

int RewardHeart(TASKTYPE type) {
  // A task that is not configured counts as 0 hearts.
  auto task = LifeConfigData::Instance().GetTaskDateByType(type);
  return task ? task->rewardHeart : 0;
}

void ShowLifeReward(TASKTYPE type) {
  // Shows the hearts held in the task configuration, not the gain from the prize answer. They are
  // those last set by REQLifeTaskInfo(false), or the configured ones before that.
  RewardItemParam param(REWARDITEMTYPE::LIFE, RewardHeart(type), nullptr, REWARDTYPE::GETREWARD);
  UIManager::ShowWindow(CommonNetRequest::kRewardPanel, param);
}

}  // namespace

void CommonNetRequest::REQLifeTaskInfo(bool isInitData) {
  Send<LifeReq>([isInitData](LifeRsp& rsp) {
    LogManager::Log(rsp.msg);
    auto life = Keep(rsp);
    GameLifeData& lifeData = GameData::lifeData();
    // Stored before the countdown starts and before any window or message, so whoever reads the
    // holder in response finds the new record.
    lifeData.set_MylifeResData(life);
    if (isInitData) {
      lifeData.StartLifeCountDown();
    } else {
      // The prize block may be missing; each task then gets the empty text and keeps its hearts.
      const std::shared_ptr<UserPrizeData>& prize = life->prize;
      const std::optional<std::string> none;
      SetRewardHeart(TASKTYPE::EVALUATE, prize ? prize->appReviewPrizeLife : none, "appReviewPrizeLife");
      SetRewardHeart(TASKTYPE::SHARE, prize ? prize->sharePrizeLife : none, "sharePrizeLife");
      SetRewardHeart(TASKTYPE::BINDING, prize ? prize->bindPrizeLife : none, "bindPrizeLife");
      SetRewardHeart(TASKTYPE::INVITE, prize ? prize->invitePrizeLife : none, "invitePrizeLife");
      lifeData.StartLifeCountDown();
      // Opened after the task hearts have been updated, so the panel can read the new rewards.
      UIManager::ShowWindow(kLifeInfoPanel);
      AddMessage<int>("update_lifeCount", GameData::growthNumData().LifeCount());
    }
    // Sent in both modes, and last, when the holder is already up to date.
    AddMessage<std::shared_ptr<LifeRsp>>("update_life_ui", life);
  });
}

void CommonNetRequest::REQShare() {
  // Sharing changes the life record on the server side of this exchange, so it is fetched again
  // after a success; true keeps the life panel closed.
  Send<ShareReq>([this](NHReceiver&) { REQLifeTaskInfo(true); });
}

// First applies the totals, then does what the prize type asks for, then runs completeEvent. The
// totals come first because the messages below carry the new life count.
void CommonNetRequest::REQGetPrizeByType(PRIZETYPE pRIZETYPE, int32_t itemId, int32_t inviteId, Action completeEvent,
                                         Action failed) {
  SendRequest(
      std::make_shared<GetPrizeReq>(static_cast<int32_t>(pRIZETYPE), itemId, inviteId),
      [this, pRIZETYPE, completeEvent = std::move(completeEvent)](GetPrizeRsp& rsp) {
        // New totals, not increments: a total above 0 replaces the old one;
        // 0 (or a key the answer lacks) changes nothing. Only a gain is
        // recorded as a gift.
        GameGrowthNumData& numbers = GameData::growthNumData();
        // With 10 coins held, an answer of 15 records a gift of 5 and stores 15; an answer of 8
        // records nothing and stores 8. The gain has to be worked out before the setter overwrites
        // the old total.
        if (rsp.heldCoin && rsp.coin > 0) {
          const int32_t gain = rsp.coin - numbers.GoldCoins();
          if (gain > 0) DataRecord::Bonus(REWARDITEMTYPE::COIN, gain, 0, 1);
          numbers.set_GoldCoins(rsp.coin);
        }
        if (rsp.heldLifeCount && rsp.lifeCount > 0) {
          const int32_t gain = rsp.lifeCount - numbers.LifeCount();
          if (gain > 0) DataRecord::Bonus(REWARDITEMTYPE::LIFE, gain, 0, 1);
          numbers.set_LifeCount(rsp.lifeCount);
        }
        if (rsp.heldLearningCard && rsp.learningCard > 0) {
          const int32_t gain = rsp.learningCard - numbers.LearningCard();
          if (gain > 0) DataRecord::Bonus(REWARDITEMTYPE::LEARNCARD, gain, 1, 1);
          numbers.set_LearningCard(rsp.learningCard);
        }
        // This is the shared record itself, so the changes made below are seen by everyone holding
        // it.
        std::shared_ptr<LifeRsp> life = GameData::lifeData().MylifeResData();
        switch (pRIZETYPE) {
          case PRIZETYPE::SYSTEM:
            // Needs no window or message of its own; the totals above are the entire effect.
            break;
          case PRIZETYPE::INVITE:
            // Counted locally instead of fetching the record again; the message below hands the
            // changed record to the listeners.
            life->useCount += 1;
            ShowLifeReward(TASKTYPE::INVITE);
            AddMessage<int>("update_lifeCount", numbers.LifeCount());
            AddMessage<std::shared_ptr<LifeRsp>>("update_life_ui", life);
            break;
          case PRIZETYPE::BIND:
            life->inviteState = 2;
            ShowLifeReward(TASKTYPE::BINDING);
            AddMessage<int>("update_lifeCount", numbers.LifeCount());
            // Carries the same 2 as the inviteState just stored; change both together so that
            // holder and listeners agree.
            AddMessage<int>("update_inviteFriend", 2);
            break;
          case PRIZETYPE::SHARE:
            // Without a configured share task no reward window opens, where ShowLifeReward alone
            // would show 0 hearts; the message and the reload follow regardless.
            if (LifeConfigData::Instance().GetTaskDateByType(TASKTYPE::SHARE)) ShowLifeReward(TASKTYPE::SHARE);
            AddMessage<int>("update_lifeCount", numbers.LifeCount());
            REQLifeTaskInfo(true);
            break;
          case PRIZETYPE::IOSEVAL:
            ShowLifeReward(TASKTYPE::EVALUATE);
            REQLifeTaskInfo(true);
            break;
          case PRIZETYPE::WEEKSIGN: {
            GameWeekSignData& week = GameData::WeekSign();
            // The prizes come from the sign-in answer stored by REQWeekSgin, looked up by the
            // current day.
            auto prizes = week.UserSign() ? week.GetWeekSignPrizeDataByDay(week.CurrenDay) : nullptr;
            if (!prizes) {
              LogManager::LogWarning("week sign-in prize: no prizes held for day " + std::to_string(week.CurrenDay));
              // Leaves just the switch: completeEvent still runs, as the prize itself was granted.
              break;
            }
            UIManager::ShowWindow(kRewardPanel, RewardItemParam(prizes, nullptr));
            break;
          }
        }
        // For SHARE and IOSEVAL the reload of the life record has merely been sent by now, so
        // completeEvent must not count on the reloaded record.
        if (completeEvent) completeEvent();
      },
      [failed = std::move(failed)] {
        if (failed) failed();
      });
}

}  // namespace Client
