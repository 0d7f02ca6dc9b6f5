#pragma once
// The reward and purchase answers and the records they hold: a friend's invite
// code, the invite log and reward, the player's system prizes and the taking
// of a prize of any kind, the share reward, the weekly sign-in and its prizes,
// the regions of the shipping address, the exchange of learning cards or coins
// for lives or level tutorials, the course purchase offer and its report,
// orders, and the two calls of the store-purchase service that carry the
// payment envelope. Their requests are in net/messages/RewardMessages.h.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "net/answers/AdventureAnswers.h"
#include "net/answers/ContractAnswer.h"

namespace Client {

// ---- records ----

// A course purchase offer; MallProductid is the product id of the payment page.
struct BuyCourseData : ContractData {
  const char* ClassName() const override { return "BuyCourseData"; }
  int32_t CourseId = 0;
  std::string CourseName;
  std::string CourseImage;
  std::string Stage;
  int32_t LessonNum = 0;
  int32_t OriginalPrice = 0;
  double Price = 0;
  int32_t LimitNum = 0;
  int32_t BuyNum = 0;
  int32_t MallProductid = 0;
  std::string StartTime;
  std::string EndTime;
  std::string ChannelName;
  int64_t StartTimeSec = 0;
  int32_t StartTimeLeft = 0;
  int64_t EndTimeSec = 0;
  int32_t EndTimeLeft = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One region of the shipping address; ids are decimal texts.
struct CityInfoData : ContractData {
  const char* ClassName() const override { return "CityInfoData"; }
  std::optional<std::string> id;
  std::optional<std::string> name;
  std::optional<std::string> parentId;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// One invited friend; InviteId is the id an invite prize names.
struct InviteLogListData : ContractData {
  const char* ClassName() const override { return "InviteLogListData"; }
  int32_t InviteId = 0;
  int32_t StudentId = 0;
  std::string UserName;
  std::string HeadPhoto;
  int32_t IsHelp = 0;  // 0: the friend has not helped
  int32_t Fromusestate = 0;
  int32_t Tousestate = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The week's sign-in prizes: each DayNprize is a text holding a JSON array of
// prize items (read by the weekly sign-in holder). Id names a sign-in prize.
struct WeekSignData : ContractData {
  const char* ClassName() const override { return "WeekSignData"; }
  int32_t Id = 0;
  std::optional<std::string> Starttime;
  std::optional<std::string> Endtime;
  std::optional<std::string> Day1prize, Day2prize, Day3prize, Day4prize, Day5prize, Day6prize, Day7prize;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// ---- answers ----

class AddInviteRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "AddInviteRsp"; }
  std::string fromUserName;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class AppleInnerPayLiveRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "AppleInnerPayLiveRsp"; }
  std::string resp;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class AppleInnerVerifyRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "AppleInnerVerifyRsp"; }
  std::string resp;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class BuyCourseRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "BuyCourseRsp"; }
  int32_t needPop = 0;
  int32_t status = 0;
  std::string remindMsg;
  int32_t payStatus = 0;
  std::shared_ptr<BuyCourseData> data;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// A positive "lifeCount", "learningCard", "coin" or "coinCount" is a new
// total; "videoUrl" the video of a bought tutorial.
class ExchangeProductRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "ExchangeProductRsp"; }
  int32_t lifeCount = 0;
  int32_t learningCard = 0;
  std::string rightAnswer;
  std::string videoUrl;
  int32_t coin = 0;
  int32_t coinCount = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class GetCityInfoRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "GetCityInfoRsp"; }
  OptionalList<CityInfoData> data;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class GetInviteRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "GetInviteRsp"; }
  int32_t lifeCount = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// The new totals after a prize. The held flags say which keys the answer
// held and were read: a total it does not hold changes nothing.
class GetPrizeRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "GetPrizeRsp"; }
  int32_t coin = 0;
  int32_t lifeCount = 0;
  int32_t learningCard = 0;
  bool heldCoin = false;
  bool heldLifeCount = false;
  bool heldLearningCard = false;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class GetShareRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "GetShareRsp"; }
  int32_t lifeCount = 0;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class InviteLogRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "InviteLogRsp"; }
  OptionalList<InviteLogListData> data;
  std::string fromUserName;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class UserPrizeRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "UserPrizeRsp"; }
  OptionalList<PrizedetailListData> data;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

// "days": the current day of the sign-in week.
class UserSignRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "UserSignRsp"; }
  int32_t days = 0;
  std::shared_ptr<WeekSignData> weekSign;

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

}  // namespace Client
