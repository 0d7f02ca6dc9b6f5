// Every request class of the account, adventure, reward, works and course
// messages: its path, base-URL kind, body kind, own form fields in order
// (then the default fields) and JSON text.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/data/DataManager.h"
#include "core/session/LoginSession.h"
#include "engine/testing/TestHost.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/AdventureMessages.h"
#include "net/messages/CourseMessages.h"
#include "net/messages/RewardMessages.h"
#include "net/messages/WorksMessages.h"

namespace Client {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Drives request classes through one table: a Row pairs a way to build a request with everything
// that request must report and send. Make() wraps a constructor call, Check() runs it, compares
// the path and kinds, then compares the JSON text and the form fields. The two table tests need an
// empty stored token, because Check() counts exactly five default fields; the fixture clears the
// token after each test to keep that true. Requests that send a token of their own while one is
// stored, or that send JSON as their body, have separate tests below.
struct Row {
  // A function instead of a finished object, so the request is built inside Check(), after the
  // fixture and its host exist.
  std::function<std::shared_ptr<NHSender>()> make;
  std::string api;
  // The kind cannot be worked out from the path: /user/openApp has 0, /user/tokenLogin has 1 and
  // /user/logout has 2. Each row therefore states it.
  int urlType;
  // Holds only the fields the request adds itself, in sending order. The default fields are
  // checked from kDefaults and must not be listed here.
  Fields own;
  // Compared as an exact text, so key order, quotes and the lack of spaces all count. The default
  // fields do not appear in it.
  std::string json;
};

// T is named by the caller and the argument types are deduced. They are taken by value, so a
// string literal arrives as a pointer to its characters, which live as long as the program and can
// wait in the row.
template <class T, class... A>
std::function<std::shared_ptr<NHSender>()> Make(A... args) {
  // The arguments are copied into the lambda, because it runs long after Make() has returned;
  // capturing by reference would leave them dangling. Each call builds another request.
  return [=] { return std::make_shared<T>(args...); };
}

// The names in the order they must follow a request's own fields. Only names are compared, not
// values. Adding, removing or moving a default field means changing this list, which also sets the
// count Check() expects.
const std::vector<std::string> kDefaults = {"source", "version", "systemInfo", "platform", "channel"};

class RequestTableTest : public ::testing::Test {
 protected:
  engine::TestHost host_;
  void StoreToken(const std::string& token) {
    DataManager::Singleton().Init();
    LoginSession::Current().SetToken(token);
  }
  ~RequestTableTest() override { LoginSession::Current().SetToken(""); }

  // Takes rows through the whole comparison one after another. It returns void because the ASSERT
  // macro inside needs to leave the function.
  static void Check(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      std::shared_ptr<NHSender> req = row.make();
      // Adds the path to each failure message of this turn, since all rows fail at the same source
      // lines.
      SCOPED_TRACE(row.api);
      EXPECT_EQ(req->api(), row.api);
      EXPECT_EQ(req->urlType(), row.urlType);
      // Every row must report 2 and the form content kind. A request with another method or body
      // kind does not fit this table and needs its own test.
      EXPECT_EQ(req->httpMethods(), 2);
      EXPECT_EQ(req->contentType(), NHSender::kFormContent);
      EXPECT_NE(req->receiver(), nullptr);
      // Numbers stay numbers in the JSON text but become text in the form: UserProfileReq(8) gives
      // "studentId":8 here and the pair studentId, "8" below.
      EXPECT_EQ(req->FormatToJson(), row.json);
      auto form = req->FormatToForm();
      Fields sent;
      // Copies the fields into pairs so that a name and its value are compared together and
      // printed together on failure.
      for (auto& f : form->fields()) sent.emplace_back(f.name, f.value);
      // This must stop the function, not just report: the loops below index sent by the expected
      // sizes and would run past its end if fields were missing. The rows after a failing one are
      // then not checked.
      ASSERT_EQ(sent.size(), row.own.size() + kDefaults.size()) << "no token stored: five default fields";
      // Own fields come first and in the order of the row, so two swapped fields fail even when
      // both are present.
      for (size_t i = 0; i < row.own.size(); ++i) EXPECT_EQ(sent[i], row.own[i]);
      // The defaults start right after the own fields. With two own fields, as in
      // LoginByMobileReq, "source" is expected at index 2 and "channel" at index 6.
      for (size_t i = 0; i < kDefaults.size(); ++i) EXPECT_EQ(sent[row.own.size() + i].first, kDefaults[i]);
    }
  }
};

