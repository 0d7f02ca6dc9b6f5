/*
 * Fills the community works records, and the three answers that list their own keys, from a parsed
 * JSON node. Each ReadKeys override pairs a server key with the member that receives it, and no
 * line depends on the one before. ReadKeys is protected, so outside code reaches it through the
 * base types and not directly. Records nest where a key holds a list: a lesson holds sections, a
 * section holds works, and the work factory holds courses. The other answers get their reading
 * from the templates they derive from, so a new key for one of them goes into its record here.
 */
#include "net/answers/WorksAnswers.h"

namespace Client {

// ---- records ----

void WorkInfoData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "workId", workId);
  MJson::Parse(jd, "workName", workName);
  MJson::Parse(jd, "workImage", workImage);
  MJson::Parse(jd, "headPhoto", headPhoto);
  MJson::Parse(jd, "authorName", authorName);
  // The score and the count are separate server values; neither is worked out from the other.
  MJson::Parse(jd, "praiseScore", praiseScore);
  MJson::Parse(jd, "praiseCount", praiseCount);
  MJson::Parse(jd, "createDate", createDate);
  MJson::Parse(jd, "summary", summary);
  MJson::Parse(jd, "abilityLevel", abilityLevel);
  MJson::Parse(jd, "isPraised", isPraised);
  MJson::Parse(jd, "isPublish", isPublish);
  MJson::Parse(jd, "workViewUrl", workViewUrl);
  MJson::Parse(jd, "modifyUrl", modifyUrl);
  // Rank is text in this record, while DIYRankListData reads its "Rank" as a number, so code that
  // sorts or compares ranks cannot treat the two alike.
  MJson::Parse(jd, "rank", rank);
  MJson::Parse(jd, "worksType", worksType);
  MJson::Parse(jd, "courseName", courseName);
}

void CreateWorkListData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "rownum", rownum);
  MJson::Parse(jd, "workId", workId);
  MJson::Parse(jd, "workName", workName);
  MJson::Parse(jd, "updateTime", updateTime);
  MJson::Parse(jd, "praiseCount", praiseCount);
  // Publishing and finishing are independent: showState 0 with status 1 is a finished work that is
  // not published. A status left at its initial 0 counts as a draft.
  MJson::Parse(jd, "showState", showState);
  MJson::Parse(jd, "status", status);
  MJson::Parse(jd, "workImage", workImage);
}

void WorkStateCountData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "draftCount", draftCount);
  // The total is taken as sent, not added up from the other counts.
  MJson::Parse(jd, "publishCount", publishCount);
  MJson::Parse(jd, "totalCount", totalCount);
  MJson::Parse(jd, "unPublishCount", unPublishCount);
}

void CommentMsgListData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "workId", workId);
  MJson::Parse(jd, "teacherName", teacherName);
  MJson::Parse(jd, "teacherHeadPhoto", teacherHeadPhoto);
  MJson::Parse(jd, "workName", workName);
  MJson::Parse(jd, "correctTime", correctTime);
  MJson::Parse(jd, "comment", comment);
  // The picture key differs between records: "workImg" here, "workImage" in the work lists,
  // "worksImage" in the release settings. Copying a line from another record would look up the
  // wrong key.
  MJson::Parse(jd, "workImg", workImg);
}

void WCBannerListData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "id", id);
  MJson::Parse(jd, "image", image);
  MJson::Parse(jd, "title", title);
  MJson::Parse(jd, "url", url);
}

void HomeworkData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "workId", workId);
  MJson::Parse(jd, "workName", workName);
  MJson::Parse(jd, "worksImage", worksImage);
  MJson::Parse(jd, "worksBrief", worksBrief);
  MJson::Parse(jd, "operationBrief", operationBrief);
  MJson::Parse(jd, "comment", comment);
  MJson::Parse(jd, "worksType", worksType);
  MJson::Parse(jd, "homeworkUrl", homeworkUrl);
  // For this key and the next, "none chosen" is -1, while both members start at 0. A 0 must
  // therefore not be taken as "none chosen".
  MJson::Parse(jd, "keyboardType", keyboardType);
  MJson::Parse(jd, "worksCategory", worksCategory);
}

void WorkListData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "workId", workId);
  MJson::Parse(jd, "workStatus", workStatus);
  MJson::Parse(jd, "updateTime", updateTime);
  MJson::Parse(jd, "workImage", workImage);
  // The work carries its own section name and id, so it can be shown without the section that
  // lists it.
  MJson::Parse(jd, "sectionName", sectionName);
  MJson::Parse(jd, "sectionId", sectionId);
  MJson::Parse(jd, "isStart", isStart);
}

void SectionListListData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "sectionId", sectionId);
  MJson::Parse(jd, "sectionName", sectionName);
  MJson::Parse(jd, "sectionNum", sectionNum);
  // The list elements are WorkListData records, so a key of a single work belongs in that type's
  // ReadKeys.
  MJson::Parse(jd, "workList", workList);
}

