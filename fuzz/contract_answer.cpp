// fuzz-dictionary: json.dict
// fuzz-max-len: 262144
// Server answers of the account, adventure, reward, works and course
// messages: a body read by every answer class (twice, as a re-sent request's
// answer is), then the texts the holders read from it (share pictures, update
// files, week prizes) and the works holder's lookups.
// An answer reads, or its envelope throws the JsonError it promises; nothing
// else may leave.

#include "support/FuzzHost.h"
#include "config/data/GameDIYClassData.h"
#include "config/data/GamePlayerInfoData.h"
#include "config/data/GameWeekSignData.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/AdventureMessages.h"
#include "net/messages/CourseMessages.h"
#include "net/messages/RewardMessages.h"
#include "net/messages/WorksMessages.h"

using Client::Framework::JsonError;

namespace {

// Feeds one input first to the answer classes, grouped by message family, and then to the holders
// that work on parsed answers. In the first part each class gets a fresh object and its own
// handler, so a refusal by one does not keep the text from the next. The second part parses four
// answers again, because the first part's objects are gone, and passes them or their texts to the
// holders. Only JsonError is caught, so another exception leaves the entry point and ends the run
// as a finding.
template <class Answer>
void ReadOne(const std::string& text) {
  try {
    Answer answer;
    answer.Parse(text);
    // This parse meets an object already filled by the first one, which shows whether old contents
    // disturb a new read. It is skipped when the first parse throws.
    answer.Parse(text);
  } catch (const JsonError&) {
  }
}

// The fold over the comma operator calls ReadOne for the classes from left to right, in the order
// they are listed.
template <class... Answers>
void Read(const std::string& text) {
  (ReadOne<Answers>(text), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  const std::string text = fuzz::Text(data, size);
  using namespace Client;
  Read<PCTokenLoginRsp, StudentNoLoginRsp, WeixinLoginRsp, UnWeixinBindRsp, CheckBindCodeRsp, CheckLoginCodeRsp,
       GetStudentAndGameInfoRsp, GetStudentInfoRsp, LoginByMobileRsp, LoginRsp, RegisterCreateRsp,
       RegisterVerifyCodeRsp, SubscribeLoginRsp, GetLoginTicketRsp, LogoutRsp, AddDeviceRsp, ConfirmPrivacyRsp,
       GetVerificationCodeRsp, ModifyInfoRsp, OpenAppRsp, AddStudentRsp, BindMobileToWxRsp, BindWechatRsp,
       GenerateTokenRsp, GetPrivacyGRsp, GetReviewPrizeRsp, GetUserInfoRsp, IsBindWxRsp, UserProfileRsp,
       UserProfile2Rsp>(text);
  Read<MyScenesRsp, MyMapListRsp, MapBuyProductRsp, MyAlibityRankRsp, AddThroughRsp, AllRankRsp, WeekRankRsp,
       BeatAllRateRsp, BestThroughResultRsp, LifeRsp, LifeProductRsp, UnLockMapRsp>(text);
  Read<AddInviteRsp, AppleInnerPayLiveRsp, AppleInnerVerifyRsp, BuyCourseRsp, ExchangeProductRsp, GetCityInfoRsp,
       GetInviteRsp, GetPrizeRsp, GetShareRsp, InviteLogRsp, UserPrizeRsp, UserSignRsp>(text);
  Read<CreationListRsp, EditMyWorkRsp, GetCommentMsgListRsp, GetCreateWorkListRsp, GetFreeCreateUrlRsp,
       GetHomeworkListRsp, GetHomeworkRsp, GetMyWorkRsp, GetNewCommentMsgListRsp, GetNewMsgNumRsp,
       GetNewPraiseListGRsp, GetPopularRsp, GetPraiseListGRsp, GetPreHomeWorkRsp, GetQiniuUpTokenRsp,
       GetRecommendListGGRsp, GetTopNewRsp, GetTopPraiseRankRsp, GetWorkFactoryRsp, GetWorkInfoRsp,
       GetWorkStateCountRsp, GetWorksMoreRsp, UpdateWorkRsp, WorkPraiseRsp, WorksModifyRsp, WorksStatusRsp,
       MyWorksRsp, NewWorksRsp, PopularRankRsp, PopularStarRsp, PraiseWorksRsp, OperateMyWorkRsp>(text);
  Read<GetCourseListRsp, GetLessonListRsp, GetLessonSectionRsp, AcceptCoursePrizeRsp, GetLastCoursePrizeRsp,
       GetConfRsp, GetSectionListRsp, GetRemindListRsp, CourseListRsp, SubmitAddressRsp,
       SubmitCoursePrizeAddressRsp>(text);
  // One handler covers this whole block: if the OpenAppRsp parse throws, the sign and works steps
  // below are skipped for this input.
  try {
    OpenAppRsp open;
    open.Parse(text);
    GamePlayerInfoData holder;
    // These two lists are parsed a second time, as texts of their own taken out of the answer, so
    // malformed text can pass the envelope and still reach the holder.
    holder.PauseJsonShareImageDataList(open.shareImageList);
    holder.PauseJsonUpdateFileDataList(open.updateFileList);
    auto sign = std::make_shared<UserSignRsp>();
    sign->Parse(text);
    GameWeekSignData week;
    week.set_UserSign(sign);
    // Days 0 and 8 lie one step outside 1 to 7, so the lookup is also asked for days just past
    // both ends.
    for (int32_t day = 0; day <= 8; ++day) week.GetWeekSignPrizeDataByDay(day);
    auto popular = std::make_shared<PopularRankRsp>();
    popular->Parse(text);
    auto mine = std::make_shared<MyWorksRsp>();
    mine->Parse(text);
    GameDIYClassData works;
    works.set_PopularRankData(popular);
    works.set_MyWorksData(mine);
    // The lookups come after both answers are set, and they also run when the text left those
    // answers empty.
    works.AddPraiseByPopular(1);
    works.GetMyWorksData(1);
    works.GetMyWorksMinWorkId();
  } catch (const JsonError&) {
  }
  return 0;
}
