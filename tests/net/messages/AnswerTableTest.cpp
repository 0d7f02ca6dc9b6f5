// The answers of the account, adventure, reward, works and course messages on the edge cases
// of their readers: where the keys stand, conversions, wrong kinds that end a
// reading, absent and empty lists.

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/TestHost.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/AdventureMessages.h"
#include "net/messages/CourseMessages.h"
#include "net/messages/RewardMessages.h"
#include "net/messages/WorksMessages.h"

namespace Client {
namespace {

// Feeds literal JSON texts to the answer classes and checks what their fields hold afterwards and,
// in some tests, what was logged. GoogleTest builds a new fixture for each TEST_F, so host_ is set
// up before a body parses anything. The tests keep three outcomes apart: a value that fails its
// conversion gets a fallback and the reading goes on, a wrong kind inside a record ends that
// record, and a wrong kind in the answer's own keys ends the answer. readWhole() tells the last
// case from the other two.
class AnswerTableTest : public ::testing::Test {
 protected:
  engine::TestHost host_;
  // Searches all the text Dump() returns, not just the newest message. A test that expects a
  // message to be missing has to check that before it parses the input that causes it.
  bool Logged(const std::string& part) { return host_.log().Dump().find(part) != std::string::npos; }
};

TEST_F(AnswerTableTest, AccountRecordFromTheWholeAnswerOrFromData) {
  // The same keys stand at both levels with different values, so the result shows which level a
  // class reads: "top" and 7 come from the answer itself, "inner" from "data".
  const std::string text =
      R"({"code":99999,"msg":"","lifeCount":5,"token":"top","userId":7,"data":{"token":"inner","userId":8}})";
  // weixinLoginData() is filled from the answer's own keys here, and the nested "data" object must
  // not override them.
  WeixinLoginRsp whole;
  whole.Parse(text);
  ASSERT_NE(whole.weixinLoginData(), nullptr);
  EXPECT_EQ(whole.weixinLoginData()->token, "top");
  EXPECT_EQ(whole.weixinLoginData()->userId, 7);
  EXPECT_EQ(whole.lifeCount, 5);
  // This class takes its record from "data", so the same text gives "inner" instead of "top".
  LoginByMobileRsp inData;
  inData.Parse(text);
  ASSERT_NE(inData.data, nullptr);
  EXPECT_EQ(inData.data->token, "inner");
  StudentNoLoginRsp student;
  student.Parse(R"({"code":99999,"token":"s","userId":3,"lifeCount":4})");
  EXPECT_EQ(student.weixinLoginData()->token, "s");
  EXPECT_EQ(student.weixinLoginData()->userId, 3);
  EXPECT_EQ(student.lifeCount, 4);
  // A failure inside the record still lets "lifeCount" be read.
  PCTokenLoginRsp broken;
  // The number 5 is a wrong kind for the text "token", so token stays without a value instead of
  // becoming "5".
  broken.Parse(R"({"code":99999,"token":5,"lifeCount":6})");
  EXPECT_FALSE(broken.weixinLoginData()->token.has_value());
  EXPECT_EQ(broken.lifeCount, 6);
}

// A flag is true for the number 1 and for the bool true. The number 2 gives false without a
// message, while the text "true" gives false with one.
TEST_F(AnswerTableTest, IsBuyReadsOneAndTrueOnly) {
  struct Case {
    const char* value;
    bool expected;
    bool logged;
  };
  // The case that logs stands last on purpose: host_ is shared by all turns of the loop, so
  // putting it earlier would break the checks that expect no message.
  for (const Case& c : {Case{"1", true, false}, Case{"2", false, false}, Case{"true", true, false},
                        Case{"\"true\"", false, true}}) {
    GetStudentAndGameInfoRsp rsp;
    rsp.Parse(std::string(R"({"code":99999,"data":{"isBuy":)") + c.value + "}}");
    ASSERT_NE(rsp.data, nullptr) << c.value;
    EXPECT_EQ(rsp.data->isBuy, c.expected) << c.value;
    EXPECT_EQ(Logged("ToBool error. jd = "), c.logged) << c.value;
  }
  // With no "data" key no record is made, so callers must test data for null before they read
  // isBuy.
  GetStudentAndGameInfoRsp none;
  none.Parse(R"({"code":99999})");
  EXPECT_EQ(none.data, nullptr);
}

TEST_F(AnswerTableTest, OpenAppKeepsTextsAndEmptyTextsLogTheClass) {
  OpenAppRsp rsp;
  // "guideProgress" is a text, and its leading zeros have to survive: "0012" must not turn into
  // 12.
  rsp.Parse(R"({"code":99999,"lifeCount":3,"guideProgress":"0012","shareImageList":""})");
  EXPECT_EQ(rsp.guideProgress, "0012");
  EXPECT_EQ(rsp.lifeCount, 3);
  EXPECT_EQ(rsp.shareImageList, "");
  OpenAppRsp empty;
  empty.Parse("");
  EXPECT_TRUE(Logged("OpenAppRsp parse error. text is null. "));
  // An empty text also leaves code at 99999, the value the parsed answers here carry, so code
  // alone does not show that anything was read.
  EXPECT_EQ(empty.code, 99999);
  GenerateTokenRsp token;
  // 9876543210123 is above 2147483647, the largest 32-bit int, so expiredTime needs a 64-bit
  // field.
  token.Parse(R"({"code":99999,"expiredTime":9876543210123,"token":"x"})");
  EXPECT_EQ(token.expiredTime, 9876543210123);
}

TEST_F(AnswerTableTest, AdventureAnswers) {
  MyScenesRsp scenes;
  // IsLock arrives as the number 1 and is read as a bool. In this raw string \n is still a JSON
  // escape; the parser turns it into the line break that the check on rule expects.
  scenes.Parse(R"({"code":99999,"data":[{"Scenesid":1,"IsLock":1,"ScenesInfo":{"Mapcount":8}}],"rule":"a\nb"})");
  ASSERT_EQ(Items(scenes.data).size(), 1u);
  EXPECT_TRUE(Items(scenes.data)[0]->IsLock);
  EXPECT_EQ(Items(scenes.data)[0]->ScenesInfo->Mapcount, 8);
  EXPECT_EQ(scenes.rule, "a\nb");

  MapBuyProductRsp buy;
  // "allMap" stands both in the answer and inside "data". The expected 4 proves the outer one is
  // read; 1 would mean the reader went into "data".
  buy.Parse(R"({"code":99999,"allMap":{"leftMaps":4},"oneMap":{"productId":9},"data":{"allMap":{"leftMaps":1}}})");
  EXPECT_EQ(buy.allMap->leftMaps, 4);
  EXPECT_EQ(buy.oneMap->productId, 9);

  AddThroughRsp through;
  // Two kinds of absent key show here: addCoin falls back to 0, while starScore stays without a
  // value, so a caller can tell a missing score from a score of zero.
  through.Parse(R"({"code":99999,"msg":"","star":3})");
  EXPECT_EQ(through.star, 3);
  EXPECT_EQ(through.addCoin, 0);
  EXPECT_FALSE(through.starScore.has_value());

  MyMapListRsp levels;
  levels.Parse(R"({"code":99999,"data":[{"Mapid":101,"Mapno":1}]})");
  EXPECT_EQ(Items(levels.data)[0]->Videourl, "") << "no tutorial";
}

TEST_F(AnswerTableTest, LifeRecordConversions) {
  struct Case {
    const char* countDown;
    int expected;
    bool logged;
  };
  // A number sent as text is converted, "120" to 120. Text that is no number gives -1 and a
  // message, and learningCard after it is still read. The failing case comes last because its
  // message stays in the shared log.
  for (const Case& c : {Case{"\"120\"", 120, false}, Case{"\"abc\"", -1, true}}) {
    LifeRsp life;
    life.Parse(std::string(R"({"code":99999,"lifeCountDown":)") + c.countDown + R"(,"learningCard":2})");
    EXPECT_EQ(life.lifeCountDown, c.expected);
    EXPECT_EQ(life.learningCard, 2);
    EXPECT_EQ(Logged("ToInt error. jd = abc"), c.logged);
  }
  LifeRsp numbers;
  // sharePrizeLife does not take the number 1, so it gets no value. invitePrizeLife has an
  // acceptable text, "5", but is never reached.
  numbers.Parse(R"({"code":99999,"prize":{"sharePrizeLife":1,"invitePrizeLife":"5"},"inviteCount":3,"maxLifeCount":10})");
  ASSERT_NE(numbers.prize, nullptr);
  EXPECT_FALSE(numbers.prize->sharePrizeLife.has_value());
  EXPECT_FALSE(numbers.prize->invitePrizeLife.has_value()) << "the record stops at its first failure";
  EXPECT_EQ(numbers.inviteCount, 3) << "the answer goes on after the record";
  EXPECT_EQ(numbers.maxLifeCount, 10);
}

// Callers see three different things: a null pointer for an absent list, an empty list for [], and
// a full-length list when an entry is null.
TEST_F(AnswerTableTest, RankListsAbsentEmptyAndWithNull) {
  AllRankRsp absent;
  absent.Parse(R"({"code":99999,"myRank":{"Rank":4}})");
  EXPECT_EQ(absent.data, nullptr);
  EXPECT_EQ(absent.myRank->Rank, 4);
  AllRankRsp empty;
  empty.Parse(R"({"code":99999,"data":[]})");
  ASSERT_NE(empty.data, nullptr);
  EXPECT_TRUE(empty.data->empty());
  WeekRankRsp withNull;
  // The null entry keeps its place as a record with initial values, so the list has two entries,
  // Rank 0 at index 0 and "a" at index 1. Dropping it would shift the later ranks.
  withNull.Parse(R"({"code":99999,"data":[null,{"Rank":1,"UserName":"a"}],"startTime":"s"})");
  ASSERT_EQ(Items(withNull.data).size(), 2u);
  EXPECT_EQ(Items(withNull.data)[0]->Rank, 0);
  EXPECT_EQ(Items(withNull.data)[1]->UserName, "a");
  EXPECT_EQ(withNull.startTime, "s");
  EXPECT_TRUE(Logged("RankListData parse error. jd is null. "));
}

TEST_F(AnswerTableTest, RewardRecords) {
  UserSignRsp sign;
  // Each day's prize is expected as a text that itself contains JSON. Day2prize loses one level of
  // escaping and stays a text for a later parse, while Day3prize is a real array and therefore a
  // wrong kind.
  sign.Parse(R"({"code":99999,"days":3,"weekSign":{"Id":12,"Starttime":"a","Endtime":"b","Day1prize":"[]",)"
             R"("Day2prize":"[{\"type\":1,\"count\":5}]","Day3prize":[{"type":1}],"Day4prize":"[]"}})");
  ASSERT_NE(sign.weekSign, nullptr);
  EXPECT_EQ(sign.days, 3);
  EXPECT_EQ(sign.weekSign->Id, 12);
  EXPECT_EQ(sign.weekSign->Day2prize, R"([{"type":1,"count":5}])");
  EXPECT_FALSE(sign.weekSign->Day3prize.has_value());
  EXPECT_FALSE(sign.weekSign->Day4prize.has_value()) << "the record stops at Day3prize";

  GetCityInfoRsp city;
  // The city id has to be a text. The number 11 ends the first record before its name is read, but
  // the second city, with "31", is read in full.
  city.Parse(R"({"code":99999,"data":[{"id":11,"name":"北京市","parentId":"1"},{"id":"31","name":"上海市"}]})");
  ASSERT_EQ(Items(city.data).size(), 2u);
  EXPECT_FALSE(Items(city.data)[0]->id.has_value());
  EXPECT_FALSE(Items(city.data)[0]->name.has_value());
  EXPECT_EQ(Items(city.data)[1]->name, "上海市");

  BuyCourseRsp course;
  // Price is a double that accepts both 99 and 99.9. StartTimeSec holds 4102444800123, which does
  // not fit in 32 bits.
  course.Parse(R"({"code":99999,"data":{"Price":99,"StartTimeSec":4102444800123,"EndTimeLeft":2}})");
  EXPECT_DOUBLE_EQ(course.data->Price, 99.0);
  EXPECT_EQ(course.data->StartTimeSec, 4102444800123);
  BuyCourseRsp fraction;
  fraction.Parse(R"({"code":99999,"data":{"Price":99.9}})");
  EXPECT_DOUBLE_EQ(fraction.data->Price, 99.9);

  GetPrizeRsp prize;
  // The held flags record that a key was present, not that its value is above zero: coin is 0 and
  // heldCoin is still true, while the absent learningCard gives false.
  prize.Parse(R"({"code":99999,"coin":0,"lifeCount":6})");
  EXPECT_TRUE(prize.heldCoin);
  EXPECT_TRUE(prize.heldLifeCount);
  EXPECT_FALSE(prize.heldLearningCard);
}

TEST_F(AnswerTableTest, WorksListsAbsentEmptyAndFull) {
  // A missing list does not count as a failed reading: data is null, yet readWhole() is true.
  GetPopularRsp absent;
  absent.Parse(R"({"code":99999,"msg":""})");
  EXPECT_EQ(absent.data, nullptr);
  EXPECT_TRUE(absent.readWhole());
  GetPopularRsp empty;
  empty.Parse(R"({"code":99999,"data":[]})");
  ASSERT_NE(empty.data, nullptr);
  EXPECT_TRUE(empty.data->empty());
  GetPopularRsp three;
  three.Parse(R"({"code":99999,"data":[{"workId":1,"rank":"1"},{"workId":2,"workName":"b"},{"workId":3}]})");
  ASSERT_EQ(Items(three.data).size(), 3u);
  // Entries keep the order of the text, so index i holds workId i + 1, that is 1, 2 and 3.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Items(three.data)[i]->workId, i + 1);
  EXPECT_EQ(Items(three.data)[0]->rank, "1");
  EXPECT_EQ(Items(three.data)[1]->workName, "b");
}

TEST_F(AnswerTableTest, AWrongKindEndsOnlyThatWork) {
  GetTopNewRsp rsp;
  // The number 12 for the text workName stops the first work after workId 7, so its praiseCount of
  // 5 is never taken. The second work starts afresh and is read to its end.
  rsp.Parse(R"({"code":99999,"data":[{"workId":7,"workName":12,"praiseCount":5},{"workId":8,"workName":"n","praiseCount":2}]})");
  ASSERT_EQ(Items(rsp.data).size(), 2u);
  const WorkInfoData& broken = *Items(rsp.data)[0];
  EXPECT_EQ(broken.workId, 7);
  EXPECT_EQ(broken.workName, "");
  EXPECT_EQ(broken.praiseCount, 0) << "the keys after the failure keep their initial values";
  EXPECT_EQ(Items(rsp.data)[1]->workName, "n");
  EXPECT_EQ(Items(rsp.data)[1]->praiseCount, 2);
  EXPECT_TRUE(rsp.readWhole()) << "a record's failure does not end the answer";
  // In the answer's own keys a wrong kind ends the reading.
  WorksStatusRsp status;
  // status takes no fraction: 1.5 is not cut to 1, and the field keeps 0. Because the key belongs
  // to the answer itself, readWhole() turns false.
  status.Parse(R"({"code":99999,"status":1.5})");
  EXPECT_FALSE(status.readWhole());
  EXPECT_EQ(status.status, 0);
}

TEST_F(AnswerTableTest, WorksRecordsAsTheServerSpellsThem) {
  PopularStarRsp star;
  // The reader looks for the key "HeahPhoto" exactly as spelled. Changing the field or key to
  // "HeadPhoto" would pick up "wrong" here.
  star.Parse(R"({"code":99999,"data":{"StudentId":3,"HeadPhoto":"wrong","HeahPhoto":"right","PraiseCount":9}})");
  ASSERT_NE(star.data, nullptr);
  EXPECT_EQ(star.data->HeahPhoto, "right");
  EXPECT_EQ(star.data->PraiseCount, 9);
  PopularStarRsp onlyHead;
  onlyHead.Parse(R"({"code":99999,"data":{"HeadPhoto":"x"}})");
  EXPECT_EQ(onlyHead.data->HeahPhoto, "");

  OperateMyWorkRsp operate;
  // In this answer "data" is a plain text, not a record.
  operate.Parse(R"({"code":99999,"msg":"","data":"已删除"})");
  EXPECT_EQ(operate.data, "已删除");

  GetWorkInfoRsp info;
  info.Parse(R"({"code":99999,"msg":"作品详情","data":{"workId":17,"isPublish":1}})");
  EXPECT_EQ(info.msg, "作品详情");
  // Reading msg through the base class must give the same text, since code that holds only an
  // NHReceiver sees that one.
  EXPECT_EQ(static_cast<NHReceiver&>(info).msg, "作品详情");
  EXPECT_EQ(info.data->isPublish, 1);

  struct Case {
    const char* value;
    int expected;
    bool logged;
  };
  // isPraised accepts a number or a numeric text. "abc" gives -1, which differs from both 0 and 1,
  // and stands last because of its log message.
  for (const Case& c : {Case{"\"1\"", 1, false}, Case{"0", 0, false}, Case{"\"abc\"", -1, true}}) {
    WorkPraiseRsp praise;
    praise.Parse(std::string(R"({"code":99999,"data":{"isPraised":)") + c.value + "}}");
    ASSERT_NE(praise.data, nullptr) << c.value;
    EXPECT_EQ(praise.data->isPraised, c.expected) << c.value;
    EXPECT_EQ(Logged("ToInt error. jd = abc"), c.logged) << c.value;
  }

  GetHomeworkListRsp homework;
  // Lists nest inside records at two levels: lesson 5 holds section 1, which holds work 4.
  homework.Parse(R"({"code":99999,"data":{"lessonId":5,"sectionList":[{"sectionId":1,"workList":[{"workId":4}]}]}})");
  EXPECT_EQ(Items(Items(homework.data->sectionList)[0]->workList)[0]->workId, 4);

  GetQiniuUpTokenRsp token;
  token.Parse(R"({"code":99999,"upToken":"t","bucket":"b","domain":"https://cdn/"})");
  EXPECT_EQ(token.upToken, "t");
  EXPECT_EQ(token.domain, "https://cdn/");
}

TEST_F(AnswerTableTest, ARecordKeyHoldingNoObjectEndsTheAnswer) {
  // A number, a text and an array are all refused where one record is expected. Even an array with
  // a fitting object in it is not unwrapped.
  for (const char* data : {"7", "\"x\"", "[{\"lessonId\":3}]"}) {
    SCOPED_TRACE(data);
    GetConfRsp rsp;
    rsp.Parse(std::string(R"({"code":99999,"data":)") + data + "}");
    EXPECT_EQ(rsp.data, nullptr);
    EXPECT_FALSE(rsp.readWhole());
  }
  // An explicit null differs from an absent key: it gives a record with initial values and a
  // message, whereas an absent "data" leaves the pointer null.
  GetConfRsp null;
  null.Parse(R"({"code":99999,"data":null})");
  ASSERT_NE(null.data, nullptr) << "null is held: an empty record";
  EXPECT_TRUE(null.readWhole());
  EXPECT_TRUE(Logged("GetConfData parse error. jd is null. "));
}

TEST_F(AnswerTableTest, StarPrizesReadTheirFlagsAsBool) {
  GetLastCoursePrizeRsp prize;
  // Both spellings of a flag, true and 1, are accepted as a bool.
  prize.Parse(R"({"code":99999,"data":{"coursePrizeId":4,"index":2,"prizeType":1,"starCondition":6,)"
              R"("isAccept":true,"needAddress":1}})");
  ASSERT_NE(prize.data, nullptr);
  EXPECT_TRUE(prize.data->isAccept);
  EXPECT_TRUE(prize.data->needAddress);
  EXPECT_EQ(prize.data->prizeType, 1);
  EXPECT_EQ(prize.data->starCondition, 6);
  GetLastCoursePrizeRsp asInt;
  asInt.Parse(R"({"code":99999,"data":{"prizeType":true}})");
  EXPECT_EQ(asInt.data->prizeType, 0) << "an int key does not take a bool";
}

TEST_F(AnswerTableTest, LessonsWithTheirSectionsAndSelectionMarks) {
  GetLessonListRsp lessons;
  // Section ids run on across the lessons, 1 to 3 and then 4 to 6, so a section filed under the
  // wrong lesson shows up.
  lessons.Parse(R"({"code":99999,"data":{"currentLessonId":11,"havenStarNum":2,"totalStarNum":4,"lessons":[)"
                R"({"lessonId":11,"isSelect":1,"starSectionNumList":"1,3","sections":[{"sectionId":1},{"sectionId":2},{"sectionId":3}]},)"
                R"({"lessonId":12,"isSelect":0,"sections":[{"sectionId":4},{"sectionId":5},{"sectionId":6,"sectionStatus":2}]}]}})");
  ASSERT_NE(lessons.data, nullptr);
  // list refers to data owned by lessons, so lessons must stay alive while it is used.
  const auto& list = Items(lessons.data->lessons);
  ASSERT_EQ(list.size(), 2u);
  for (size_t l = 0; l < 2; ++l) {
    ASSERT_EQ(Items(list[l]->sections).size(), 3u);
    // The expected id is l * 3 + s + 1; the last section of the second lesson, l = 1 and s = 2,
    // gives 6.
    for (size_t s = 0; s < 3; ++s) EXPECT_EQ(Items(list[l]->sections)[s]->sectionId, static_cast<int>(l * 3 + s + 1));
  }
  EXPECT_TRUE(list[0]->isSelect);
  EXPECT_FALSE(list[1]->isSelect);
  EXPECT_EQ(list[0]->starSectionNumList, "1,3");
  EXPECT_EQ(Items(list[1]->sections)[2]->sectionStatus, 2);
  EXPECT_EQ(lessons.data->starPrizeList, nullptr);

  GetCourseListRsp courses;
  // Course 57 stands in two lists, and each list is read separately: the formal one carries its
  // stage, the general one adds course 58. The absent experience list stays null instead of
  // becoming empty.
  courses.Parse(R"({"code":99999,"data":{"currentCourseId":57,"formalCourseList":[{"courseId":57,"stage":"L1"}],)"
                R"("courseList":[{"courseId":57},{"courseId":58,"isSelect":1}]}})");
  ASSERT_NE(courses.data, nullptr);
  EXPECT_EQ(courses.data->experienceCourseList, nullptr);
  ASSERT_EQ(Items(courses.data->formalCourseList).size(), 1u);
  EXPECT_EQ(Items(courses.data->formalCourseList)[0]->stage, "L1");
  EXPECT_FALSE(Items(courses.data->formalCourseList)[0]->isSelect) << "absent";
  ASSERT_EQ(Items(courses.data->courseList).size(), 2u);
  EXPECT_TRUE(Items(courses.data->courseList)[1]->isSelect);
}

TEST_F(AnswerTableTest, AFractionalVideoTimeEndsTheSection) {
  GetLessonSectionRsp section;
  // videoTime takes whole numbers only. At 12.5 the section stops: the two keys before it keep 31
  // and 2, and those checked after it keep "" and 0.
  section.Parse(R"({"code":99999,"data":{"sectionId":31,"sectionNum":2,"videoTime":12.5,"videoUrl":"v","videoUrl2":"enc","workId":9}})");
  ASSERT_NE(section.data, nullptr);
  EXPECT_EQ(section.data->sectionId, 31);
  EXPECT_EQ(section.data->sectionNum, 2);
  EXPECT_EQ(section.data->videoTime, 0);
  EXPECT_EQ(section.data->videoUrl2, "");
  EXPECT_EQ(section.data->workId, 0);

  GetSectionListRsp holiday;
  // A whole videoTime of 60 is read, and the keys after the section list still reach the record.
  holiday.Parse(R"({"code":99999,"data":{"sections":[{"sectionId":1,"videoTime":60}],"lessonId":90,"lessonName":"寒假课"}})");
  EXPECT_EQ(Items(holiday.data->sections)[0]->videoTime, 60);
  EXPECT_EQ(holiday.data->lessonName, "寒假课");
  GetConfRsp none;
  none.Parse(R"({"code":99999})");
  EXPECT_EQ(none.data, nullptr);
  GetRemindListRsp reminders;
  reminders.Parse(R"({"code":99999,"data":[{"id":1,"title":"t","jumpPlat":2,"classStarTime":1700000000}]})");
  EXPECT_EQ(Items(reminders.data)[0]->classStarTime, 1700000000);
}

}  // namespace
}  // namespace Client
