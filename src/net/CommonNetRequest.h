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
// are the second half of this class (CommonNetRequestWorks.cpp). The home
// hub asks for the reminders and the holiday lesson once a login; each one
// not yet dealt with today (its mark in the preference store, written by its
// window under RemindMarkKey / HolidayMarkKey) waits in the prompt queue.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/utils/TSingleton.h"

namespace Client {

class WWindow;
class UnLockMapRsp;
struct WorkInfoData;
struct GetSectionListData;
enum class WorkType : int32_t;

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
  static constexpr const char* kCommonRemindPanel = "Kelmarks/UI/Main/UICommonRemindPanel";
  static constexpr const char* kCommonHolidayPanel = "Kelmarks/UI/Main/UICommonHolidayPanel";
  static constexpr const char* kZoreCoursePanel = "Kelmarks/UI/Main/Course/UIZoreCoursePanel";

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
  // completeEvent runs after a successful answer has been applied, failed after
  // any other end (a refusal, a transport failure, an unreadable answer).
  void REQGetPrizeByType(PRIZETYPE pRIZETYPE, int32_t itemId, int32_t inviteId, Action completeEvent,
                         Action failed = nullptr);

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

  // ---- works community ----

  using WorkList = std::shared_ptr<std::vector<std::shared_ptr<WorkInfoData>>>;

  // Each stores the answer's list in the works holder, then runs callBack.
  void ReqWCBannerListData(Action callBack);
  void ReqPopularListData(int32_t num, int32_t isRandom, Action callBack);
  void ReqTopNewListData(int32_t num, int32_t lastRow, Action callBack);
  void ReqTopPraiseRankListData(int32_t number, int32_t lastRow, Action callBack);
  // The longer list of one kind, handed to callBack (null when the answer has none); nothing stored.
  void ReqMoreWorksDataByType(WorkType workType, std::function<void(const WorkList&)> callBack);
  // callBack with the work's new praise state.
  void ReqWorkPraise(int32_t id, std::function<void(int32_t)> callBack);
  // Global::FreeStyleWorkID becomes the draft's id when the answer's code is 99999.
  void ReqFreeStyleWorkID();

  // ---- works management (for the script package) ----

  void ReqCreationList(Action action);
  void ReqMyWorks(Action action, int32_t minWorkId);
  void ReqWorksStatus(Action action, int32_t workId, int32_t status);
  void ReqWorksModify(Action action, int32_t worksId, const std::string& name, const std::string& des);
  // Does nothing.
  void GoH5Client(const std::string& uri);

  // ---- courses and prompts ----

  // Once a login (the flag is set before the answer): a reminder prompt for
  // each reminder not marked today, in list order.
  void ReqRemind();
  // Once a login: stores the holiday lesson (none without data) and queues
  // its prompt unless marked today.
  void ReqGetConf();
  // Stores the holiday lesson's sections (none without data); action with them when there are.
  void ReqGetSectionList(int32_t lessonId, std::function<void(const std::shared_ptr<GetSectionListData>&)> action);
  // The zero-basis course prompt for a player who has bought no course.
  void REQCourseInfoForZero();
  // Keeps its arguments; sends nothing and never runs action.
  void REQCourseInfo(bool isShowUI, Action action);
  bool courseInfoShowUI() const { return m_courseInfoShowUI; }
  const Action& courseInfoAction() const { return m_courseInfoAction; }

  // The preference keys of the marks the prompt windows write (value 1: dealt
  // with today): the player's UserId, "Remind", today's UTC date "yyyyMMdd"
  // and the reminder id; the UserId, the date and the holiday lesson id.
  static std::string RemindMarkKey(int32_t remindId);
  static std::string HolidayMarkKey(int32_t lessonId);

  // The reminder list and the holiday configuration were asked for in this
  // login; logout clears both.
  bool IsInitRemind = false;
  bool IsInitConfShow = false;

 private:
  friend class TSingleton<CommonNetRequest>;
  CommonNetRequest() = default;

  void SendOpenApp(std::function<void(bool success)> done);
  void OnLoginOpenApp(bool success);
  void OnBeginSceneLoaded();

  Action m_callBack;
  bool m_courseInfoShowUI = false;
  Action m_courseInfoAction;
};

}  // namespace Client