void HomeworkWorkData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "lessonId", lessonId);
  // This flag belongs to the whole lesson; each work below has an isStart of its own.
  MJson::Parse(jd, "isStart", isStart);
  MJson::Parse(jd, "startTime", startTime);
  MJson::Parse(jd, "sectionList", sectionList);
}

void FreeCreationUrlData::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "freeCreationUrl", freeCreationUrl); }

void CourseListData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "courseId", courseId);
  MJson::Parse(jd, "courseName", courseName);
  MJson::Parse(jd, "courseImage", courseImage);
  MJson::Parse(jd, "isSpecial", isSpecial);
  MJson::Parse(jd, "coursePreviewUrl", coursePreviewUrl);
  MJson::Parse(jd, "courseCreateUrl", courseCreateUrl);
}

void GetWorkFactoryData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "isJoinCodeWeb", isJoinCodeWeb);
  MJson::Parse(jd, "isFinishCourse", isFinishCourse);
  // This key starts with a capital although its neighbours do not; the spelling has to stay as it
  // is.
  MJson::Parse(jd, "CourseVoList", CourseVoList);
}

void CreationListData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "CourseId", CourseId);
  MJson::Parse(jd, "CourseName", CourseName);
  MJson::Parse(jd, "CourseImage", CourseImage);
  MJson::Parse(jd, "OriginalPrice", OriginalPrice);
  // Price can hold a fraction such as 9.5; OriginalPrice is a whole number.
  MJson::Parse(jd, "Price", Price);
  MJson::Parse(jd, "MallProductid", MallProductid);
  MJson::Parse(jd, "ListImage", ListImage);
  MJson::Parse(jd, "ScratchFile", ScratchFile);
  MJson::Parse(jd, "IsBuy", IsBuy);
  MJson::Parse(jd, "PreviewUrl", PreviewUrl);
  MJson::Parse(jd, "CreationUrl", CreationUrl);
}

void DIYRankListData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "WorksId", WorksId);
  MJson::Parse(jd, "StudentId", StudentId);
  MJson::Parse(jd, "WorksType", WorksType);
  MJson::Parse(jd, "WorksName", WorksName);
  MJson::Parse(jd, "ClassId", ClassId);
  MJson::Parse(jd, "SectionId", SectionId);
  MJson::Parse(jd, "CourseId", CourseId);
  MJson::Parse(jd, "WorksFile", WorksFile);
  MJson::Parse(jd, "Comment", Comment);
  MJson::Parse(jd, "PraiseCount", PraiseCount);
  MJson::Parse(jd, "ReviewCount", ReviewCount);
  MJson::Parse(jd, "Status", Status);
  MJson::Parse(jd, "AddTime", AddTime);
  // The older lists say "IsPraise", the newer records "isPraised"; they are different keys.
  MJson::Parse(jd, "IsPraise", IsPraise);
  MJson::Parse(jd, "UserName", UserName);
  MJson::Parse(jd, "CourseImage", CourseImage);
  MJson::Parse(jd, "CourseName", CourseName);
  MJson::Parse(jd, "PreviewUrl", PreviewUrl);
  MJson::Parse(jd, "Rank", Rank);
}

void PopularStarData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "StudentId", StudentId);
  // The praise list spells the matching key "HeadPhoto", so the two lines must not be made alike.
  MJson::Parse(jd, "HeahPhoto", HeahPhoto);
  MJson::Parse(jd, "UserName", UserName);
  MJson::Parse(jd, "PraiseCount", PraiseCount);
}

void PraisedData::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "isPraised", isPraised); }

void PraiseListData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "StudentName", StudentName);
  MJson::Parse(jd, "StudentId", StudentId);
  MJson::Parse(jd, "HeadPhoto", HeadPhoto);
  MJson::Parse(jd, "WorkId", WorkId);
  MJson::Parse(jd, "WorkName", WorkName);
  MJson::Parse(jd, "WorkImg", WorkImg);
  // The time is a number here, but text in DIYRankListData under the same key.
  MJson::Parse(jd, "AddTime", AddTime);
  MJson::Parse(jd, "PraiseId", PraiseId);
}

void NewMsgNumData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "praiseNum", praiseNum);
  MJson::Parse(jd, "commentNum", commentNum);
}

void PreHomeWorkData::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "workId", workId); }

// ---- answers ----

void GetQiniuUpTokenRsp::ReadKeys(const JsonNode* jd) {
  // These three keys are read from the node handed to the answer itself, not from a nested "data"
  // record.
  MJson::Parse(jd, "upToken", upToken);
  MJson::Parse(jd, "bucket", bucket);
  MJson::Parse(jd, "domain", domain);
}

void GetWorkInfoRsp::ReadKeys(const JsonNode* jd) {
  // The pointer starts out null, so a reader has to test it before use.
  MJson::Parse(jd, "data", data);
  // Inside this method the plain name means the answer's own msg. Without this line that member
  // would stay empty, whatever the envelope holds.
  MJson::Parse(jd, "msg", msg);
}

void WorksStatusRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "status", status); }

}  // namespace Client
