// The catalogue's works community, works management, courses and daily prompts.

#include "base/LogManager.h"
#include "config/Global.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "config/data/PrefsSystem.h"
#include "core/session/LoginSession.h"
#include "core/utils/LocalDateTime.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/CommonNetRequest.h"
#include "net/messages/CourseMessages.h"
#include "net/messages/WorksMessages.h"

namespace Client {

using namespace catalogue;

namespace {

// Stores a list answer through the holder's setter, then runs the callback.
template <class Rsp, class Store>
auto StoreList(Store store, CommonNetRequest::Action callBack) {
  // Rsp cannot be deduced from the arguments, so each caller names it, and it must be the answer
  // type of the request it is sent with. The store step comes first so that callBack can read the
  // new list from the works holder.
  return [store, callBack = std::move(callBack)](Rsp& rsp) {
    store(GameData::DIYClassData(), rsp.data);
    if (callBack) callBack();
  };
}

// Runs the action once the server accepted the request.
template <class Rsp>
auto Then(CommonNetRequest::Action action) {
  // For requests whose answer body is of no interest: nothing is stored, and a null action is
  // allowed.
  return [action = std::move(action)](Rsp&) {
    if (action) action();
  };
}

std::string PlayerUserId() { return LoginSession::Current().UserId(); }

// Today's date on the UTC calendar (the device's zone plays no part).
std::string TodayUtc() { return LocalTime::Format(LocalDateTime{LocalTime::NowUtcMillis()}, "yyyyMMdd"); }

// A key never written reads as -1, so it counts as not marked; only the value 1 does.
bool MarkedToday(const std::string& key) { return PrefsSystem::Singleton().GetInt(key, -1) == 1; }

}  // namespace

// ---- works community ----

void CommonNetRequest::ReqWCBannerListData(Action callBack) {
  // The pattern of the four list calls: the small lambda picks the holder's setter, StoreList
  // wraps it with the callback, and values after the handler, where there are any, become the
  // request's own fields.
  Send<GetRecommendListReq>(StoreList<GetRecommendListGGRsp>(
      [](GameDIYClassData& works, const auto& list) { works.set_BannerData(list); }, std::move(callBack)));
}

void CommonNetRequest::ReqPopularListData(int32_t num, int32_t isRandom, Action callBack) {
  Send<GetPopularReq>(StoreList<GetPopularRsp>(
                          [](GameDIYClassData& works, const auto& list) { works.set_PopularListData(list); },
                          std::move(callBack)),
                      num, isRandom);
}

void CommonNetRequest::ReqTopNewListData(int32_t num, int32_t lastRow, Action callBack) {
  Send<GetTopNewReq>(StoreList<GetTopNewRsp>(
                         [](GameDIYClassData& works, const auto& list) { works.set_TopNewListData(list); },
                         std::move(callBack)),
                     num, lastRow);
}

void CommonNetRequest::ReqTopPraiseRankListData(int32_t number, int32_t lastRow, Action callBack) {
  Send<GetTopPraiseRankReq>(
      StoreList<GetTopPraiseRankRsp>(
          [](GameDIYClassData& works, const auto& list) { works.set_TopPraiseRankListData(list); }, std::move(callBack)),
      number, lastRow);
}

void CommonNetRequest::ReqMoreWorksDataByType(WorkType workType, std::function<void(const WorkList&)> callBack) {
  LogManager::Log(std::string("workType = ") + WorkTypeName(workType) + "   " +
                  std::to_string(static_cast<int32_t>(workType)));
  Send<GetWorksMoreReq>(
      [callBack = std::move(callBack)](GetWorksMoreRsp& rsp) {
        // The list is passed on as it came, so a callback must test it for null before reading it.
        if (callBack) callBack(rsp.data);
      },
      workType);
}

void CommonNetRequest::ReqWorkPraise(int32_t id, std::function<void(int32_t)> callBack) {
  Send<WorkPraiseReq>(
      [id, callBack = std::move(callBack)](WorkPraiseRsp& rsp) {
        // Without a praise state there is nothing to report, so callBack does not run and the
        // caller's display keeps what it showed.
        if (!rsp.data) {
          LogManager::LogWarning("praise of work " + std::to_string(id) + ": the answer holds no praise state");
          return;
        }
        if (callBack) callBack(rsp.data->isPraised);
      },
      id);
}

void CommonNetRequest::ReqFreeStyleWorkID() {
  Send<GetPreHomeWorkReq>(
      [](GetPreHomeWorkRsp& rsp) {
        // Another code that gets this far leaves the draft id untouched without a log line; the
        // code with no draft attached also keeps it, but logs a warning.
        if (rsp.code != 99999) return;
        if (!rsp.data) {
          LogManager::LogWarning("free-creation draft: the answer holds no draft; the old id is kept");
          return;
        }
        Global::FreeStyleWorkID = rsp.data->workId;
      },
      2);
}

// ---- works management ----

void CommonNetRequest::ReqCreationList(Action action) {
  Send<CreationListReq>([action = std::move(action)](CreationListRsp& rsp) {
    // The holder gets the whole answer here, not just its data list as in the community calls
    // above.
    GameData::DIYClassData().set_CreationListData(Keep(rsp));
    if (action) action();
  });
}

void CommonNetRequest::ReqMyWorks(Action action, int32_t minWorkId) {
  Send<MyWorksReq>(
      [action = std::move(action)](MyWorksRsp& rsp) {
        // Stored before action, so a list redrawn by action shows the new works.
        GameData::DIYClassData().set_MyWorksData(Keep(rsp));
        if (action) action();
      },
      minWorkId);
}

void CommonNetRequest::ReqWorksStatus(Action action, int32_t workId, int32_t status) {
  // No held work list is changed by this call or by ReqWorksModify, so a caller that shows one has
  // to refresh it in action.
  Send<WorksStatusReq>(Then<WorksStatusRsp>(std::move(action)), workId, status);
}

void CommonNetRequest::ReqWorksModify(Action action, int32_t worksId, const std::string& name, const std::string& des) {
  Send<WorksModifyReq>(Then<WorksModifyRsp>(std::move(action)), worksId, name, des);
}

void CommonNetRequest::GoH5Client(const std::string&) {}

// ---- courses and prompts ----

std::string CommonNetRequest::RemindMarkKey(int32_t remindId) {
  // The date inside the key is what ends a mark: after midnight UTC the key differs and the old
  // mark is no longer found. For user "42" and reminder 7 the key is "42Remind", the eight date
  // digits, then "7". The writing window must build its key here too, or the mark is missed.
  return PlayerUserId() + "Remind" + TodayUtc() + std::to_string(remindId);
}

std::string CommonNetRequest::HolidayMarkKey(int32_t lessonId) {
  // Without the word "Remind", so a lesson and a reminder with the same id keep separate marks.
  return PlayerUserId() + TodayUtc() + std::to_string(lessonId);
}

void CommonNetRequest::ReqRemind() {
  if (IsInitRemind) return;
  // Set before sending, so a second call while the answer is pending sends nothing. A failed
  // request does not reset it, so reminders are not asked for again until the flag is cleared.
  IsInitRemind = true;
  Send<GetRemindListReq>([this](GetRemindListRsp& rsp) {
    for (const std::shared_ptr<RemindListData>& remind : Items(rsp.data)) {
      // The mark is looked up when the answer arrives, under the user and UTC day of that moment.
      // Null entries and marked reminders are skipped without ending the loop.
      if (!remind || MarkedToday(RemindMarkKey(remind->id))) continue;
      if (CourseRoad* road = Course("a reminder")) road->ReminderWaiting(remind);
    }
  });
}

void CommonNetRequest::ReqGetConf() {
  if (IsInitConfShow) return;
  IsInitConfShow = true;
  Send<GetConfReq>([this](GetConfRsp& rsp) {
    // Stored even when null, which removes an earlier lesson, and before the road hears of it,
    // since HolidayLessonWaiting carries no data of its own.
    GameData::set_GetConfData(rsp.data);
    // The null test must stay on the left: the key needs the lesson id from the data.
    if (!rsp.data || MarkedToday(HolidayMarkKey(rsp.data->lessonId))) return;
    if (CourseRoad* road = Course("the holiday lesson")) road->HolidayLessonWaiting();
  });
}

void CommonNetRequest::ReqGetSectionList(int32_t lessonId,
                                         std::function<void(const std::shared_ptr<GetSectionListData>&)> action) {
  Send<GetSectionListReq>(
      [action = std::move(action)](GetSectionListRsp& rsp) {
        // An answer without data still overwrites the held sections, but action is then skipped,
        // so action may rely on a non-null argument.
        GameData::set_GetSectionListData(rsp.data);
        if (rsp.data && action) action(rsp.data);
      },
      lessonId);
}

void CommonNetRequest::REQCourseInfoForZero() {
  Send<GetUserInfoReq>([this](GetUserInfoRsp& rsp) {
    // Any isPurchase other than 0 counts as having bought; missing data also means no prompt.
    if (!rsp.data || rsp.data->isPurchase != 0) return;
    if (CourseRoad* road = Course("the zero-basis course")) road->ZeroCourseWaiting();
  });
}

void CommonNetRequest::REQCourseInfo(bool isShowUI, Action action) {
  // Each call overwrites the pair kept by the one before; the two accessors in the class read it
  // back.
  m_courseInfoShowUI = isShowUI;
  m_courseInfoAction = std::move(action);
}

}  // namespace Client
