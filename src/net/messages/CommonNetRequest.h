#pragma once
// The catalogue of server calls that more than one window needs. Each
// operation builds one request, attaches its answer handler and hands it to
// the loader; it returns at once and nothing is retried. The handler runs on
// the main thread at most once per send (none for an empty or non-JSON
// answer body) and, unless an operation says otherwise, does nothing more
// when the answer is not a success. It then moves the answer into the game
// data holders, posts bus messages and reports what the answer leads to
// (scenes, windows, prompts, toasts) to the road of the code that decides
// about it (net/messages/CatalogueRoads.h).
//
// The login chain (REQLoginGame) sends the user prizes, the week sign-in, the
// course token (unless iOS delivery) and the open-app numbers together; the
// open-app answer goes to the account's road, which decides where the login
// leads: the Begin scene with the home hub, or the begin window.
//
// The operations of the works community, the courses and the daily prompts
// are the second half of this class (CommonNetRequestWorks.cpp). The home
// hub asks for the reminders and the holiday lesson once a login; each one
// not yet dealt with today (its mark in the preference store, written by its
// window under RemindMarkKey / HolidayMarkKey) goes to the course's road.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/utils/TSingleton.h"
#include "net/messages/CatalogueRoads.h"

namespace Client {

class UnLockMapRsp;
struct WorkInfoData;
struct GetSectionListData;
enum class WorkType : int32_t;

enum class PRIZETYPE : int { SYSTEM = 1, INVITE = 2, BIND = 3, SHARE = 4, IOSEVAL = 5, WEEKSIGN = 6 };
enum class UNLOCKMAPTYPE : int { LEARNINGCARD = 1, FRIENDHELP = 2, COIN = 3 };

class CommonNetRequest : public TSingleton<CommonNetRequest> {
 public:
  using Action = std::function<void()>;

  // The roads the answers lead on (one of each kind; null takes it away).
  void Install(std::unique_ptr<AccountRoad> road) { m_accountRoad = std::move(road); }
  void Install(std::unique_ptr<AdventureRoad> road) { m_adventureRoad = std::move(road); }
  void Install(std::unique_ptr<CourseRoad> road) { m_courseRoad = std::move(road); }

  // ---- start-up and login ----

  // The account and game record of a login token; with one, runs action,
  // stores it as the player record (login type WX_LOGIN) and runs the login
  // chain; without one the account's road hears of it.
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
  // also the task rewards and the life panel (the adventure's road).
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
  // the level has none or must be bought first (the adventure's road shows
  // which); onHideAction runs when the tutorial's window goes.
  bool REQWebTutorial(int32_t section, int32_t level, const std::string& from, Action onHideAction);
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
  // The installed road, or null with a log line naming the outcome it missed.
  AccountRoad* Account(const char* outcome) const;
  AdventureRoad* Adventure(const char* outcome) const;
  CourseRoad* Course(const char* outcome) const;

  Action m_callBack;
  bool m_courseInfoShowUI = false;
  Action m_courseInfoAction;
  std::unique_ptr<AccountRoad> m_accountRoad;
  std::unique_ptr<AdventureRoad> m_adventureRoad;
  std::unique_ptr<CourseRoad> m_courseRoad;
};

}  // namespace Client
