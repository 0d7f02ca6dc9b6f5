#pragma once
// Where the catalogue's answers lead beyond the stored data and the bus
// messages: the scenes, windows, prompts and toasts. The catalogue reports
// each such outcome to the road of the code that decides about it; the
// account, adventure and course libraries install theirs when their types are
// registered (the client does so at start). An outcome with no road installed
// is logged and goes no further. Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/messages/ContractMessage.h"

namespace Client {

class UserPrizeRsp;
struct MapListData;
struct PrizedetailData;
struct RemindListData;
struct UserPrizeData;
enum class PRIZETYPE : int;

// The login and the account's binding: the account code.
class AccountRoad {
 public:
  using Action = std::function<void()>;

  // What a WeChat login handed back for a binding.
  struct WeChatAuthorization {
    std::string token;
    std::string unionId;
    std::string openId;
  };

  virtual ~AccountRoad() = default;
  // A login token's answer held no account record.
  virtual void AccountRecordMissing() = 0;
  // The login continuation: the open-app answer of a login chain, a success
  // or any failure.
  virtual void LoginOpened(bool success) = 0;
  // After a login: system prizes wait (the answer lists at least one), the
  // week sign-in waits (its week is stored).
  virtual void UserPrizesWaiting(const std::shared_ptr<UserPrizeRsp>& answer) = 0;
  virtual void WeekSignInWaiting() = 0;
  // A binding needs a WeChat login first: authorized runs once it is done.
  virtual void WeChatLogin(Action authorized) = 0;
  // The authorization of the last WeChat login.
  virtual WeChatAuthorization LastWeChatAuthorization() = 0;
  // The binding's answer: bound, or anything else.
  virtual void WeChatBound() = 0;
  virtual void WeChatBindRefused() = 0;
  // A mobile-number login whose account has no WeChat bound; action is the
  // caller's, for the bind window.
  virtual void WeChatNotBound(Action action) = 0;
};

// The adventure's lives, prizes, map, levels, tutorials and ability rank.
class AdventureRoad {
 public:
  using Action = std::function<void()>;

  virtual ~AdventureRoad() = default;
  // The guide progress of an open-app answer (a decimal text read as 0 when
  // it is none).
  virtual void GuideProgress(int32_t progress) = 0;
  // A life answer asked for with the life panel: its prize block (null when
  // the answer has none) before the countdown starts, then the panel.
  virtual void LifeTaskPrizes(const std::shared_ptr<UserPrizeData>& prize) = 0;
  virtual void LifePanel() = 0;
  // A collected prize of a life task (INVITE, BIND, SHARE, IOSEVAL), its
  // numbers applied.
  virtual void LifeTaskPrizeCollected(PRIZETYPE type) = 0;
  // A collected week sign-in prize: the prizes of the current day.
  virtual void WeekSignPrizesCollected(const std::shared_ptr<RecordList<PrizedetailData>>& prizes) = 0;
  // The section list's answer, any answer (a failure too), for a caller
  // that wants the chapter map.
  virtual void MainMap() = 0;
  // A section's level list stored, for a caller that wants it shown; action
  // is the caller's, to run once it shows.
  virtual void LevelList(int32_t section, Action action) = 0;
  // A level unlocked: first as the answer comes, then its entry once the
  // numbers are updated.
  virtual void LevelUnlocked() = 0;
  virtual void UnlockedLevelStart(const std::shared_ptr<MapListData>& level) = 0;
  // A level's tutorial: none, to be bought first (from: the caller's window),
  // or free or bought (onHidden runs when its window goes).
  virtual void NoTutorial() = 0;
  virtual void TutorialToBuy(const std::shared_ptr<MapListData>& level, const std::string& from) = 0;
  virtual void OpenTutorial(const std::shared_ptr<MapListData>& level, Action onHidden) = 0;
  // The ability rank stored, for a caller that wants its panel.
  virtual void AbilityPanel() = 0;
};

// The course's prompts of a login.
class CourseRoad {
 public:
  virtual ~CourseRoad() = default;
  // A reminder not dealt with today; the holiday lesson (stored) not dealt
  // with today; a player who has bought no course.
  virtual void ReminderWaiting(const std::shared_ptr<RemindListData>& remind) = 0;
  virtual void HolidayLessonWaiting() = 0;
  virtual void ZeroCourseWaiting() = 0;
};

}  // namespace Client
