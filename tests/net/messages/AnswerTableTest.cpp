// The answers of the account, adventure and reward messages on the edge cases
// of their readers: where the keys stand, conversions, wrong kinds that end a
// reading, absent and empty lists.

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/TestHost.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/AdventureMessages.h"
#include "net/messages/RewardMessages.h"

namespace Client {
namespace {

class AnswerTableTest : public ::testing::Test {
 protected:
  engine::TestHost host_;
  bool Logged(const std::string& part) { return host_.log().Dump().find(part) != std::string::npos; }
};

TEST_F(AnswerTableTest, AccountRecordFromTheWholeAnswerOrFromData) {
  const std::string text =
      R"({"code":99999,"msg":"","lifeCount":5,"token":"top","userId":7,"data":{"token":"inner","userId":8}})";
  WeixinLoginRsp whole;
  whole.Parse(text);
  ASSERT_NE(whole.weixinLoginData(), nullptr);
  EXPECT_EQ(whole.weixinLoginData()->token, "top");
  EXPECT_EQ(whole.weixinLoginData()->userId, 7);
  EXPECT_EQ(whole.lifeCount, 5);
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
  broken.Parse(R"({"code":99999,"token":5,"lifeCount":6})");
  EXPECT_FALSE(broken.weixinLoginData()->token.has_value());
  EXPECT_EQ(broken.lifeCount, 6);
}

TEST_F(AnswerTableTest, IsBuyReadsOneAndTrueOnly) {
  struct Case {
    const char* value;
    bool expected;
    bool logged;
  };
  for (const Case& c : {Case{"1", true, false}, Case{"2", false, false}, Case{"true", true, false},
                        Case{"\"true\"", false, true}}) {
    GetStudentAndGameInfoRsp rsp;
    rsp.Parse(std::string(R"({"code":99999,"data":{"isBuy":)") + c.value + "}}");
    ASSERT_NE(rsp.data, nullptr) << c.value;
    EXPECT_EQ(rsp.data->isBuy, c.expected) << c.value;
    EXPECT_EQ(Logged("ToBool error. jd = "), c.logged) << c.value;
  }
  GetStudentAndGameInfoRsp none;
  none.Parse(R"({"code":99999})");
  EXPECT_EQ(none.data, nullptr);
}

TEST_F(AnswerTableTest, OpenAppKeepsTextsAndEmptyTextsLogTheClass) {
  OpenAppRsp rsp;
  rsp.Parse(R"({"code":99999,"lifeCount":3,"guideProgress":"0012","shareImageList":""})");
  EXPECT_EQ(rsp.guideProgress, "0012");
  EXPECT_EQ(rsp.lifeCount, 3);
  EXPECT_EQ(rsp.shareImageList, "");
  OpenAppRsp empty;
  empty.Parse("");
  EXPECT_TRUE(Logged("OpenAppRsp parse error. text is null. "));
  EXPECT_EQ(empty.code, 99999);
  GenerateTokenRsp token;
  token.Parse(R"({"code":99999,"expiredTime":9876543210123,"token":"x"})");
  EXPECT_EQ(token.expiredTime, 9876543210123);
}

TEST_F(AnswerTableTest, AdventureAnswers) {
  MyScenesRsp scenes;
  scenes.Parse(R"({"code":99999,"data":[{"Scenesid":1,"IsLock":1,"ScenesInfo":{"Mapcount":8}}],"rule":"a\nb"})");
  ASSERT_EQ(Items(scenes.data).size(), 1u);
  EXPECT_TRUE(Items(scenes.data)[0]->IsLock);
  EXPECT_EQ(Items(scenes.data)[0]->ScenesInfo->Mapcount, 8);
  EXPECT_EQ(scenes.rule, "a\nb");

  MapBuyProductRsp buy;
  buy.Parse(R"({"code":99999,"allMap":{"leftMaps":4},"oneMap":{"productId":9},"data":{"allMap":{"leftMaps":1}}})");
  EXPECT_EQ(buy.allMap->leftMaps, 4);
  EXPECT_EQ(buy.oneMap->productId, 9);

  AddThroughRsp through;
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
  for (const Case& c : {Case{"\"120\"", 120, false}, Case{"\"abc\"", -1, true}}) {
    LifeRsp life;
    life.Parse(std::string(R"({"code":99999,"lifeCountDown":)") + c.countDown + R"(,"learningCard":2})");
    EXPECT_EQ(life.lifeCountDown, c.expected);
    EXPECT_EQ(life.learningCard, 2);
    EXPECT_EQ(Logged("ToInt error. jd = abc"), c.logged);
  }
  LifeRsp numbers;
  numbers.Parse(R"({"code":99999,"prize":{"sharePrizeLife":1,"invitePrizeLife":"5"},"inviteCount":3,"maxLifeCount":10})");
  ASSERT_NE(numbers.prize, nullptr);
  EXPECT_FALSE(numbers.prize->sharePrizeLife.has_value());
  EXPECT_FALSE(numbers.prize->invitePrizeLife.has_value()) << "the record stops at its first failure";
  EXPECT_EQ(numbers.inviteCount, 3) << "the answer goes on after the record";
  EXPECT_EQ(numbers.maxLifeCount, 10);
}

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
  withNull.Parse(R"({"code":99999,"data":[null,{"Rank":1,"UserName":"a"}],"startTime":"s"})");
  ASSERT_EQ(Items(withNull.data).size(), 2u);
  EXPECT_EQ(Items(withNull.data)[0]->Rank, 0);
  EXPECT_EQ(Items(withNull.data)[1]->UserName, "a");
  EXPECT_EQ(withNull.startTime, "s");
  EXPECT_TRUE(Logged("RankListData parse error. jd is null. "));
}

TEST_F(AnswerTableTest, RewardRecords) {
  UserSignRsp sign;
  sign.Parse(R"({"code":99999,"days":3,"weekSign":{"Id":12,"Starttime":"a","Endtime":"b","Day1prize":"[]",)"
             R"("Day2prize":"[{\"type\":1,\"count\":5}]","Day3prize":[{"type":1}],"Day4prize":"[]"}})");
  ASSERT_NE(sign.weekSign, nullptr);
  EXPECT_EQ(sign.days, 3);
  EXPECT_EQ(sign.weekSign->Id, 12);
  EXPECT_EQ(sign.weekSign->Day2prize, R"([{"type":1,"count":5}])");
  EXPECT_FALSE(sign.weekSign->Day3prize.has_value());
  EXPECT_FALSE(sign.weekSign->Day4prize.has_value()) << "the record stops at Day3prize";

  GetCityInfoRsp city;
  city.Parse(R"({"code":99999,"data":[{"id":11,"name":"北京市","parentId":"1"},{"id":"31","name":"上海市"}]})");
  ASSERT_EQ(Items(city.data).size(), 2u);
  EXPECT_FALSE(Items(city.data)[0]->id.has_value());
  EXPECT_FALSE(Items(city.data)[0]->name.has_value());
  EXPECT_EQ(Items(city.data)[1]->name, "上海市");

  BuyCourseRsp course;
  course.Parse(R"({"code":99999,"data":{"Price":99,"StartTimeSec":4102444800123,"EndTimeLeft":2}})");
  EXPECT_DOUBLE_EQ(course.data->Price, 99.0);
  EXPECT_EQ(course.data->StartTimeSec, 4102444800123);
  BuyCourseRsp fraction;
  fraction.Parse(R"({"code":99999,"data":{"Price":99.9}})");
  EXPECT_DOUBLE_EQ(fraction.data->Price, 99.9);

  GetPrizeRsp prize;
  prize.Parse(R"({"code":99999,"coin":0,"lifeCount":6})");
  EXPECT_TRUE(prize.heldCoin);
  EXPECT_TRUE(prize.heldLifeCount);
  EXPECT_FALSE(prize.heldLearningCard);
}

}  // namespace
}  // namespace Client
