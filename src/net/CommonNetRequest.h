#pragma once
// The catalogue of server calls that more than one window needs. Each
// operation builds one request, attaches its answer handler and hands it to
// the loader; it returns at once and nothing is retried. The handler runs on
// the main thread at most once per send (none for an empty or non-JSON
// answer body) and, unless an operation says otherwise, does nothing more
// when the answer is not a success. It then moves the answer into the game
// data holders, posts bus messages, queues prompts or opens windows.
//
// The login chain (REQLoginGame) sends the user prizes, the week sign-in, the
// course token (unless iOS delivery) and the open-app numbers together; the
// open-app answer decides the road: the Begin scene with the home hub, or
// the begin window.
//
// The operations of the works community, the courses and the daily prompts
// are the second half of this class (CommonNetRequestWorks.cpp).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/TSingleton.h"

namespace Client {

class WWindow;
class UnLockMapRsp;

enum class PRIZETYPE : int { SYSTEM = 1, INVITE = 2, BIND = 3, SHARE = 4, IOSEVAL = 5, WEEKSIGN = 6 };
enum class UNLOCKMAPTYPE : int { LEARNINGCARD = 1, FRIENDHELP = 2, COIN = 3 };

class CommonNetRequest : public TSingleton<CommonNetRequest> {
 public:
  using Action = std::function<void()>;

  // The windows the catalogue opens.
  static constexpr const char* kMainHudWindow = "Kelmarks/UI/Main/UIMainHudWindow";
  static constexpr const char* kBeginGameWindow = "Kelmarks/UI/Login/UIBeginGameWindow";
  static constexpr const char* kUserPrizePanel = "Kelmarks/UI/Main/UIUserPrizePanel";
  static constexpr const char* kWeekSignInPanel = "Kelmarks/UI/Main/SignIn/UIWeekSignInPanel";
  static constexpr const char* kLifeInfoPanel = "Kelmarks/UI/Main/LifeInfoPanel";
  static constexpr const char* kRewardPanel = "Kelmarks/UI/Main/RewardPanel";
  static constexpr const char* kMainMapWindow = "Kelmarks/UI/Main/UIMainMapWindow";
  static constexpr const char* kLevelListWindow = "Kelmarks/UI/Main/UILevelListWindow";
  static constexpr const char* kLevelsStartPanel = "Kelmarks/UI/Main/UILevelsStartPanel";
  static constexpr const char* kTutorialExchangePanel = "Kelmarks/UI/Main/UITutorialExchangePanel";
  static constexpr const char* kLoadingWindow = "Kelmarks/UI/Common/UILoadingWindow";
  static constexpr const char* kWebTutorialPanel = "Kelmarks/UI/Main/WebTutorialPanel";
  static constexpr const char* kAbilityPanel = "Kelmarks/UI/Main/PlayerInfo/UIAbilityPanel";
  static constexpr const char* kPayIntroPanel = "Kelmarks/UI/Main/DIYClass/DIYPayIntroPanel";
  static constexpr const char* kWXBindPanel = "Kelmarks/UI/Main/UIWXBindPanel";

  // ---- start-up and login ----

  // The account and game record of a login token; with one, runs action,
  // stores it as the player record (login type WX_LOGIN) and runs the login chain.
  void REQStudentAndGameInfo(const std::string& token, Action action);
  void REQLoginGame();
  void RequestUserPrize();
  void REQWeekSgin();
  void REQGenerateToken();
  // The player's numbers; callback (when given) with the success flag, on failure too.
  void REQOpenApp(std::function<void(bool)> callback);
  // Nothing for an empty id.
  void REQPushClientId(const std::string& clientId);
  void ReqConfigData(Action callBack);

  // ---- lives and rewards ----

  // isInitData true: store the life record and restart the countdown; false:
  // also the task rewards and the life panel.
  void REQLifeTaskInfo(bool isInitData);
  void REQShare();
  void REQGetPrizeByType(PRIZETYPE pRIZETYPE, int32_t itemId, int32_t inviteId, Action completeEvent);

  // ---- adventure map and levels ----

  void RequestToMainMap(Action action, bool showUI);
  void RequestToLevel(int32_t section, Action action, bool showUI);
  void REQUnLockMap(UNLOCKMAPTYPE type, int32_t mapId, std::function<void(UnLockMapRsp&)> CallBack,
                    const std::string& inviteId);
  // Sends nothing: true when the tutorial opens (free or bought), false when
  // the level has none or must be bought first.
  bool REQWebTutorial(int32_t section, int32_t level, const std::string& from, std::function<void(WWindow*)> onHideAction);
  void REQMyAlibityRank(bool IsShowPanel);
  void REQGuideProgress(const std::string& guideProgress);

  // ---- account binding ----

  void REQUserProfile(const std::string& stduID, Action callBack);
  void REQBindCourse(Action callBack);
  void OnBindCallBack();
  void REQWXBING(Action action);

  // The reminder list and the holiday configuration were asked for in this
  // login; logout clears both.
  bool IsInitRemind = false;
  bool IsInitConfShow = false;

 private:
  friend class TSingleton<CommonNetRequest>;
  CommonNetRequest() = default;

  // refused: the server answered with a refusal (not a transport failure).
  void SendOpenApp(std::function<void(bool success, bool refused)> done);
  void OnLoginOpenApp(bool success, bool refused);
  void OnBeginSceneLoaded();

  Action m_callBack;
};

}  // namespace Client
