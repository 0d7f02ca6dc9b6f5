/*
 * Copies the keys of the reward and purchase answers, and of their records, into fields. The
 * ReadKeys of a record gets the record's own node, that of an answer the top level, where its keys
 * lie beside "code" and "msg". Both run under the guards of their base classes, so a refused value
 * ends the reading at that key. GetPrizeRsp alone also notes which keys were present.
 */
#include "net/answers/RewardAnswers.h"

namespace Client {

// ---- records ----

void BuyCourseData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "CourseId", CourseId);
  MJson::Parse(jd, "CourseName", CourseName);
  MJson::Parse(jd, "CourseImage", CourseImage);
  MJson::Parse(jd, "Stage", Stage);
  MJson::Parse(jd, "LessonNum", LessonNum);
  MJson::Parse(jd, "OriginalPrice", OriginalPrice);
  // A double, so a price with a fraction is kept, while OriginalPrice is a whole number.
  MJson::Parse(jd, "Price", Price);
  MJson::Parse(jd, "LimitNum", LimitNum);
  MJson::Parse(jd, "BuyNum", BuyNum);
  MJson::Parse(jd, "MallProductid", MallProductid);
  MJson::Parse(jd, "StartTime", StartTime);
  MJson::Parse(jd, "EndTime", EndTime);
  MJson::Parse(jd, "ChannelName", ChannelName);
  MJson::Parse(jd, "StartTimeSec", StartTimeSec);
  MJson::Parse(jd, "StartTimeLeft", StartTimeLeft);
  MJson::Parse(jd, "EndTimeSec", EndTimeSec);
  MJson::Parse(jd, "EndTimeLeft", EndTimeLeft);
}

void CityInfoData::ReadKeys(const JsonNode* jd) {
  // The three fields are optional, so a key that was not read stays apart from an empty text.
  MJson::Parse(jd, "id", id);
  MJson::Parse(jd, "name", name);
  MJson::Parse(jd, "parentId", parentId);
}

void InviteLogListData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "InviteId", InviteId);
  MJson::Parse(jd, "StudentId", StudentId);
  MJson::Parse(jd, "UserName", UserName);
  MJson::Parse(jd, "HeadPhoto", HeadPhoto);
  MJson::Parse(jd, "IsHelp", IsHelp);
  MJson::Parse(jd, "Fromusestate", Fromusestate);
  MJson::Parse(jd, "Tousestate", Tousestate);
}

void WeekSignData::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "Id", Id);
  MJson::Parse(jd, "Starttime", Starttime);
  MJson::Parse(jd, "Endtime", Endtime);
  // The day prizes stay unparsed texts here; a malformed array inside one shows only when its
  // reader parses it.
  MJson::Parse(jd, "Day1prize", Day1prize);
  MJson::Parse(jd, "Day2prize", Day2prize);
  MJson::Parse(jd, "Day3prize", Day3prize);
  MJson::Parse(jd, "Day4prize", Day4prize);
  MJson::Parse(jd, "Day5prize", Day5prize);
  MJson::Parse(jd, "Day6prize", Day6prize);
  MJson::Parse(jd, "Day7prize", Day7prize);
}

// ---- answers ----

void AddInviteRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "fromUserName", fromUserName); }

void AppleInnerPayLiveRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "resp", resp); }

void AppleInnerVerifyRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "resp", resp); }

void BuyCourseRsp::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "needPop", needPop);
  MJson::Parse(jd, "status", status);
  MJson::Parse(jd, "remindMsg", remindMsg);
  MJson::Parse(jd, "payStatus", payStatus);
  // Read last, so a refused status field before it leaves the offer null; check data before using
  // it.
  MJson::Parse(jd, "data", data);
}

void ExchangeProductRsp::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "lifeCount", lifeCount);
  MJson::Parse(jd, "learningCard", learningCard);
  MJson::Parse(jd, "rightAnswer", rightAnswer);
  MJson::Parse(jd, "videoUrl", videoUrl);
  MJson::Parse(jd, "coin", coin);
  MJson::Parse(jd, "coinCount", coinCount);
}

void GetCityInfoRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "data", data); }

void GetInviteRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "lifeCount", lifeCount); }

namespace {
// Reads an int key and says whether the object held it.
bool ReadHeld(const JsonNode* jd, const char* key, int32_t& field) {
  // MJson::Parse alone leaves the field as it was for a missing key, which would look the same as
  // a total of 0 that was sent.
  if (!Framework::UJson::JsonDataContainsKey(jd, key)) return false;
  MJson::Parse(jd, key, field);
  // Reached only when the value was read; a refused one throws above, and the caller's flag is not
  // assigned.
  return true;
}
}  // namespace

void GetPrizeRsp::ReadKeys(const JsonNode* jd) {
  // An answer with "coin" 0 and "learningCard" 5 sets heldCoin and heldLearningCard to true and
  // heldLifeCount to false: the coins become 0 and the lives stay. A refused "coin" leaves the
  // other two keys unread.
  heldCoin = ReadHeld(jd, "coin", coin);
  heldLifeCount = ReadHeld(jd, "lifeCount", lifeCount);
  heldLearningCard = ReadHeld(jd, "learningCard", learningCard);
}

void GetShareRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "lifeCount", lifeCount); }

void InviteLogRsp::ReadKeys(const JsonNode* jd) {
  // The list comes first, so fromUserName stays empty when the list is refused.
  MJson::Parse(jd, "data", data);
  MJson::Parse(jd, "fromUserName", fromUserName);
}

void UserPrizeRsp::ReadKeys(const JsonNode* jd) { MJson::Parse(jd, "data", data); }

void UserSignRsp::ReadKeys(const JsonNode* jd) {
  // Read before the prizes, so the current day survives a refused weekSign, which then stays null.
  MJson::Parse(jd, "days", days);
  MJson::Parse(jd, "weekSign", weekSign);
}

}  // namespace Client
