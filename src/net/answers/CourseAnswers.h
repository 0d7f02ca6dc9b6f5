#pragma once
// The course answers and the records they hold: the player's courses, the
// lessons of a course with its stars and star prizes, one section (a video and
// its homework), the acceptance of a star prize, the next course's prize and
// the shipping address of a prize, the holiday lesson with its sections, and
// the class reminders with their confirmation. Their requests are in
// net/messages/CourseMessages.h.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/answers/ContractAnswer.h"
#include "net/answers/RewardAnswers.h"

namespace Client {

// ---- records ----

// One course; the course windows tell the courses of stage "L1" from the others.
struct CourseStruct : ContractData {
  const char* ClassName() const override { return "CourseStruct"; }
  int32_t courseId = 0;
  std::string courseName;
  std::string courseImage;
  std::string stage;
  int32_t lessonNum = 0;
  int32_t status = 0;
  int32_t isBuy = 0;
  int32_t productType = 0;
  bool isSelect = false;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

struct CourseData : ContractData {
  const char* ClassName() const override { return "CourseData"; }
  int32_t currentCourseId = 0;
  OptionalList<CourseStruct> formalCourseList;
  OptionalList<CourseStruct> experienceCourseList;
  OptionalList<CourseStruct> courseList;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

struct LessonSection : ContractData {
  const char* ClassName() const override { return "LessonSection"; }
  int32_t sectionId = 0;
  int32_t sectionNum = 0;
  int32_t sectionStatus = 0;
  int32_t isChallenge = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One lesson; starSectionNumList: the numbers (from 1) of the sections that
// carry a star, separated by ",".
struct LessonStruct : ContractData {
  const char* ClassName() const override { return "LessonStruct"; }
  int32_t lessonId = 0;
  std::string lessonName;
  std::string brief;
  int32_t lessonNum = 0;
  std::string startTime;
  int32_t isStart = 0;
  int32_t isAllFinish = 0;
  OptionalList<LessonSection> sections;
  std::string starSectionNumList;
  bool isSelect = false;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One star prize of a course.
struct StarPrizeData : ContractData {
  const char* ClassName() const override { return "StarPrizeData"; }
  int32_t coursePrizeId = 0;
  std::string prizeName;
  int32_t index = 0;
  int32_t prizeNum = 0;
  std::string prizeDetail;
  std::string prizeImage;
  int32_t prizeType = 0;
  int32_t prizeId = 0;
  int32_t starCondition = 0;
  bool isAccept = false;
  bool needAddress = false;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The lessons of a course, the stars won and possible, and its star prizes.
struct LessonData : ContractData {
  const char* ClassName() const override { return "LessonData"; }
  int32_t currentLessonId = 0;
  int32_t havenStarNum = 0;
  int32_t totalStarNum = 0;
  OptionalList<LessonStruct> lessons;
  OptionalList<StarPrizeData> starPrizeList;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One section: a video and its homework. videoUrl2 is an enciphered address;
// workId the homework work, 0 when none yet.
struct LessonSectionData : ContractData {
  const char* ClassName() const override { return "LessonSectionData"; }
  int32_t isChallenge = 0;
  int32_t isClockin = 0;
  int32_t sectionId = 0;
  std::string sectionImage;
  std::string sectionName;
  int32_t sectionNum = 0;
  int32_t videoTime = 0;
  std::string videoUrl;
  std::string videoUrl2;
  std::string workCover;
  std::string qcodeUrl;
  int32_t workId = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The holiday lesson and its promotion pictures.
struct GetConfData : ContractData {
  const char* ClassName() const override { return "GetConfData"; }
  std::string backgroundImage;
  std::string decorateImage;
  std::string endTime;
  int32_t lessonId = 0;
  std::string startTime;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The sections of the holiday lesson (the list key comes first).
struct GetSectionListData : ContractData {
  const char* ClassName() const override { return "GetSectionListData"; }
  OptionalList<LessonSectionData> sections;
  int32_t lessonId = 0;
  std::string lessonName;
  int32_t lessonNum = 0;
  std::string lessonStartTime;
  int32_t currentSectionId = 0;
  int32_t isStart = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One class reminder.
struct RemindListData : ContractData {
  const char* ClassName() const override { return "RemindListData"; }
  int32_t id = 0;
  std::string title;
  int32_t remindType = 0;
  std::string image;
  int32_t jumpType = 0;
  std::string jumpUrl;
  int32_t jumpId = 0;
  int32_t jumpPlat = 0;
  std::string drift;
  int32_t jumpPlatId = 0;
  std::string littleAppUserName;
  int32_t classEndTime = 0;
  int32_t classStarTime = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// ---- answers ----

class GetCourseListRsp final : public DataRsp<std::shared_ptr<CourseData>, "GetCourseListRsp"> {};
class GetLessonListRsp final : public DataRsp<std::shared_ptr<LessonData>, "GetLessonListRsp"> {};
class GetLessonSectionRsp final : public DataRsp<std::shared_ptr<LessonSectionData>, "GetLessonSectionRsp"> {};
class AcceptCoursePrizeRsp final : public NouseRsp<int32_t, "AcceptCoursePrizeRsp"> {};
// The prize that finishing the next course's homework earns.
class GetLastCoursePrizeRsp final : public DataRsp<std::shared_ptr<StarPrizeData>, "GetLastCoursePrizeRsp"> {};
class GetConfRsp final : public DataRsp<std::shared_ptr<GetConfData>, "GetConfRsp"> {};
class GetSectionListRsp final : public DataRsp<std::shared_ptr<GetSectionListData>, "GetSectionListRsp"> {};
class GetRemindListRsp final : public DataRsp<OptionalList<RemindListData>, "GetRemindListRsp"> {};
class CourseListRsp final : public DataRsp<OptionalList<BuyCourseData>, "CourseListRsp"> {};
class SubmitAddressRsp final : public NouseRsp<int32_t, "SubmitAddressRsp"> {};
class SubmitCoursePrizeAddressRsp final : public NouseRsp<int32_t, "SubmitCoursePrizeAddressRsp"> {};

}  // namespace Client
