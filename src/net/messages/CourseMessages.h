#pragma once
// The course messages: the player's courses, the lessons of a course with its
// stars and star prizes, one section (a video and its homework), the
// acceptance of a star prize, the next course's prize and the shipping address
// of a prize, the holiday lesson with its sections, and the class reminders
// with their confirmation. Every request is a POST with a URL-encoded form
// (own fields, then the default fields). Their answers and the records these
// hold are in net/answers/CourseAnswers.h.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/answers/CourseAnswers.h"
#include "net/messages/ContractMessage.h"
#include "net/messages/RewardMessages.h"

namespace Client {

// ---- requests ----

class GetConfReq final : public PlainReq<GetConfRsp, "/featurette/getConf", 3> {};
class GetRemindListReq final : public PlainReq<GetRemindListRsp, "/advertPut/getRemindList", 3> {};
class CourseListReq final : public PlainReq<CourseListRsp, "/course/courseList", 2> {};

class GetCourseListReq final : public IntFieldReq<GetCourseListRsp, "/course/getCourseList", 3, "terminalId"> {
 public:
  using IntFieldReq::IntFieldReq;
  int32_t mTerminalId() const { return IntAt(0); }
};
class GetLessonSectionReq final : public IntFieldReq<GetLessonSectionRsp, "/course/getSection", 3, "sectionId"> {
 public:
  using IntFieldReq::IntFieldReq;
  int32_t mSectionId() const { return IntAt(0); }
};
class GetLastCoursePrizeReq final
    : public IntFieldReq<GetLastCoursePrizeRsp, "/course/getLastCoursePrize", 3, "courseId"> {
 public:
  using IntFieldReq::IntFieldReq;
  int32_t mCourseId() const { return IntAt(0); }
};
class GetSectionListReq final : public IntFieldReq<GetSectionListRsp, "/featurette/getSectionList", 3, "lessonId"> {
 public:
  using IntFieldReq::IntFieldReq;
  int32_t mLessonId() const { return IntAt(0); }
};

// courseId: the course id as decimal text.
class GetLessonListReq final : public ContractReq<GetLessonListRsp> {
 public:
  GetLessonListReq(std::string courseId, int32_t terminalType, int32_t needStarInfo, int32_t needPrizeInfo)
      : ContractReq("/course/getLessonList", 3,
                    {{"courseId", std::move(courseId)},
                     {"terminalType", terminalType},
                     {"needStarInfo", needStarInfo},
                     {"needPrizeInfo", needPrizeInfo}}) {}
  const std::string& mCourseId() const { return TextAt(0); }
  int32_t mTerminalType() const { return IntAt(1); }
  int32_t mNeedStarInfo() const { return IntAt(2); }
  int32_t mNeedPrizeInfo() const { return IntAt(3); }
};

// index: the prize's "index".
class AcceptCoursePrizeReq final : public ContractReq<AcceptCoursePrizeRsp> {
 public:
  AcceptCoursePrizeReq(int32_t courseId, int32_t coursePrizeId, int32_t terminalType, int32_t index)
      : ContractReq("/course/acceptCoursePrize", 3,
                    {{"courseId", courseId},
                     {"coursePrizeId", coursePrizeId},
                     {"terminalType", terminalType},
                     {"index", index}}) {}
  int32_t mCourseId() const { return IntAt(0); }
  int32_t mCoursePrizeId() const { return IntAt(1); }
  int32_t mTerminalType() const { return IntAt(2); }
  int32_t mIndex() const { return IntAt(3); }
};

// The course prompt's confirmation.
class ReciveRemindReq final : public EnvelopeReq {
 public:
  explicit ReciveRemindReq(int32_t courseId) : EnvelopeReq("/course/reciveRemind", 2, {{"courseId", courseId}}) {}
  int32_t mCourseId() const { return IntAt(0); }
};

// The fields of a prize's shipping address: the ids, then "cityId",
// "address", "mobile", "username" and "studentName".
std::vector<FieldRequest::Field> ShippingAddressFields(std::vector<FieldRequest::Field> ids, int32_t cityId,
                                                       std::string address, std::string mobile, std::string username,
                                                       std::string studentName);

class SubmitAddressReq final : public ContractReq<SubmitAddressRsp> {
 public:
  SubmitAddressReq(int32_t courseId, int32_t coursePrizeId, int32_t cityId, std::string address, std::string mobile,
                   std::string username, std::string studentName)
      : ContractReq("/prize/submitAddress", 3,
                    ShippingAddressFields({{"courseId", courseId}, {"coursePrizeId", coursePrizeId}}, cityId,
                                          std::move(address), std::move(mobile), std::move(username),
                                          std::move(studentName))) {}
  int32_t mCourseId() const { return IntAt(0); }
  int32_t mCoursePrizeId() const { return IntAt(1); }
  int32_t mCityId() const { return IntAt(2); }
  const std::string& mAddress() const { return TextAt(3); }
  const std::string& mMobile() const { return TextAt(4); }
  const std::string& mUsername() const { return TextAt(5); }
  const std::string& mStudentName() const { return TextAt(6); }
};

// The same with the prize's index second.
class SubmitCoursePrizeAddressReq final : public ContractReq<SubmitCoursePrizeAddressRsp> {
 public:
  SubmitCoursePrizeAddressReq(int32_t courseId, int32_t prizeIndex, int32_t coursePrizeId, int32_t cityId,
                              std::string address, std::string mobile, std::string username, std::string studentName)
      : ContractReq("/prize/submitCoursePrizeAddress", 3,
                    ShippingAddressFields(
                        {{"courseId", courseId}, {"prizeIndex", prizeIndex}, {"coursePrizeId", coursePrizeId}},
                        cityId, std::move(address), std::move(mobile), std::move(username), std::move(studentName))) {}
  int32_t mCourseId() const { return IntAt(0); }
  int32_t mPrizeIndex() const { return IntAt(1); }
  int32_t mCoursePrizeId() const { return IntAt(2); }
  int32_t mCityId() const { return IntAt(3); }
  const std::string& mAddress() const { return TextAt(4); }
  const std::string& mMobile() const { return TextAt(5); }
  const std::string& mUsername() const { return TextAt(6); }
  const std::string& mStudentName() const { return TextAt(7); }
};

}  // namespace Client
