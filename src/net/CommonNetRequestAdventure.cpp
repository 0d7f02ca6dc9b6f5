// The catalogue's adventure map, levels, tutorials, ability rank and account binding.

#include "account/TutorialExchangeParam.h"
#include "account/WeiXinUtl.h"
#include "base/LogManager.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "core/session/LoginSession.h"
#include "net/CatalogueSupport.h"
#include "net/CommonNetRequest.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/AdventureMessages.h"
#include "resource/ResourceLoader.h"
#include "ui/PromptManager.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"
#include "ui/WWindow.h"

namespace Client {

using namespace catalogue;

// ---- adventure map and levels ----

void CommonNetRequest::RequestToMainMap(Action action, bool showUI) {
  auto request = std::make_shared<MyScenesReq>();
  request->SetCallBack([action = std::move(action), showUI](NHSender& sent) {
    if (Usable(sent)) {
      if (auto* rsp = sent.GetReceiver<MyScenesRsp>()) {
        // Stored before action and the map window, so both can read the new scenes. After a
        // failure action is skipped and the window opens on whatever the holder has.
        GameData::mapData().set_myScenesRspData(Keep(*rsp));
        if (action) action();
      }
    }
    // The map opens after a failure too.
    if (showUI) UIManager::ShowWindow(kMainMapWindow);
  });
  Framework::NLoader::Send(request);
}

void CommonNetRequest::RequestToLevel(int32_t section, Action action, bool showUI) {
  Send<MyMapListReq>(
      [section, action = std::move(action), showUI](MyMapListRsp& rsp) {
        GameMapData& map = GameData::mapData();
        map.AddMapLevel(section, rsp.data);
        map.AddCacheMapLevel(section, rsp.data);
        // A silent refresh ends here: the level lists are stored, but selectedSection stays as it
        // is and no bundles are loaded.
        if (!showUI) {
          if (action) action();
          return;
        }
        // REQUnLockMap later reads this to know which section's list holds the unlocked level.
        if (auto player = DataManager::Singleton().playerData()) player->selectedSection = section;
        BundleTypeSet levelScene;
        // The bundle type is found by offset, so section 3 loads the type numbered levelscene + 3.
        // The section types must therefore follow levelscene in section order.
        levelScene.Add(BundleTypeOf(static_cast<int32_t>(BundleType::levelscene) + section));
        // Captures by value, because loading may finish after this handler has returned. The
        // window opens before action runs.
        auto openList = [section, action] {
          UIManager::ShowWindow(kLevelListWindow, section);
          if (action) action();
        };
        if (ResourceLoader* loader = ResourceLoader::Singleton()) {
          loader->LoadStaticLevelBundles(levelScene, openList);
        } else {
          LogManager::LogError("level list: no resource loader; the list opens without its level resources");
          openList();
        }
      },
      std::to_string(section));
}

void CommonNetRequest::REQUnLockMap(UNLOCKMAPTYPE type, int32_t mapId, std::function<void(UnLockMapRsp&)> CallBack,
                                    const std::string& inviteId) {
  // The type and the map id travel as decimal texts: COIN with map 12 is sent as "3" and "12".
  Send<UnLockMapReq>(
      [type, CallBack = std::move(CallBack)](UnLockMapRsp& rsp) {
        // Runs before the holders change, so CallBack still sees the level's old lock state and
        // the old card and coin numbers.
        if (CallBack) CallBack(rsp);
        GameMapData& map = GameData::mapData();
        auto player = DataManager::Singleton().playerData();
        const int32_t section = player ? player->selectedSection : -1;
        // From here on the level id is the one in the answer, not the mapId argument.
        map.UpdateLevelUnLock(section, rsp.mapId, 0);
        Toast::Show("解锁关卡成功!");
        GameGrowthNumData& numbers = GameData::growthNumData();
        // The card total is worked out here: 5 cards at a price of 2 leave 3. The price is the one
        // stored by the last successful open-app answer. Coins differ: the answer carries the new
        // total, and 0 leaves the old one.
        if (type == UNLOCKMAPTYPE::LEARNINGCARD)
          numbers.set_LearningCard(numbers.LearningCard() - map.openMapLearningCardNum());
        if (rsp.coinCount > 0) numbers.set_GoldCoins(rsp.coinCount);
        std::shared_ptr<MapListData> level = map.GetLevelDataByID(section, rsp.mapId);
        if (!level) {
          LogManager::LogWarning("unlocked level " + std::to_string(rsp.mapId) + " is not in the list of section " +
                                 std::to_string(section) + ": no start panel");
          return;
        }
        UIManager::ShowWindow(kLevelsStartPanel, level);
      },
      std::to_string(static_cast<int>(type)), std::to_string(mapId), inviteId);
}

bool CommonNetRequest::REQWebTutorial(int32_t section, int32_t level, const std::string& from,
                                      std::function<void(WWindow*)> onHideAction) {
  GameMapData& map = GameData::mapData();
  std::shared_ptr<MapListData> record = map.GetLevelData(section, level);
  // Checked before the purchase test, so the user is not offered an exchange for a level that has
  // no tutorial.
  if (!record || record->Videourl.empty()) {
    Toast::Show("此关卡暂时没有教程");
    return false;
  }
  if (map.ISNeedBuy(section, level)) {
    TutorialExchangeParam param;
    param.mapListData = record;
    param.From = from;
    UIManager::ShowWindow(kTutorialExchangePanel, param);
    return false;
  }
  // Handed to the loading window as its argument instead of being called here. The hide handler
  // can only be attached inside, once the tutorial window exists.
  std::function<void()> openTutorial = [record, onHideAction = std::move(onHideAction)] {
    WWindow* window = UIManager::ShowWindow(kWebTutorialPanel, record);
    if (window && onHideAction) window->onHideAction().Add(onHideAction);
  };
  UIManager::ShowWindow(kLoadingWindow, openTutorial);
  return true;
}

void CommonNetRequest::REQMyAlibityRank(bool IsShowPanel) {
  Send<MyAlibityRankReq>([IsShowPanel](MyAlibityRankRsp& rsp) {
    // Stored before the message and the panel, so both can find the new rank in the holder.
    GameData::playerInfoData().set_myAlibityRankRsp(Keep(rsp));
    AddMessage<int>("update_abilityIcon", rsp.abilityLevel);
    if (IsShowPanel) UIManager::ShowWindow(kAbilityPanel);
  });
}

void CommonNetRequest::REQGuideProgress(const std::string& guideProgress) {
  // ModifyInfoReq takes its texts by position, and the progress must stay the fourth of the five.
  Send<ModifyInfoReq>([](ModifyInfoRsp&) {}, "", "", "", guideProgress, "");
}

// ---- account binding ----

void CommonNetRequest::REQUserProfile(const std::string& stduID, Action callBack) {
  // A text such as "12a" or an empty one sends nothing, and callBack does not run. "0", which
  // OnBindCallBack passes, is accepted.
  std::optional<int32_t> studentId = Decimal(stduID);
  if (!studentId) {
    LogManager::LogWarning("profile: the student id is not a whole number: " + stduID + "; nothing sent");
    return;
  }
  Send<UserProfile2Req>(
      [callBack = std::move(callBack)](UserProfile2Rsp& rsp) {
        // The holder and both user flags are updated before callBack, so it can read the new
        // state.
        GameData::playerInfoData().set_userProfileRsp(Keep(rsp));
        const std::shared_ptr<UserInfoData>& user = GameData::UserInfoData();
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
  // Kept in a member because OnBindCallBack takes no arguments and may run only after the WeChat
  // login returns. There is one slot, so a new call replaces the waiting action.
  m_callBack = std::move(callBack);
  if (IsWeChatPlayer()) {
    OnBindCallBack();
    return;
  }
  WeiXinUtl& wx = WeiXinUtl::Singleton();
  wx.Init();
  wx.WeiXinLogin([this] { OnBindCallBack(); });
}

void CommonNetRequest::OnBindCallBack() {
  // These stay empty for a player logged in through WeChat; otherwise they come from the
  // authorisation that WeiXinLogin obtained, so that must have finished first.
  std::string token, unionid, openid;
  if (!IsWeChatPlayer()) {
    const WXAuthorizeData& auth = WeiXinUtl::Singleton().wxAuthorizeData;
    token = auth.token;
    unionid = auth.unionID;
    openid = auth.openID;
  }
  auto request = std::make_shared<BindWechatReq>(token, unionid, openid);
  request->SetCallBack([this](NHSender& sent) {
    if (!Usable(sent)) {
      UIManager::ShowWindow(kPayIntroPanel, true);
      return;
    }
    Toast::Show("绑定微信成功");
    // The course message is posted only after the refreshed profile is stored. The bind action
    // below does not wait for that answer.
    REQUserProfile("0", [] { AddMessage<int>("course_update_ui", 1); });
    // Moved out and cleared before it is called, so an action that starts another REQBindCourse
    // does not have its new callback wiped.
    Action done = std::move(m_callBack);
    m_callBack = nullptr;
    if (done) done();
  });
  Framework::NLoader::Send(request);
}

void CommonNetRequest::REQWXBING(Action action) {
  if (LoginSession::Current().Kind() != PLAYERLOGINTYPE::MP_LOGIN) return;
  Send<IsBindWxReq>([action = std::move(action)](IsBindWxRsp& rsp) {
    if (!rsp.data || rsp.data->isBind) return;
    PromptManager::Singleton().AddGameAction([action] { UIManager::ShowWindow(kWXBindPanel, action); });
    PromptManager::Singleton().DoNext();
  });
}

}  // namespace Client
