/*
 * Checks how game events are turned into calls on the analytics kit. A fake kit is installed for
 * each test and keeps the calls it gets, so the tests read back the event name, arguments and
 * attributes. Calls pile up until the fake is cleared, which is why tests clear it between steps.
 * The sign-in part also draws on the shared login session.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "core/session/LoginSession.h"
#include "engine/fakes/FakeAnalyticsKit.h"
#include "engine/testing/TestHost.h"

namespace Client {
namespace {

class DataRecordTest : public ::testing::Test {
 protected:
  DataRecordTest() : kit_(std::make_shared<engine::FakeAnalyticsKit>()) { engine::AnalyticsKit::Install(kit_); }
  ~DataRecordTest() override { engine::AnalyticsKit::Install(nullptr); }
  // Returns the single call recorded since the last clear. A different count is reported as a
  // failure but doesn't stop the test, and at least one call must exist for back() to be valid.
  // The reference is into the fake's list, so it should not be used after Clear.
  const engine::FakeAnalyticsKit::Call& Only() {
    EXPECT_EQ(kit_->calls().size(), 1u);
    return kit_->calls().back();
  }
  engine::TestHost host_;
  std::shared_ptr<engine::FakeAnalyticsKit> kit_;
};

TEST_F(DataRecordTest, EventIdsAreTheLowerCaseNames) {
  EXPECT_EQ(DataRecord::EventId(DATA_RECORD_TYPE::CODE_LEVEL_CLICK), "code_level_click");
  EXPECT_EQ(DataRecord::EventId(DATA_RECORD_TYPE::CODE_REGISTER_CLICK), "code_register_click");
  EXPECT_EQ(DataRecord::EventId(DATA_RECORD_TYPE::CODE_GUIDE_ID), "code_guide_id");
  // Pins the numbers of two codes: an entry inserted ahead of them without its own value would
  // shift them and fail here.
  EXPECT_EQ(static_cast<int>(DATA_RECORD_TYPE::CODE_ADVENTURE_CHAPTER_CLICK), 97);
  EXPECT_EQ(static_cast<int>(DATA_RECORD_TYPE::CODE_LEVEL_WIN_NEXT_CLICK), 122);
}

TEST_F(DataRecordTest, ParametersBecomeTheCodesAttribute) {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_ADVENTURE_CHAPTER_CLICK, 3);
  const auto& c = Only();
  EXPECT_EQ(c.op, "Event");
  EXPECT_EQ(c.args.at(0), "code_adventure_chapter_click");
  // The attribute name comes from the code and the value is turned into text: 3 becomes "3", and
  // true below becomes "True" with a capital. Two strings fill the two names of their code in
  // order.
  EXPECT_EQ(c.attributes, (engine::AnalyticsAttributes{{"ChapterNo", "3"}}));
  kit_->Clear();
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_SETTING_MUSIC_CLICK, true);
  EXPECT_EQ(Only().attributes, (engine::AnalyticsAttributes{{"musicSwitchState", "True"}}));
  kit_->Clear();
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_INFO_EDIT_MODIFY_SUCCESS_CALLBACK, "old", "new");
  EXPECT_EQ(Only().attributes, (engine::AnalyticsAttributes{{"FixNameBefore", "old"}, {"FixNameAfter", "new"}}));
}

TEST_F(DataRecordTest, CodesWithoutAttributeAndEmptyLists) {
  // This code has no attribute name, so the event is sent and the 5 is dropped.
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LEVEL_LOSE_LOAD, 5);
  EXPECT_EQ(Only().args.at(0), "code_level_lose_load");
  EXPECT_TRUE(Only().attributes.empty());
  kit_->Clear();
  std::vector<std::string> none;
  // An empty list or a null pointer sends no event at all, unlike the form without a parameter,
  // which sends one with no attributes.
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_GUIDE_ID, none);
  // The cast gives the null a type, so that the overload taking a pointer to a list is chosen.
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_GUIDE_ID, static_cast<const std::vector<std::string>*>(nullptr));
  EXPECT_TRUE(kit_->calls().empty());
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_APP_STAR);
  EXPECT_TRUE(Only().attributes.empty());
  // Attributes never carry over.
  kit_->Clear();
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_GUIDE_ID, 4);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LOAD, 1);
  EXPECT_TRUE(kit_->calls().back().attributes.empty());
}

TEST_F(DataRecordTest, ChapterForm) {
  // A star count of -1 means none and is left out. Empty chapter or level text is left out in the
  // same way, each on its own, so the last case keeps the level and the stars.
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LEVEL_STARS, "2", "5", -1);
  EXPECT_EQ(Only().attributes, (engine::AnalyticsAttributes{{"chapterId", "2"}, {"levelId", "5"}}));
  kit_->Clear();
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LEVEL_STARS, std::string(), std::string(), -1);
  EXPECT_TRUE(Only().attributes.empty());
  kit_->Clear();
  DataRecord::RecordChapterEvent(DATA_RECORD_TYPE::CODE_LEVEL_STARS, "", "7", 3);
  EXPECT_EQ(Only().attributes, (engine::AnalyticsAttributes{{"levelId", "7"}, {"star", "3"}}));
}

TEST_F(DataRecordTest, LevelsItemsAndProfile) {
  // An empty level name and a negative user level are refused before the kit is reached.
  DataRecord::StartLevel("");
  DataRecord::SetUserLevel(-1);
  EXPECT_TRUE(kit_->calls().empty());
  DataRecord::StartLevel("101");
  DataRecord::FinishLevel("101");
  DataRecord::FailLevel("102");
  DataRecord::SetUserLevel(101);
  DataRecord::Buy(REWARDITEMTYPE::LEARNCARD, 2, 1.5);
  DataRecord::Use(REWARDITEMTYPE::LIFE, 1, 0);
  DataRecord::Bonus(REWARDITEMTYPE::COIN, 5, 0, 3);
  DataRecord::Pay(6, 2, 60);
  // One call each, in order: four for levels at index 0 to 3, then Buy, Use, Bonus and Pay at 4 to
  // 7. Item names are sent in lower case.
  ASSERT_EQ(kit_->calls().size(), 8u);
  EXPECT_EQ(kit_->calls()[4].op, "Buy");
  EXPECT_EQ(kit_->calls()[4].args.at(0), "learncard");
  EXPECT_EQ(kit_->calls()[5].args.at(0), "life");
  EXPECT_EQ(kit_->calls()[6].args.at(0), "coin");

  kit_->Clear();
  auto& dm = DataManager::Singleton();
  dm.Init();
  // Without a user id there is nobody to sign in, so no call is made.
  LoginSession::Current().SetUserId("");
  DataRecord::ProfileSignIn();
  EXPECT_TRUE(kit_->calls().empty());
  LoginSession::Current().SetUserId("1234");
  LoginSession::Current().SetKind(PLAYERLOGINTYPE::WX_LOGIN);
  DataRecord::ProfileSignIn();
  EXPECT_EQ(Only().op, "ProfileSignIn");
  // The login kind is sent as the name of its enumerator, not as a number.
  EXPECT_EQ(Only().args, (std::vector<std::string>{"1234", "WX_LOGIN"}));
  DataRecord::ProfileSignOff();
  EXPECT_EQ(kit_->calls().back().op, "ProfileSignOff");
  // The session is shared beyond this test, so the user id and kind set here are removed.
  LoginSession::Current().Clear();
}

}  // namespace
}  // namespace Client
