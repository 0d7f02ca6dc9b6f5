// The catalogue's start-up, login, lives and rewards.

#include "net/messages/CommonNetRequest.h"

#include "base/LogManager.h"
#include "config/Global.h"
#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "net/NLoader.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/AdventureMessages.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/RewardMessages.h"
#include "net/messages/VersionMessages.h"

namespace Client {

using namespace catalogue;

// ---- the roads ----

AccountRoad* CommonNetRequest::Account(const char* outcome) const {
  // Callers test the result, so a missing road costs one warning and the surrounding work goes on.
  // The pointer is borrowed: the member keeps ownership, so don't delete it.
  if (!m_accountRoad) LogManager::LogWarning(std::string("no account road: ") + outcome + " goes no further");
  return m_accountRoad.get();
}

AdventureRoad* CommonNetRequest::Adventure(const char* outcome) const {
  if (!m_adventureRoad) LogManager::LogWarning(std::string("no adventure road: ") + outcome + " goes no further");
  return m_adventureRoad.get();
}

CourseRoad* CommonNetRequest::Course(const char* outcome) const {
  if (!m_courseRoad) LogManager::LogWarning(std::string("no course road: ") + outcome + " goes no further");
  return m_courseRoad.get();
}

// ---- start-up and login ----

void CommonNetRequest::REQStudentAndGameInfo(const std::string& token, Action action) {
  // The handler runs for a usable answer alone; after a failure neither action nor the road hears
  // of it. It captures this, so the catalogue object has to outlive the request.
  Send<GetStudentAndGameInfoReq>(
      [this, action = std::move(action)](GetStudentAndGameInfoRsp& rsp) {
        if (!rsp.data) {
          if (AccountRoad* road = Account("an answer without an account record")) road->AccountRecordMissing();
          return;
        }
        // Runs before the player data is replaced, so action can't yet read the new record from
        // the DataManager.
        if (action) action();
        // Stored before the follow-up requests go out, so their handlers find the new player in
        // place.
        DataManager::Singleton().SetPlayerData(*rsp.data, PLAYERLOGINTYPE::WX_LOGIN);
        REQLoginGame();
      },
      token);
}

void CommonNetRequest::REQLoginGame() {
  // These requests are independent: LoginOpened hangs on the open-app answer alone, so a failed
  // prize, sign-in or token request doesn't hold up the login.
  RequestUserPrize();
  REQWeekSgin();
  if (!Global::IsDeliverIOS()) REQGenerateToken();
  SendOpenApp([this](bool success) {
    if (AccountRoad* road = Account("the login's open-app answer")) road->LoginOpened(success);
  });
}

void CommonNetRequest::RequestUserPrize() {
  Send<UserPrizeReq>([this](UserPrizeRsp& rsp) {
    // An empty list stops here, which keeps the road's promise of at least one prize.
    if (Items(rsp.data).empty()) return;
    if (AccountRoad* road = Account("the user prizes")) road->UserPrizesWaiting(Keep(rsp));
  });
}

void CommonNetRequest::REQWeekSgin() {
  auto request = std::make_shared<UserSignReq>();
  // The flag has to be set on the request before it is sent, so the request is built here instead
  // of through Send, which gives no access to it.
  request->dealRecevieCode = false;
  SendRequest<UserSignReq>(request, [this](UserSignRsp& rsp) {
    if (!rsp.weekSign) return;
    // Stored first because WeekSignInWaiting passes no data: the road finds the week in the game
    // data.
    GameData::WeekSign().set_UserSign(Keep(rsp));
    if (AccountRoad* road = Account("the week sign-in")) road->WeekSignInWaiting();
  });
}

void CommonNetRequest::REQGenerateToken() {
  Send<GenerateTokenReq>(
      [](GenerateTokenRsp& rsp) { GameData::playerInfoData().set_BuyCourseTokenRsp(Keep(rsp)); });
}

void CommonNetRequest::REQOpenApp(std::function<void(bool)> callback) {
  SendOpenApp([callback = std::move(callback)](bool success) {
    if (callback) callback(success);
  });
}

void CommonNetRequest::SendOpenApp(std::function<void(bool success)> done) {
  auto request = std::make_shared<OpenAppReq>();
  // One callback serves both outcomes, since done must hear of a failure too.
  request->SetCallBack([this, done = std::move(done)](NHSender& sent) {
    const bool success = Usable(sent);
    if (success) {
      const OpenAppRsp& rsp = *sent.GetReceiver<OpenAppRsp>();
      GameGrowthNumData& numbers = GameData::growthNumData();
      // These values are stored as they come, 0 included: a lifeCount of 0 empties the lives,
      // whereas REQGetPrizeByType would ignore it.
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
      // DecimalOr reads "12" as 12 and "+7" as 7; an empty text, "3a" or a value beyond 32 bits
      // gives 0.
      if (AdventureRoad* road = Adventure("the guide progress")) road->GuideProgress(DecimalOr(rsp.guideProgress, 0));
    }
    // Comes last, so LoginOpened or the caller's callback sees the numbers already updated.
    if (done) done(success);
  });
  Framework::NLoader::Send(request);
}

void CommonNetRequest::REQPushClientId(const std::string& clientId) {
  // An empty id sends nothing; otherwise the answer is ignored and a failure isn't reported to the
  // caller.
  if (clientId.empty()) return;
  Send<AddDeviceReq>([](AddDeviceRsp&) {}, clientId);
}

void CommonNetRequest::ReqConfigData(Action callBack) {
  Send<GetConfigReq>([callBack = std::move(callBack)](GetConfigRsp& rsp) {
    GameData::DIYClassData().set_configData(rsp.data);
    // Runs after the data is stored, and not at all when the request fails, so a caller mustn't
    // wait on it alone.
    if (callBack) callBack();
  });
}

// ---- lives and rewards ----

void CommonNetRequest::REQLifeTaskInfo(bool isInitData) {
  Send<LifeReq>([this, isInitData](LifeRsp& rsp) {
    LogManager::Log(rsp.msg);
    auto life = Keep(rsp);
    GameLifeData& lifeData = GameData::lifeData();
    lifeData.set_MylifeResData(life);
    // True refreshes the record quietly; false also shows the prizes and the panel. Both start the
    // countdown and send update_life_ui.
    if (isInitData) {
      lifeData.StartLifeCountDown();
    } else {
      // Looked up once for both calls, so a missing road logs a single warning while the countdown
      // and the messages still run.
      AdventureRoad* road = Adventure("the life panel");
      if (road) road->LifeTaskPrizes(life->prize);
      lifeData.StartLifeCountDown();
      if (road) road->LifePanel();
      AddMessage<int>("update_lifeCount", GameData::growthNumData().LifeCount());
    }
    AddMessage<std::shared_ptr<LifeRsp>>("update_life_ui", life);
  });
}

void CommonNetRequest::REQShare() {
  // Passing true reloads the life record without opening the life panel.
  Send<ShareReq>([this](NHReceiver&) { REQLifeTaskInfo(true); });
}

void CommonNetRequest::REQGetPrizeByType(PRIZETYPE pRIZETYPE, int32_t itemId, int32_t inviteId, Action completeEvent,
                                         Action failed) {
  SendRequest(
      std::make_shared<GetPrizeReq>(static_cast<int32_t>(pRIZETYPE), itemId, inviteId),
      [this, pRIZETYPE, completeEvent = std::move(completeEvent)](GetPrizeRsp& rsp) {
        // New totals, not increments: a total above 0 replaces the old one;
        // 0 (or a key the answer lacks) changes nothing. Only a gain is
        // recorded as a gift.
        GameGrowthNumData& numbers = GameData::growthNumData();
        // The gain is taken before the total is replaced; afterwards it would be 0. With 100 coins
        // held, an answer of 130 records a gift of 30 and stores 130, while 90 records nothing and
        // stores 90.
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
        std::shared_ptr<LifeRsp> life = GameData::lifeData().MylifeResData();
        switch (pRIZETYPE) {
          case PRIZETYPE::SYSTEM:
            break;
          case PRIZETYPE::INVITE:
            // Adjusts the held record directly, so update_life_ui can show the new count without
            // another request; SHARE and IOSEVAL load the record again instead.
            life->useCount += 1;
            if (AdventureRoad* road = Adventure("a life task's prize")) road->LifeTaskPrizeCollected(pRIZETYPE);
            AddMessage<int>("update_lifeCount", numbers.LifeCount());
            AddMessage<std::shared_ptr<LifeRsp>>("update_life_ui", life);
            break;
          case PRIZETYPE::BIND:
            life->inviteState = 2;
            if (AdventureRoad* road = Adventure("a life task's prize")) road->LifeTaskPrizeCollected(pRIZETYPE);
            AddMessage<int>("update_lifeCount", numbers.LifeCount());
            // The 2 repeats the inviteState just set, so listeners and the record agree.
            AddMessage<int>("update_inviteFriend", 2);
            break;
          case PRIZETYPE::SHARE:
            if (AdventureRoad* road = Adventure("a life task's prize")) road->LifeTaskPrizeCollected(pRIZETYPE);
            AddMessage<int>("update_lifeCount", numbers.LifeCount());
            REQLifeTaskInfo(true);
            break;
          case PRIZETYPE::IOSEVAL:
            if (AdventureRoad* road = Adventure("a life task's prize")) road->LifeTaskPrizeCollected(pRIZETYPE);
            REQLifeTaskInfo(true);
            break;
          case PRIZETYPE::WEEKSIGN: {
            GameWeekSignData& week = GameData::WeekSign();
            // UserSign is tested first, so the day's prizes are looked up only when a week is
            // stored.
            auto prizes = week.UserSign() ? week.GetWeekSignPrizeDataByDay(week.CurrenDay) : nullptr;
            if (!prizes) {
              LogManager::LogWarning("week sign-in prize: no prizes held for day " + std::to_string(week.CurrenDay));
              // Leaves the switch, not the handler: completeEvent still runs although the road
              // gets no prizes.
              break;
            }
            if (AdventureRoad* road = Adventure("the week sign-in prize")) road->WeekSignPrizesCollected(prizes);
            break;
          }
        }
        if (completeEvent) completeEvent();
      },
      [failed = std::move(failed)] {
        // Reached for a refusal, a transport failure or an unreadable answer; the held numbers
        // stay untouched.
        if (failed) failed();
      });
}

}  // namespace Client