// Covers the account, adventure and reward requests. Arguments mostly differ within a row so that
// a mix-up shows: BindWechatReq sends unionid before openid, while WeixinLoginReq and
// UnWeixinBindReq send openid first. Empty arguments are sent and not dropped, as ModifyInfoReq
// shows with five empty fields. Some numbers are passed as text and stay quoted in the JSON, such
// as the scenesId "3" of MyMapListReq, while AddThroughReq sends its scenesId as the number 2.
TEST_F(RequestTableTest, PathsKindsFieldsAndJsonText) {
  // Each entry follows the member order of Row: factory, path, URL kind, own fields, JSON text. A
  // new field in a request has to be added to both the field list and the JSON text, at the same
  // position.
  const std::vector<Row> rows = {
      // account and login
      {Make<LogoutReq>(), "/user/logout", 2, {}, "{}"},
      {Make<PCTokenLoginReq>("t1"), "/user/tokenLogin", 1, {{"token", "t1"}}, R"({"token":"t1"})"},
      {Make<StudentNoLoginReq>("2026", "pw"), "/user/studentNoLogin", 1, {{"studentNo", "2026"}, {"password", "pw"}},
       R"({"studentNo":"2026","password":"pw"})"},
      {Make<SendMobileCodeReq>("13800000001", 1), "/user/sendMobileCode", 1, {{"mobile", "13800000001"}, {"smsType", "1"}},
       R"({"mobile":"13800000001","smsType":1})"},
      {Make<SubscribeLoginReq>("tk"), "/student/subscribeLogin", 3, {{"ticket", "tk"}}, R"({"ticket":"tk"})"},
      {Make<RegisterVerifyCodeReq>("m", "1"), "/velnor/student/register-verify-code", 1, {{"mobile", "m"}, {"sendCnt", "1"}},
       R"({"mobile":"m","sendCnt":"1"})"},
      {Make<RegisterCheckVerifyCodeReq>("m", "c"), "/velnor/student/register-check-verify-code", 1,
       {{"mobile", "m"}, {"passwordCode", "c"}}, R"({"mobile":"m","passwordCode":"c"})"},
      {Make<RegisterCreateReq>("m", "u", "p", "c"), "/velnor/student/register-create", 1,
       {{"mobile", "m"}, {"username", "u"}, {"password", "p"}, {"code", "c"}},
       R"({"mobile":"m","username":"u","password":"p","code":"c"})"},
      {Make<RegisterMobileExistsReq>("m"), "/velnor/student/register-mobile-exists", 1, {{"mobile", "m"}}, R"({"mobile":"m"})"},
      {Make<ModifyInfoReq>("", "", "", "", ""), "/user/modifyInfo", 2,
       {{"userName", ""}, {"headPhoto", ""}, {"sex", ""}, {"guideProgress", ""}, {"parentMobile", ""}},
       R"({"userName":"","headPhoto":"","sex":"","guideProgress":"","parentMobile":""})"},
      {Make<OpenAppReq>(), "/user/openApp", 0, {}, "{}"},
      {Make<ShareReq>(), "/user/share", 0, {}, "{}"},
      {Make<AddDeviceReq>("cid"), "/user/addDevice", 2, {{"deviceCode", "cid"}}, R"({"deviceCode":"cid"})"},
      {Make<AddStudentReq>("m", "7"), "/user/addStudent", 0, {{"mobile", "m"}, {"studentId", "7"}},
       R"({"mobile":"m","studentId":"7"})"},
      {Make<AppReviewReq>(), "/user/appReview", 2, {}, "{}"},
      {Make<BindMobileToWxReq>("w", "m"), "/student/bindMobileToWx", 3, {{"wxToken", "w"}, {"mobileToken", "m"}},
       R"({"wxToken":"w","mobileToken":"m"})"},
      {Make<BindWechatReq>("a", "u", "o"), "/coding/bindWechat", 2, {{"access_token", "a"}, {"unionid", "u"}, {"openid", "o"}},
       R"({"access_token":"a","unionid":"u","openid":"o"})"},
      {Make<CheckBindCodeReq>("m", "c", "a", "o", "u"), "/user/checkBindCode", 1,
       {{"mobile", "m"}, {"code", "c"}, {"access_token", "a"}, {"openid", "o"}, {"unionid", "u"}},
       R"({"mobile":"m","code":"c","access_token":"a","openid":"o","unionid":"u"})"},
      {Make<CheckLoginCodeReq>("m", "c"), "/user/checkLoginCode", 1, {{"mobile", "m"}, {"code", "c"}},
       R"({"mobile":"m","code":"c"})"},
      {Make<ConfirmPrivacyReq>(), "/user/confirmPrivacy", 2, {}, "{}"},
      {Make<DelAccountReq>(), "/v1/user/delAccount", 1, {}, "{}"},
      {Make<ForgetCheckVerifyCodeReq>("m", "c"), "/velnor/student/forget-check-verify-code", 1,
       {{"mobile", "m"}, {"passwordCode", "c"}}, R"({"mobile":"m","passwordCode":"c"})"},
      {Make<ForgetModifyPasswordReq>("m", "c", "n"), "/velnor/student/forget-modify-password", 1,
       {{"mobile", "m"}, {"passwordCode", "c"}, {"newPassword", "n"}}, R"({"mobile":"m","passwordCode":"c","newPassword":"n"})"},
      {Make<ForgetVerifyCodeReq>("m", "1"), "/velnor/student/forget-verify-code", 1, {{"mobile", "m"}, {"sendCnt", "1"}},
       R"({"mobile":"m","sendCnt":"1"})"},
      {Make<GenerateTokenReq>(), "/course/generateToken", 2, {}, "{}"},
      {Make<GetLoginTicketReq>(), "/student/getLoginTicket", 3, {}, "{}"},
      {Make<GetPrivacyReq>(), "/user/getPrivacy", 2, {}, "{}"},
      {Make<GetReviewPrizeReq>(), "/user/getReviewPrize", 2, {}, "{}"},
      {Make<GetStudentInfoReq>("t"), "/student/getStudentInfo", 3, {{"token", "t"}}, R"({"token":"t"})"},
      {Make<GetUserInfoReq>(), "/coding/getUserInfo", 2, {}, "{}"},
      {Make<GetVerificationCodeReq>("p"), "/sms/getVerificationCode", 3, {{"phoneNum", "p"}}, R"({"phoneNum":"p"})"},
      {Make<IsBindWxReq>(), "/student/isBindWx", 3, {}, "{}"},
      {Make<LoginByMobileReq>("m", "c"), "/student/loginByMobile", 3, {{"mobile", "m"}, {"checkCode", "c"}},
       R"({"mobile":"m","checkCode":"c"})"},
      {Make<LoginReq>("n", "p"), "/velnor/student/login", 1, {{"loginName", "n"}, {"password", "p"}},
       R"({"loginName":"n","password":"p"})"},
      {Make<UnWeixinBindReq>("a", "o", "u"), "/user/unWeixinBind", 1, {{"access_token", "a"}, {"openid", "o"}, {"unionid", "u"}},
       R"({"access_token":"a","openid":"o","unionid":"u"})"},
      {Make<UserProfile2Req>(1024), "/coding/userProfile2", 2, {{"studentId", "1024"}}, R"({"studentId":1024})"},
      {Make<UserProfileReq>(8), "/user/userProfile", 2, {{"studentId", "8"}}, R"({"studentId":8})"},
      {Make<WeixinLoginReq>("a", "o", "u"), "/user/weixinLogin", 1, {{"access_token", "a"}, {"openid", "o"}, {"unionid", "u"}},
       R"({"access_token":"a","openid":"o","unionid":"u"})"},
      // adventure
      {Make<MyScenesReq>(), "/user/myScenes", 0, {}, "{}"},
      {Make<MyMapListReq>("3"), "/user/myMapList", 0, {{"scenesId", "3"}}, R"({"scenesId":"3"})"},
      {Make<MapBuyProductReq>(), "/product/mapBuyProduct", 2, {}, "{}"},
      {Make<MyAlibityRankReq>(), "/user/myAlibityRank", 2, {}, "{}"},
      {Make<AddThroughReq>(2, 5, "[]", 1, 4, 0, int64_t{75}), "/user/addThrough", 0,
       {{"scenesId", "2"}, {"mapNo", "5"}, {"answer", "[]"}, {"isPass", "1"}, {"answerCount", "4"}, {"rightCount", "0"},
        {"spendTime", "75"}},
       R"({"scenesId":2,"mapNo":5,"answer":"[]","isPass":1,"answerCount":4,"rightCount":0,"spendTime":75})"},
      {Make<AllRankReq>(), "/user/allRank", 2, {}, "{}"},
      {Make<BeatAllRateReq>(), "/user/beatAllRate", 0, {}, "{}"},
      {Make<BestThroughResultReq>(101), "/user/bestThroughResult", 2, {{"mapId", "101"}}, R"({"mapId":101})"},
      {Make<LifeReq>(), "/user/life", 0, {}, "{}"},
      {Make<LifeProductReq>(), "/product/lifeProduct", 2, {}, "{}"},
      {Make<UnLockMapReq>("3", "104", ""), "/user/unLockMap", 2, {{"unLockType", "3"}, {"mapId", "104"}, {"inviteId", ""}},
       R"({"unLockType":"3","mapId":"104","inviteId":""})"},
      {Make<WeekRankReq>(), "/user/weekRank", 2, {}, "{}"},
      // rewards
      {Make<AddInviteReq>("abc"), "/user/addInvite", 0, {{"code", "abc"}}, R"({"code":"abc"})"},
      {Make<AddOrderReq>(7, "1,2", 9), "/order/addOrder", 0, {{"user_id", "7"}, {"product_ids", "1,2"}, {"bill_id", "9"}},
       R"({"user_id":7,"product_ids":"1,2","bill_id":9})"},
      {Make<BuyCourseReq>(), "/course/buyCourse", 2, {}, "{}"},
      {Make<BuySuccessReq>(57, "m"), "/course/buySuccess", 2, {{"courseId", "57"}, {"mobile", "m"}},
       R"({"courseId":57,"mobile":"m"})"},
      {Make<ExchangeProductReq>(3002, 104, 1), "/order/exchangeProduct", 2,
       {{"productId", "3002"}, {"mapId", "104"}, {"exchangeType", "1"}}, R"({"productId":3002,"mapId":104,"exchangeType":1})"},
      {Make<GetCityInfoReq>(1), "/prize/getCityInfo", 3, {{"id", "1"}}, R"({"id":1})"},
      {Make<GetInviteReq>(1), "/user/getInvite", 0, {{"inviteType", "1"}}, R"({"inviteType":1})"},
      {Make<GetPrizeReq>(6, 12, 0), "/user/getPrize", 2, {{"prizeType", "6"}, {"id", "12"}, {"inviteId", "0"}},
       R"({"prizeType":6,"id":12,"inviteId":0})"},
      {Make<GetShareReq>(), "/user/getShare", 0, {}, "{}"},
      {Make<InviteLogReq>(), "/user/inviteLog", 2, {}, "{}"},
      {Make<UserPrizeReq>(), "/user/userPrize", 2, {}, "{}"},
      {Make<UserSignReq>(), "/user/userSign", 2, {}, "{}"},
  };
  // No token may be stored at this point, since it would raise the field count of every row.
  Check(rows);
}

