// The catalogue's adventure map, levels, tutorials, ability rank and account binding.

#include "base/LogManager.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "core/session/LoginSession.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/CommonNetRequest.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/AdventureMessages.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/CommonNetRequest.h"

namespace Client {

using namespace catalogue;

// ---- adventure map and levels ----

void CommonNetRequest::RequestToMainMap(Action action, bool showUI) {
  auto request = std::make_shared<MyScenesReq>();
  // The handler is attached by hand because its last part must also run when the answer is not
  // usable, which the handlers given to Send do not do.
  request->SetCallBack([this, action = std::move(action), showUI](NHSender& sent) {
    if (Usable(sent)) {
      if (auto* rsp = sent.GetReceiver<MyScenesRsp>()) {
        // Stored before action and before the road opens the map, so both find the new chapter
        // record.
        GameData::mapData().set_myScenesRspData(Keep(*rsp));
        if (action) action();
      }
    }
    // The map opens after a failure too.
    if (!showUI) return;
    if (AdventureRoad* road = Adventure("the chapter map")) road->MainMap();
  });
  Framework::NLoader::Send(request);
}

void CommonNetRequest::RequestToLevel(int32_t section, Action action, bool showUI) {
  // The section travels as decimal text: section 3 is sent as "3".
  Send<MyMapListReq>(
      [this, section, action = std::move(action), showUI](MyMapListRsp& rsp) {
        GameMapData& map = GameData::mapData();
        map.AddMapLevel(section, rsp.data);
        map.AddCacheMapLevel(section, rsp.data);
        // action runs here only when no window is wanted; otherwise it is handed to the road with
        // the section, and without an installed road it does not run.
        if (!showUI) {
          if (action) action();
          return;
        }
        // Set before the road opens the list. REQUnLockMap later reads this field to know which
        // section an unlocked level belongs to.
        if (auto player = DataManager::Singleton().playerData()) player->selectedSection = section;
        if (AdventureRoad* road = Adventure("the level list")) road->LevelList(section, action);
      },
      std::to_string(section));
}

void CommonNetRequest::REQUnLockMap(UNLOCKMAPTYPE type, int32_t mapId, std::function<void(UnLockMapRsp&)> CallBack,
                                    const std::string& inviteId) {
  Send<UnLockMapReq>(
      [this, type, CallBack = std::move(CallBack)](UnLockMapRsp& rsp) {
        // The caller's callback comes first, while the map, the card count and the coins still
        // hold their old values. It gets the answer by reference, so a change it makes to mapId or
        // coinCount carries into the steps below.
        if (CallBack) CallBack(rsp);
        GameMapData& map = GameData::mapData();
        auto player = DataManager::Singleton().playerData();
        // Read when the answer arrives, not when the request was sent, so it follows a section
        // chosen in between; -1 stands for no player record.
        const int32_t section = player ? player->selectedSection : -1;
        map.UpdateLevelUnLock(section, rsp.mapId, 0);
        AdventureRoad* road = Adventure("the unlocked level");
        if (road) road->LevelUnlocked();
        GameGrowthNumData& numbers = GameData::growthNumData();
        // The answer's card count is not used here, so the price is taken off the held number: 5
        // cards and a price of 2 leave 3. Coins work differently: a positive coinCount replaces
        // the held number as the new total, and zero or less leaves it alone.
        if (type == UNLOCKMAPTYPE::LEARNINGCARD)
          numbers.set_LearningCard(numbers.LearningCard() - map.openMapLearningCardNum());
        if (rsp.coinCount > 0) numbers.set_GoldCoins(rsp.coinCount);
        std::shared_ptr<MapListData> level = map.GetLevelDataByID(section, rsp.mapId);
        // By now the unlock has been applied and reported; a level missing from the section's list
        // loses only its start panel.
        if (!level) {
          LogManager::LogWarning("unlocked level " + std::to_string(rsp.mapId) + " is not in the list of section " +
                                 std::to_string(section) + ": no start panel");
          return;
        }
        if (road) road->UnlockedLevelStart(level);
      },
      std::to_string(static_cast<int>(type)), std::to_string(mapId), inviteId);
}

bool CommonNetRequest::REQWebTutorial(int32_t section, int32_t level, const std::string& from,
                                      Action onHideAction) {
  GameMapData& map = GameData::mapData();
  std::shared_ptr<MapListData> record = map.GetLevelData(section, level);
  AdventureRoad* road = Adventure("the tutorial");
  // A missing record and an empty video address count alike as no tutorial. This test precedes the
  // purchase test so that a level without a video is never offered for sale, and it guards the
  // later uses of record.
  if (!record || record->Videourl.empty()) {
    if (road) road->NoTutorial();
    return false;
  }
  if (map.ISNeedBuy(section, level)) {
    if (road) road->TutorialToBuy(record, from);
    return false;
  }
  // Only this path passes onHideAction on; after either false result it is dropped without
  // running.
  if (road) road->OpenTutorial(record, std::move(onHideAction));
  return true;
}

void CommonNetRequest::REQMyAlibityRank(bool IsShowPanel) {
  Send<MyAlibityRankReq>([this, IsShowPanel](MyAlibityRankRsp& rsp) {
    GameData::playerInfoData().set_myAlibityRankRsp(Keep(rsp));
    // Posted whether or not the panel is wanted, so listeners learn the new level from a silent
    // refresh too.
    AddMessage<int>("update_abilityIcon", rsp.abilityLevel);
    if (!IsShowPanel) return;
    if (AdventureRoad* road = Adventure("the ability panel")) road->AbilityPanel();
  });
}

void CommonNetRequest::REQGuideProgress(const std::string& guideProgress) {
  // The progress is the fourth of five text values, so the order matters; success needs no
  // follow-up, hence the empty handler.
  Send<ModifyInfoReq>([](ModifyInfoRsp&) {}, "", "", "", guideProgress, "");
}

// ---- account binding ----

void CommonNetRequest::REQUserProfile(const std::string& stduID, Action callBack) {
  // The id arrives as text but the request takes an integer. Text that does not convert ends the
  // call here, and callBack does not run.
  std::optional<int32_t> studentId = Decimal(stduID);
  if (!studentId) {
    LogManager::LogWarning("profile: the student id is not a whole number: " + stduID + "; nothing sent");
    return;
  }
  Send<UserProfile2Req>(
      [callBack = std::move(callBack)](UserProfile2Rsp& rsp) {
        GameData::playerInfoData().set_userProfileRsp(Keep(rsp));
        const std::shared_ptr<UserInfoData>& user = GameData::UserInfoData();
        // Both flags are copied into the user record before callBack, so a callback that redraws
        // from that record sees the new state.
        user->isBindWeChat = rsp.isBuyBind;
        user->isPurchase = rsp.isPurchase;
        if (callBack) callBack();
      },
      *studentId);
}

namespace {
bool IsWeChatPlayer() {
  const LoginSession& session = LoginSession::Current();
  return session.HasToken() && session.Kind() == PLAYERLOGINTYPE::WX_LOGIN;
}
}  // namespace

void CommonNetRequest::REQBindCourse(Action callBack) {
  // There is one slot for the whole catalogue: a second call before the first binding is answered
  // replaces the first callback. It is filled before either path below, since OnBindCallBack takes
  // no argument and finds the callback here.
  m_callBack = std::move(callBack);
  if (IsWeChatPlayer()) {
    OnBindCallBack();
    return;
  }
  if (AccountRoad* road = Account("the binding's WeChat login")) road->WeChatLogin([this] { OnBindCallBack(); });
}

void CommonNetRequest::OnBindCallBack() {
  std::string token, unionid, openid;
  // For a player already logged in through WeChat the three texts stay empty; for others they come
  // from the road's last authorization, which is why the WeChat login has to come first.
  if (!IsWeChatPlayer()) {
    if (AccountRoad* road = Account("the binding's WeChat authorization")) {
      AccountRoad::WeChatAuthorization auth = road->LastWeChatAuthorization();
      token = std::move(auth.token);
      unionid = std::move(auth.unionId);
      openid = std::move(auth.openId);
    }
  }
  auto request = std::make_shared<BindWechatReq>(token, unionid, openid);
  request->SetCallBack([this](NHSender& sent) {
    AccountRoad* road = Account("the binding's answer");
    // A refusal is reported to the road and leaves m_callBack in its slot, not run.
    if (!Usable(sent)) {
      if (road) road->WeChatBindRefused();
      return;
    }
    if (road) road->WeChatBound();
    // This only sends the profile request. The course message waits for that second answer, so
    // done below does not wait for the refreshed purchase and binding flags.
    REQUserProfile("0", [] { AddMessage<int>("course_update_ui", 1); });
    // The callback leaves the slot before it runs, so it may itself call REQBindCourse without its
    // new callback being wiped afterwards. The explicit null is needed because a moved-from
    // std::function has no specified content.
    Action done = std::move(m_callBack);
    m_callBack = nullptr;
    if (done) done();
  });
  Framework::NLoader::Send(request);
}

void CommonNetRequest::REQWXBING(Action action) {
  // For any other login kind nothing is sent and action is dropped.
  if (LoginSession::Current().Kind() != PLAYERLOGINTYPE::MP_LOGIN) return;
  Send<IsBindWxReq>([this, action = std::move(action)](IsBindWxRsp& rsp) {
    // Only an answer that clearly says "not bound" goes on; missing data is treated like a bound
    // account. action is passed to the road and not run here.
    if (!rsp.data || rsp.data->isBind) return;
    if (AccountRoad* road = Account("an account without WeChat")) road->WeChatNotBound(action);
  });
}

}  // namespace Client
