#pragma once
// The works community answers and the records they hold: the banner, popular,
// newest and most-praised works and the longer lists behind them, praise, the
// player's own works and their counts, the class homework by section, the
// free-creation draft, the work details and their editing, the release
// settings of a work and the cloud-storage upload token for its cover (and for
// a head photo), the message box of praise and teacher reviews, and the older
// works lists with their take-down, publish and delete operation. Their
// requests are in net/messages/WorksMessages.h.

#include <cstdint>
#include <memory>
#include <string>

#include "net/answers/ContractAnswer.h"

namespace Client {

// ---- records ----

// One work of the community lists; isPraised 0: not praised by the player; rank is text.
struct WorkInfoData : ContractData {
  const char* ClassName() const override { return "WorkInfoData"; }
  int32_t workId = 0;
  std::string workName;
  std::string workImage;
  std::string headPhoto;
  std::string authorName;
  int32_t praiseScore = 0;
  int32_t praiseCount = 0;
  std::string createDate;
  std::string summary;
  int32_t abilityLevel = 0;
  int32_t isPraised = 0;
  int32_t isPublish = 0;
  std::string workViewUrl;
  std::string modifyUrl;
  std::string rank;
  int32_t worksType = 0;
  std::string courseName;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One own work: status 1 finished, any other a draft; showState 0 not published.
struct CreateWorkListData : ContractData {
  const char* ClassName() const override { return "CreateWorkListData"; }
  int32_t rownum = 0;
  int32_t workId = 0;
  std::string workName;
  std::string updateTime;
  int32_t praiseCount = 0;
  int32_t showState = 0;
  int32_t status = 0;
  std::string workImage;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

struct WorkStateCountData : ContractData {
  const char* ClassName() const override { return "WorkStateCountData"; }
  int32_t draftCount = 0;
  int32_t publishCount = 0;
  int32_t totalCount = 0;
  int32_t unPublishCount = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One teacher review.
struct CommentMsgListData : ContractData {
  const char* ClassName() const override { return "CommentMsgListData"; }
  int32_t workId = 0;
  std::string teacherName;
  std::string teacherHeadPhoto;
  std::string workName;
  std::string correctTime;
  std::string comment;
  std::string workImg;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One banner picture and the page it leads to.
struct WCBannerListData : ContractData {
  const char* ClassName() const override { return "WCBannerListData"; }
  int32_t id = 0;
  std::string image;
  std::string title;
  std::string url;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The release settings of one work; keyboardType and worksCategory -1 when none is chosen.
struct HomeworkData : ContractData {
  const char* ClassName() const override { return "HomeworkData"; }
  int32_t workId = 0;
  std::string workName;
  std::string worksImage;
  std::string worksBrief;
  std::string operationBrief;
  std::string comment;
  int32_t worksType = 0;
  std::string homeworkUrl;
  int32_t keyboardType = 0;
  int32_t worksCategory = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One homework work of a lesson section.
struct WorkListData : ContractData {
  const char* ClassName() const override { return "WorkListData"; }
  int32_t workId = 0;
  int32_t workStatus = 0;
  std::string updateTime;
  std::string workImage;
  std::string sectionName;
  int32_t sectionId = 0;
  int32_t isStart = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One lesson section with its homework works.
struct SectionListListData : ContractData {
  const char* ClassName() const override { return "SectionListListData"; }
  int32_t sectionId = 0;
  std::string sectionName;
  int32_t sectionNum = 0;
  OptionalList<WorkListData> workList;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The homework of one lesson by section.
struct HomeworkWorkData : ContractData {
  const char* ClassName() const override { return "HomeworkWorkData"; }
  int32_t lessonId = 0;
  int32_t isStart = 0;
  std::string startTime;
  OptionalList<SectionListListData> sectionList;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

struct FreeCreationUrlData : ContractData {
  const char* ClassName() const override { return "FreeCreationUrlData"; }
  std::string freeCreationUrl;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One course of the work factory.
struct CourseListData : ContractData {
  const char* ClassName() const override { return "CourseListData"; }
  int32_t courseId = 0;
  std::string courseName;
  std::string courseImage;
  int32_t isSpecial = 0;
  std::string coursePreviewUrl;
  std::string courseCreateUrl;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

struct GetWorkFactoryData : ContractData {
  const char* ClassName() const override { return "GetWorkFactoryData"; }
  int32_t isJoinCodeWeb = 0;
  int32_t isFinishCourse = 0;
  OptionalList<CourseListData> CourseVoList;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One creation course; the keys begin with a capital letter.
struct CreationListData : ContractData {
  const char* ClassName() const override { return "CreationListData"; }
  int32_t CourseId = 0;
  std::string CourseName;
  std::string CourseImage;
  int32_t OriginalPrice = 0;
  double Price = 0;
  int32_t MallProductid = 0;
  std::string ListImage;
  std::string ScratchFile;
  int32_t IsBuy = 0;
  std::string PreviewUrl;
  std::string CreationUrl;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One work of the older rank lists; the keys begin with a capital letter.
struct DIYRankListData : ContractData {
  const char* ClassName() const override { return "DIYRankListData"; }
  int32_t WorksId = 0;
  int32_t StudentId = 0;
  int32_t WorksType = 0;
  std::string WorksName;
  int32_t ClassId = 0;
  int32_t SectionId = 0;
  int32_t CourseId = 0;
  std::string WorksFile;
  std::string Comment;
  int32_t PraiseCount = 0;
  int32_t ReviewCount = 0;
  int32_t Status = 0;
  std::string AddTime;
  int32_t IsPraise = 0;
  std::string UserName;
  std::string CourseImage;
  std::string CourseName;
  std::string PreviewUrl;
  int32_t Rank = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The most popular author; "HeahPhoto" is the key as the server spells it.
struct PopularStarData : ContractData {
  const char* ClassName() const override { return "PopularStarData"; }
  int32_t StudentId = 0;
  std::string HeahPhoto;
  std::string UserName;
  int32_t PraiseCount = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The praise state of a work after a praise.
struct PraisedData : ContractData {
  const char* ClassName() const override { return "PraisedData"; }
  int32_t isPraised = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One praise in the message box.
struct PraiseListData : ContractData {
  const char* ClassName() const override { return "PraiseListData"; }
  std::string StudentName;
  int32_t StudentId = 0;
  std::string HeadPhoto;
  int32_t WorkId = 0;
  std::string WorkName;
  std::string WorkImg;
  int32_t AddTime = 0;
  int32_t PraiseId = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The counts of new praise and new reviews.
struct NewMsgNumData : ContractData {
  const char* ClassName() const override { return "NewMsgNumData"; }
  int32_t praiseNum = 0;
  int32_t commentNum = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The free-creation draft.
struct PreHomeWorkData : ContractData {
  const char* ClassName() const override { return "PreHomeWorkData"; }
  int32_t workId = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// ---- answers ----

class CreationListRsp final : public DataRsp<OptionalList<CreationListData>, "CreationListRsp"> {};
class EditMyWorkRsp final : public DataRsp<std::string, "EditMyWorkRsp"> {};
class GetCommentMsgListRsp final : public DataRsp<OptionalList<CommentMsgListData>, "GetCommentMsgListRsp"> {};
class GetCreateWorkListRsp final : public DataRsp<OptionalList<CreateWorkListData>, "GetCreateWorkListRsp"> {};
class GetFreeCreateUrlRsp final : public DataRsp<std::shared_ptr<FreeCreationUrlData>, "GetFreeCreateUrlRsp"> {};
class GetHomeworkListRsp final : public DataRsp<std::shared_ptr<HomeworkWorkData>, "GetHomeworkListRsp"> {};
class GetHomeworkRsp final : public DataRsp<std::shared_ptr<HomeworkData>, "GetHomeworkRsp"> {};
class GetMyWorkRsp final : public DataRsp<OptionalList<WorkInfoData>, "GetMyWorkRsp"> {};
class GetNewCommentMsgListRsp final : public DataRsp<OptionalList<CommentMsgListData>, "GetNewCommentMsgListRsp"> {};
class GetNewMsgNumRsp final : public DataRsp<std::shared_ptr<NewMsgNumData>, "GetNewMsgNumRsp"> {};
class GetNewPraiseListGRsp final : public DataRsp<OptionalList<PraiseListData>, "GetNewPraiseListGRsp"> {};
class GetPopularRsp final : public DataRsp<OptionalList<WorkInfoData>, "GetPopularRsp"> {};
class GetPraiseListGRsp final : public DataRsp<OptionalList<PraiseListData>, "GetPraiseListGRsp"> {};
class GetPreHomeWorkRsp final : public DataRsp<std::shared_ptr<PreHomeWorkData>, "GetPreHomeWorkRsp"> {};
class GetRecommendListGGRsp final : public DataRsp<OptionalList<WCBannerListData>, "GetRecommendListGGRsp"> {};
class GetTopNewRsp final : public DataRsp<OptionalList<WorkInfoData>, "GetTopNewRsp"> {};
class GetTopPraiseRankRsp final : public DataRsp<OptionalList<WorkInfoData>, "GetTopPraiseRankRsp"> {};
class GetWorkFactoryRsp final : public DataRsp<std::shared_ptr<GetWorkFactoryData>, "GetWorkFactoryRsp"> {};
class GetWorkStateCountRsp final : public DataRsp<std::shared_ptr<WorkStateCountData>, "GetWorkStateCountRsp"> {};
class GetWorksMoreRsp final : public DataRsp<OptionalList<WorkInfoData>, "GetWorksMoreRsp"> {};
class WorkPraiseRsp final : public DataRsp<std::shared_ptr<PraisedData>, "WorkPraiseRsp"> {};
class UpdateWorkRsp final : public NouseRsp<int32_t, "UpdateWorkRsp"> {};
class WorksModifyRsp final : public NouseRsp<std::string, "WorksModifyRsp"> {};
// The older lists.
class MyWorksRsp final : public DataRsp<OptionalList<DIYRankListData>, "MyWorksRsp"> {};
class NewWorksRsp final : public DataRsp<OptionalList<DIYRankListData>, "NewWorksRsp"> {};
class PopularRankRsp final : public DataRsp<OptionalList<DIYRankListData>, "PopularRankRsp"> {};
class PopularStarRsp final : public DataRsp<std::shared_ptr<PopularStarData>, "PopularStarRsp"> {};
class PraiseWorksRsp final : public NouseRsp<int32_t, "PraiseWorksRsp"> {};
// data: the server's text about the operation.
class OperateMyWorkRsp final : public DataRsp<std::string, "OperateMyWorkRsp"> {};

// The upload token of the cloud storage, its bucket and the address prefix
// under which an uploaded file is reachable.
class GetQiniuUpTokenRsp final : public ContractRsp {
 public:
  const char* ClassName() const override { return "GetQiniuUpTokenRsp"; }
  std::string upToken;
  std::string bucket;
  std::string domain;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One work's details. Its own msg hides the envelope's; both hold the top-level "msg".
class GetWorkInfoRsp final : public ContractRsp {
 public:
  const char* ClassName() const override { return "GetWorkInfoRsp"; }
  std::shared_ptr<WorkInfoData> data;
  std::string msg;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class WorksStatusRsp final : public ContractRsp {
 public:
  const char* ClassName() const override { return "WorksStatusRsp"; }
  int32_t status = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

}  // namespace Client