// Covers the works, course, prize and order requests. Class names do not always match their paths:
// GetPopularReq goes to /display/getPopWork, GetTopNewReq to /display/getNewRank and
// GetPreHomeWorkReq to /homework/getFreeWorkDraft. The capital P in /works/PopularStar belongs to
// the path. GetLessonListReq sends courseId as the text "57", quoted in its JSON, while
// GetLastCoursePrizeReq sends it as a number.
TEST_F(RequestTableTest, WorksCourseAndOrderRequests) {
  // The rows form a temporary vector that lives until Check() returns. Negative numbers and enum
  // values go out as plain integers: the keyboardType of UpdateWorkReq is sent as -1 and
  // WorkType::LATEST as 2. The two address requests differ by prizeIndex, which stands between
  // courseId and coursePrizeId, so their leading arguments must not be exchanged.
  Check({
      // works community
      {Make<CreationListReq>(), "/course/creationList", 2, {}, "{}"},
      {Make<EditMyWorkReq>(17, "n", "s"), "/coding/editMyWork", 2, {{"workId", "17"}, {"workName", "n"}, {"summary", "s"}},
       R"({"workId":17,"workName":"n","summary":"s"})"},
      {Make<GetCommentMsgListReq>(1), "/display/getCommentMsgList", 3, {{"pageNum", "1"}}, R"({"pageNum":1})"},
      {Make<GetCreateWorkListReq>(10, 0, 2), "/display/getCreateWorkList", 3,
       {{"num", "10"}, {"lastId", "0"}, {"showState", "2"}}, R"({"num":10,"lastId":0,"showState":2})"},
      {Make<GetFreeCreateUrlReq>(), "/coding/getFreeCreateUrl", 2, {}, "{}"},
      {Make<GetHomeworkListReq>(5), "/display/getHomeworkList", 3, {{"lessonId", "5"}}, R"({"lessonId":5})"},
      {Make<GetHomeworkReq>(9), "/homework/getHomework", 3, {{"workId", "9"}}, R"({"workId":9})"},
      {Make<GetMyWorkReq>(1, 10, 0, 2), "/coding/getMyWork", 2,
       {{"isSelf", "1"}, {"pageNum", "10"}, {"lastId", "0"}, {"worksType", "2"}},
       R"({"isSelf":1,"pageNum":10,"lastId":0,"worksType":2})"},
      {Make<GetNewCommentMsgListReq>(2), "/display/getNewCommentMsgList", 3, {{"pageNum", "2"}}, R"({"pageNum":2})"},
      {Make<GetNewMsgNumReq>(), "/display/getNewMsgNum", 3, {}, "{}"},
      {Make<GetNewPraiseListReq>(1), "/littleApp/getNewPraiseList", 3, {{"pageNum", "1"}}, R"({"pageNum":1})"},
      {Make<GetPopularReq>(3, 1), "/display/getPopWork", 3, {{"num", "3"}, {"isRandom", "1"}}, R"({"num":3,"isRandom":1})"},
      {Make<GetPraiseListReq>(1, 0), "/littleApp/getPraiseList", 3, {{"pageNum", "1"}, {"praiseId", "0"}},
       R"({"pageNum":1,"praiseId":0})"},
      {Make<GetPreHomeWorkReq>(2), "/homework/getFreeWorkDraft", 3, {{"worksType", "2"}}, R"({"worksType":2})"},
      {Make<GetQiniuUpTokenReq>(), "/user/getQiniuUpToken", 2, {}, "{}"},
      {Make<GetRecommendListReq>(), "/advertPut/getRecommendList", 3, {}, "{}"},
      {Make<GetTopNewReq>(4, 0), "/display/getNewRank", 3, {{"num", "4"}, {"lastRow", "0"}}, R"({"num":4,"lastRow":0})"},
      {Make<GetTopPraiseRankReq>(50, 4), "/display/getPraiseRank", 3, {{"num", "50"}, {"lastRow", "4"}},
       R"({"num":50,"lastRow":4})"},
      {Make<GetWorkFactoryReq>(), "/coding/getWorkFactory", 2, {}, "{}"},
      {Make<GetWorkInfoReq>(17), "/coding/getWorkInfo", 2, {{"workId", "17"}}, R"({"workId":17})"},
      {Make<GetWorkStateCountReq>("own"), "/display/getWorkStateCount", 3, {{"token", "own"}}, R"({"token":"own"})"},
      {Make<GetWorksMoreReq>(WorkType::LATEST), "/coding/getWorksMore", 2, {{"workType", "2"}}, R"({"workType":2})"},
      {Make<UpdateWorkReq>(17, "", "d", "", "n", "", 1, -1, 3), "/homework/updateWork", 3,
       {{"workId", "17"}, {"operationBrief", ""}, {"worksBrief", "d"}, {"comment", ""}, {"workName", "n"},
        {"worksImage", ""}, {"showState", "1"}, {"keyboardType", "-1"}, {"worksCategory", "3"}},
       R"({"workId":17,"operationBrief":"","worksBrief":"d","comment":"","workName":"n","worksImage":"",)"
       R"("showState":1,"keyboardType":-1,"worksCategory":3})"},
      {Make<WorkPraiseReq>(17), "/coding/workPraise", 2, {{"workId", "17"}}, R"({"workId":17})"},
      {Make<WorksModifyReq>(8, "n", "c"), "/works/worksModify", 2, {{"worksId", "8"}, {"worksName", "n"}, {"comment", "c"}},
       R"({"worksId":8,"worksName":"n","comment":"c"})"},
      {Make<WorksStatusReq>(8, 1), "/works/worksStatus", 2, {{"worksId", "8"}, {"status", "1"}},
       R"({"worksId":8,"status":1})"},
      // the older works lists and the work operation
      {Make<MyWorksReq>(-1), "/works/myWorks", 2, {{"worksId", "-1"}}, R"({"worksId":-1})"},
      {Make<NewWorksReq>(), "/works/newWorks", 2, {}, "{}"},
      {Make<PopularRankReq>(), "/works/popularRank", 2, {}, "{}"},
      {Make<PopularStarReq>(), "/works/PopularStar", 2, {}, "{}"},
      {Make<PraiseWorksReq>(8), "/works/praiseWorks", 2, {{"worksId", "8"}}, R"({"worksId":8})"},
      {Make<OperateMyWorkReq>(17, 2), "/coding/operateMyWork", 2, {{"workId", "17"}, {"operation", "2"}},
       R"({"workId":17,"operation":2})"},
      // courses, prizes and reminders
      {Make<GetCourseListReq>(2), "/course/getCourseList", 3, {{"terminalId", "2"}}, R"({"terminalId":2})"},
      {Make<GetLessonListReq>("57", 2, 1, 1), "/course/getLessonList", 3,
       {{"courseId", "57"}, {"terminalType", "2"}, {"needStarInfo", "1"}, {"needPrizeInfo", "1"}},
       R"({"courseId":"57","terminalType":2,"needStarInfo":1,"needPrizeInfo":1})"},
      {Make<GetLessonSectionReq>(31), "/course/getSection", 3, {{"sectionId", "31"}}, R"({"sectionId":31})"},
      {Make<AcceptCoursePrizeReq>(57, 4, 2, 1), "/course/acceptCoursePrize", 3,
       {{"courseId", "57"}, {"coursePrizeId", "4"}, {"terminalType", "2"}, {"index", "1"}},
       R"({"courseId":57,"coursePrizeId":4,"terminalType":2,"index":1})"},
      {Make<GetLastCoursePrizeReq>(58), "/course/getLastCoursePrize", 3, {{"courseId", "58"}}, R"({"courseId":58})"},
      {Make<GetConfReq>(), "/featurette/getConf", 3, {}, "{}"},
      {Make<GetSectionListReq>(90), "/featurette/getSectionList", 3, {{"lessonId", "90"}}, R"({"lessonId":90})"},
      {Make<GetRemindListReq>(), "/advertPut/getRemindList", 3, {}, "{}"},
      {Make<CourseListReq>(), "/course/courseList", 2, {}, "{}"},
      {Make<ReciveRemindReq>(57), "/course/reciveRemind", 2, {{"courseId", "57"}}, R"({"courseId":57})"},
      {Make<SubmitAddressReq>(57, 4, 11, "a", "m", "u", "s"), "/prize/submitAddress", 3,
       {{"courseId", "57"}, {"coursePrizeId", "4"}, {"cityId", "11"}, {"address", "a"}, {"mobile", "m"}, {"username", "u"},
        {"studentName", "s"}},
       R"({"courseId":57,"coursePrizeId":4,"cityId":11,"address":"a","mobile":"m","username":"u","studentName":"s"})"},
      {Make<SubmitCoursePrizeAddressReq>(57, 1, 4, 11, "a", "m", "u", "s"), "/prize/submitCoursePrizeAddress", 3,
       {{"courseId", "57"}, {"prizeIndex", "1"}, {"coursePrizeId", "4"}, {"cityId", "11"}, {"address", "a"},
        {"mobile", "m"}, {"username", "u"}, {"studentName", "s"}},
       R"({"courseId":57,"prizeIndex":1,"coursePrizeId":4,"cityId":11,"address":"a","mobile":"m","username":"u",)"
       R"("studentName":"s"})"},
      // orders
      {Make<RefundOrderReq>(1, 2, 3, 4), "/refundOrder", 0,
       {{"studentId", "1"}, {"userId", "2"}, {"productId", "3"}, {"billId", "4"}},
       R"({"studentId":1,"userId":2,"productId":3,"billId":4})"},
  });
}

