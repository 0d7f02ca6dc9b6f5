#pragma once
// The works community messages: the banner, popular, newest and most-praised
// works and the longer lists behind them, praise, the player's own works and
// their counts, the class homework by section, the free-creation draft, the
// work details and their editing, the release settings of a work and the
// cloud-storage upload token for its cover (and for a head photo), the message
// box of praise and teacher reviews, and the older works lists with their
// take-down, publish and delete operation. Every request is a POST with a
// URL-encoded form (own fields, then the default fields). Their answers and
// the records these hold are in net/answers/WorksAnswers.h.

#include <cstdint>
#include <memory>
#include <string>

#include "net/answers/WorksAnswers.h"
#include "net/messages/ContractMessage.h"

namespace Client {

// The kinds of the longer works lists ("workType").
enum class WorkType : int32_t { POPULAR = 1, LATEST = 2, PRAISE = 3 };
const char* WorkTypeName(WorkType type);

// "operation" of OperateMyWorkReq.
enum class WorkOperation : int32_t { TAKE_DOWN = 0, PUBLISH = 1, DELETE = 2 };

// ---- requests ----

// A page size and the last row already shown (0 for the first page).
template <class Rsp, FixedName Api>
class RankPageReq : public ContractReq<Rsp> {
 public:
  // To get 20 works from the start pass (20, 0); if the last row shown was 20, pass (20, 20) for
  // the next page. The caller keeps track of the last row, as the request remembers nothing
  // between pages.
  RankPageReq(int32_t num, int32_t lastRow) : ContractReq<Rsp>(Api.text, 3, {{"num", num}, {"lastRow", lastRow}}) {}
  // The this-> is required: the base depends on the template parameter Rsp, so the compiler does
  // not look into it for a plain IntAt. Classes with a concrete base, further down, can leave it
  // out.
  int32_t mNum() const { return this->IntAt(0); }
  int32_t mLastRow() const { return this->IntAt(1); }
};

// These requests have no fields of their own, so path and answer type are given as template
// arguments and the class body stays empty.
class CreationListReq final : public PlainReq<CreationListRsp, "/course/creationList", 2> {};
class GetFreeCreateUrlReq final : public PlainReq<GetFreeCreateUrlRsp, "/coding/getFreeCreateUrl", 2> {};
class GetNewMsgNumReq final : public PlainReq<GetNewMsgNumRsp, "/display/getNewMsgNum", 3> {};
// Comes before an upload: the answer gives the token to upload with and the prefix from which the
// file's address is made. For a cover, that address is what UpdateWorkReq carries as worksImage.
class GetQiniuUpTokenReq final : public PlainReq<GetQiniuUpTokenRsp, "/user/getQiniuUpToken", 2> {};
class GetRecommendListReq final : public PlainReq<GetRecommendListGGRsp, "/advertPut/getRecommendList", 3> {};
class GetWorkFactoryReq final : public PlainReq<GetWorkFactoryRsp, "/coding/getWorkFactory", 2> {};
class NewWorksReq final : public PlainReq<NewWorksRsp, "/works/newWorks", 2> {};
class PopularRankReq final : public PlainReq<PopularRankRsp, "/works/popularRank", 2> {};
// The capital P belongs to the path. Paths can be case-sensitive, so do not adjust it to match its
// neighbours.
class PopularStarReq final : public PlainReq<PopularStarRsp, "/works/PopularStar", 2> {};

// The path decides which list comes back, and it does not follow the class name: getNewRank here
// and getPraiseRank in the next class. Constructors are not inherited by themselves, so the using
// line is what makes the (num, lastRow) form available.
class GetTopNewReq final : public RankPageReq<GetTopNewRsp, "/display/getNewRank"> {
 public:
  using RankPageReq::RankPageReq;
};
class GetTopPraiseRankReq final : public RankPageReq<GetTopPraiseRankRsp, "/display/getPraiseRank"> {
 public:
  using RankPageReq::RankPageReq;
};

// The form field's name is a template argument and its value the single constructor argument,
// taken over from IntFieldReq by the using line. The accessor reads position 0, since there is no
// other own field.
class GetCommentMsgListReq final : public IntFieldReq<GetCommentMsgListRsp, "/display/getCommentMsgList", 3, "pageNum"> {
 public:
  using IntFieldReq::IntFieldReq;
  int32_t mPageNum() const { return IntAt(0); }
};
class GetNewCommentMsgListReq final
    : public IntFieldReq<GetNewCommentMsgListRsp, "/display/getNewCommentMsgList", 3, "pageNum"> {
 public:
  using IntFieldReq::IntFieldReq;
  int32_t mPageNum() const { return IntAt(0); }
};
// Pages by pageNum alone, whereas GetPraiseListReq also wants the last praise shown. The answer
// class ends in GRsp, not Rsp, so look it up by this template argument.
class GetNewPraiseListReq final : public IntFieldReq<GetNewPraiseListGRsp, "/littleApp/getNewPraiseList", 3, "pageNum"> {
 public:
  using IntFieldReq::IntFieldReq;
  int32_t mPageNum() const { return IntAt(0); }
};
class GetHomeworkListReq final : public IntFieldReq<GetHomeworkListRsp, "/display/getHomeworkList", 3, "lessonId"> {
 public:
  using IntFieldReq::IntFieldReq;
  int32_t mLessonId() const { return IntAt(0); }
};
// Fetches the settings that UpdateWorkReq later sends back for the same workId.
class GetHomeworkReq final : public IntFieldReq<GetHomeworkRsp, "/homework/getHomework", 3, "workId"> {
 public:
  using IntFieldReq::IntFieldReq;
  int32_t mWorkId() const { return IntAt(0); }
};
class GetWorkInfoReq final : public IntFieldReq<GetWorkInfoRsp, "/coding/getWorkInfo", 2, "workId"> {
 public:
  using IntFieldReq::IntFieldReq;
  int32_t mWorkId() const { return IntAt(0); }
};
// The answer brings the resulting praise flag. PraiseWorksReq is the counterpart of the older
// lists, with another path, a worksId field and a plain number in its answer.
class WorkPraiseReq final : public IntFieldReq<WorkPraiseRsp, "/coding/workPraise", 2, "workId"> {
 public:
  using IntFieldReq::IntFieldReq;
  int32_t mWorkId() const { return IntAt(0); }
};
// worksType 2: the free-creation draft.
class GetPreHomeWorkReq final : public IntFieldReq<GetPreHomeWorkRsp, "/homework/getFreeWorkDraft", 3, "worksType"> {
 public:
  using IntFieldReq::IntFieldReq;
  // The constructor accepts any number; it is the caller who has to pass 2 for the free-creation
  // draft.
  int32_t mWorksType() const { return IntAt(0); }
};
// The field is worksId with an s, as in the other /works/ requests that name a work. The /coding/
// and /homework/ requests use workId, and the two spellings are not interchangeable in the form.
class MyWorksReq final : public IntFieldReq<MyWorksRsp, "/works/myWorks", 2, "worksId"> {
 public:
  using IntFieldReq::IntFieldReq;
  int32_t mWorksId() const { return IntAt(0); }
};
class PraiseWorksReq final : public IntFieldReq<PraiseWorksRsp, "/works/praiseWorks", 2, "worksId"> {
 public:
  using IntFieldReq::IntFieldReq;
  int32_t mWorksId() const { return IntAt(0); }
};

class GetWorksMoreReq final : public ContractReq<GetWorksMoreRsp> {
 public:
  // Taking the enum keeps arbitrary numbers out of the call. A scoped enum does not convert by
  // itself, hence the cast: WorkType::LATEST is sent as workType=2.
  explicit GetWorksMoreReq(WorkType workType)
      : ContractReq("/coding/getWorksMore", 2, {{"workType", static_cast<int32_t>(workType)}}) {}
  // Gives the number back, not the enum, so compare it after a cast to WorkType.
  int32_t mWorkType() const { return IntAt(0); }
};

class GetPopularReq final : public ContractReq<GetPopularRsp> {
 public:
  // The random choice is a number in the form, so it is kept as int32_t and not as bool.
  GetPopularReq(int32_t num, int32_t isRandom)
      : ContractReq("/display/getPopWork", 3, {{"num", num}, {"isRandom", isRandom}}) {}
  int32_t mNum() const { return IntAt(0); }
  int32_t mIsRandom() const { return IntAt(1); }
};

// praiseId: the last praise already shown, 0 for the first page.
class GetPraiseListReq final : public ContractReq<GetPraiseListGRsp> {
 public:
  // Both arguments are sent, so moving to the next page means changing both: the page number goes
  // up and praiseId becomes that of the last row shown.
  GetPraiseListReq(int32_t pageNum, int32_t praiseId)
      : ContractReq("/littleApp/getPraiseList", 3, {{"pageNum", pageNum}, {"praiseId", praiseId}}) {}
  int32_t mPageNum() const { return IntAt(0); }
  int32_t mPraiseId() const { return IntAt(1); }
};

// lastId: the last work already shown (0 for the first page); showState 2
// all, 0 unpublished, 1 published, 3 drafts.
class GetCreateWorkListReq final : public ContractReq<GetCreateWorkListRsp> {
 public:
  // The filter applies to the whole paged list. When showState changes, start again with lastId 0,
  // since the last work shown belonged to another selection.
  GetCreateWorkListReq(int32_t num, int32_t lastId, int32_t showState)
      : ContractReq("/display/getCreateWorkList", 3, {{"num", num}, {"lastId", lastId}, {"showState", showState}}) {}
  int32_t mNum() const { return IntAt(0); }
  int32_t mLastId() const { return IntAt(1); }
  int32_t mShowState() const { return IntAt(2); }
};

class GetMyWorkReq final : public ContractReq<GetMyWorkRsp> {
 public:
  // Four parameters of the same type: swapped arguments compile without a warning and reach the
  // server under the wrong names. Check calls against this order.
  GetMyWorkReq(int32_t isSelf, int32_t pageNum, int32_t lastId, int32_t worksType)
      : ContractReq("/coding/getMyWork", 2,
                    {{"isSelf", isSelf}, {"pageNum", pageNum}, {"lastId", lastId}, {"worksType", worksType}}) {}
  int32_t mIsSelf() const { return IntAt(0); }
  int32_t mPageNum() const { return IntAt(1); }
  int32_t mLastId() const { return IntAt(2); }
  int32_t mWorksType() const { return IntAt(3); }
};

// token: the player's login token; the default fields add the stored one
// after it, so the form carries "token" twice, this one first.
class GetWorkStateCountReq final : public ContractReq<GetWorkStateCountRsp> {
 public:
  explicit GetWorkStateCountReq(std::string token)
      : ContractReq("/display/getWorkStateCount", 3, {{"token", std::move(token)}}) {}
  // Refers to the text stored in this request, so copy it if it has to outlive the request.
  const std::string& mToken() const { return TextAt(0); }
};

class EditMyWorkReq final : public ContractReq<EditMyWorkRsp> {
 public:
  // Taken by value and moved into the fields, so a caller that passes a temporary pays for no
  // extra copy of the texts.
  EditMyWorkReq(int32_t workId, std::string workName, std::string summary)
      : ContractReq("/coding/editMyWork", 2,
                    {{"workId", workId}, {"workName", std::move(workName)}, {"summary", std::move(summary)}}) {}
  int32_t mWorkId() const { return IntAt(0); }
  const std::string& mWorkName() const { return TextAt(1); }
  const std::string& mSummary() const { return TextAt(2); }
};

// worksImage: the address of the cover picture.
class UpdateWorkReq final : public ContractReq<UpdateWorkRsp> {
 public:
  // Five texts stand in a row, with operationBrief before worksBrief and comment before workName,
  // an order that differs from HomeworkData. The compiler cannot catch a mix-up. For keyboardType
  // and worksCategory pass -1 when none is chosen.
  UpdateWorkReq(int32_t workId, std::string operationBrief, std::string worksBrief, std::string comment,
                std::string workName, std::string worksImage, int32_t showState, int32_t keyboardType,
                int32_t worksCategory)
      : ContractReq("/homework/updateWork", 3,
                    {{"workId", workId},
                     {"operationBrief", std::move(operationBrief)},
                     {"worksBrief", std::move(worksBrief)},
                     {"comment", std::move(comment)},
                     {"workName", std::move(workName)},
                     {"worksImage", std::move(worksImage)},
                     {"showState", showState},
                     {"keyboardType", keyboardType},
                     {"worksCategory", worksCategory}}) {}
  // Positions 0 and 6 to 8 are numbers and 1 to 5 texts. A field inserted in the middle of the
  // list shifts the later positions, so the accessors below it need new indexes and perhaps the
  // other reader.
  int32_t mWorkId() const { return IntAt(0); }
  const std::string& mOperationBrief() const { return TextAt(1); }
  const std::string& mWorksBrief() const { return TextAt(2); }
  const std::string& mComment() const { return TextAt(3); }
  const std::string& mWorkName() const { return TextAt(4); }
  const std::string& mWorksImage() const { return TextAt(5); }
  int32_t mShowState() const { return IntAt(6); }
  int32_t mKeyboardType() const { return IntAt(7); }
  int32_t mWorksCategory() const { return IntAt(8); }
};

class WorksModifyReq final : public ContractReq<WorksModifyRsp> {
 public:
  // Does much the same for /works/ as EditMyWorkReq for /coding/, but the field names differ:
  // worksId, worksName and comment against workId, workName and summary.
  WorksModifyReq(int32_t worksId, std::string worksName, std::string comment)
      : ContractReq("/works/worksModify", 2,
                    {{"worksId", worksId}, {"worksName", std::move(worksName)}, {"comment", std::move(comment)}}) {}
  int32_t mWorksId() const { return IntAt(0); }
  const std::string& mWorksName() const { return TextAt(1); }
  const std::string& mComment() const { return TextAt(2); }
};

class WorksStatusReq final : public ContractReq<WorksStatusRsp> {
 public:
  // The same number type for id and status, so the order of the arguments matters: work first, new
  // status second.
  WorksStatusReq(int32_t worksId, int32_t status)
      : ContractReq("/works/worksStatus", 2, {{"worksId", worksId}, {"status", status}}) {}
  int32_t mWorksId() const { return IntAt(0); }
  int32_t mStatus() const { return IntAt(1); }
};

// operation: a WorkOperation.
class OperateMyWorkReq final : public ContractReq<OperateMyWorkRsp> {
 public:
  // Takes a plain number, unlike GetWorksMoreReq, so the caller casts the enum:
  // WorkOperation::DELETE becomes operation=2. The compiler does not stop a number outside 0 to 2.
  OperateMyWorkReq(int32_t workId, int32_t operation)
      : ContractReq("/coding/operateMyWork", 2, {{"workId", workId}, {"operation", operation}}) {}
  int32_t mWorkId() const { return IntAt(0); }
  int32_t mOperation() const { return IntAt(1); }
};

}  // namespace Client