// These requests carry a token field of their own. A stored token does not replace it or get
// dropped: the form then holds two fields with the same name, and their order is what the test
// fixes.
TEST_F(RequestTableTest, OwnTokenComesBeforeTheStoredOne) {
  // Must come before the forms are built; without a stored token each form would hold just
  // "own-token".
  StoreToken("stored-token");
  // The vector type is written out because the three classes differ and are handled through their
  // common base, NHSender.
  for (auto req : std::vector<std::shared_ptr<NHSender>>{std::make_shared<GetStudentAndGameInfoReq>("own-token"),
                                                          std::make_shared<GetStudentInfoReq>("own-token"),
                                                          std::make_shared<GetWorkStateCountReq>("own-token")}) {
    auto form = req->FormatToForm();
    // Collects just the fields named "token", in form order. Where they stand among the other
    // fields is not checked here.
    std::vector<std::string> tokens;
    for (auto& f : form->fields())
      if (f.name == "token") tokens.push_back(f.value);
    // Comparing the whole list checks count and order at once: a merged, missing or swapped token
    // fails.
    EXPECT_EQ(tokens, (std::vector<std::string>{"own-token", "stored-token"})) << req->api();
    EXPECT_EQ(req->urlType(), 3);
  }
}

// These two requests send JSON instead of a form, so Check() cannot take them: it demands the form
// content kind. Their JSON text must hold the three given values and nothing else.
TEST_F(RequestTableTest, StorePurchaseRequestsSendTheirJsonAloneEvenWithATokenStored) {
  // A token is stored on purpose, so that one slipping into the JSON text would make the
  // comparison below fail.
  StoreToken("stored-token");
  // Both requests get the same three arguments and must produce the same JSON text; of the values
  // checked here, only their paths differ.
  AppleInnerPayLiveReq live("k", "d", "s");
  AppleInnerVerifyReq verify("k", "d", "s");
  EXPECT_EQ(live.api(), "/game/pay/create-bill");
  EXPECT_EQ(verify.api(), "/game/pay/pay-verify");
  // The list holds plain pointers to the two local requests, which stay alive until the test ends.
  // No ownership passes to the loop.
  for (FieldRequest* r : std::initializer_list<FieldRequest*>{&live, &verify}) {
    // Both report 99, a kind that no row of the tables above uses.
    EXPECT_EQ(r->urlType(), 99);
    EXPECT_EQ(r->contentType(), NHSender::kJsonContent);
    // The exact text leaves no room for a token or a default field. Key order counts as well: key,
    // data, signature.
    EXPECT_EQ(r->FormatToJson(), R"({"key":"k","data":"d","signature":"s"})");
  }
}

}  // namespace
}  // namespace Client
