/*
 * Checks the game's in-memory records: growth counters and the life countdown, level results,
 * profile and sign-in data, works, ranks and map progress. The GameDataTest cases work on the
 * process-wide GameData and TimeTaskManager, so their fixture resets the tasks and installs a
 * fresh life answer before each one. They drive the countdown by advancing the host's clock and
 * calling Tick, and count the requests that reach its scripted HTTP. The other cases build their
 * own objects; the map cases load their sections from a JSON fixture and add level lists generated
 * by Levels.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/data/GameData.h"
#include "core/TimeTaskManager.h"
#include "core/messaging/MessageBusManager.h"
#include "engine/fakes/FakeHttp.h"
#include "engine/testing/TestHost.h"
#include "net/messages/CommonNetRequest.h"
#include "base/UJson.h"
#include "BuildPaths.h"

namespace Client {
namespace {

using Messaging::Bus::MessageBusManager;

// Collects the int messages posted under some keys.
struct IntMessages {
  // Build this before calling the code under test, so that a subscription exists for each key when
  // the messages are posted.
  explicit IntMessages(std::vector<std::string> keys) {
    for (auto& k : keys) subs.push_back({k, MessageBusManager::Subscribe<int>(k)});
  }
  std::vector<std::pair<std::string, int>> Take() {
    std::vector<std::pair<std::string, int>> out;
    // Drains one key after another in the constructor's order, so the result is grouped by key and
    // does not show the order of posting across keys.
    for (auto& [key, sub] : subs)
      while (sub->HasMessages()) {
        auto m = sub->GetNextMessage();
        out.emplace_back(m.MessageKey, m.MessageObject);
      }
    return out;
  }
  std::vector<std::pair<std::string, MessageBusManager::SubscriptionPtr<int>>> subs;
};

class GameDataTest : public ::testing::Test {
 protected:
  GameDataTest() {
    // Frames add no time of their own; the countdown cases move the clock only through Advance.
    host_.clock().set_frameStep(0);
    TimeTaskManager::Reset();
    GameData::lifeData().set_MylifeResData(std::make_shared<LifeRsp>());
    // As the client wires it: the countdown asks the request layer.
    GameLifeData::set_LifeInfoRequest([] { CommonNetRequest::Singleton().REQLifeTaskInfo(true); });
  }
  ~GameDataTest() override {
    // The hook is static and outlives the fixture, so it is taken out here rather than left for
    // the next test.
    GameLifeData::set_LifeInfoRequest(nullptr);
    TimeTaskManager::Reset();
  }
  // The life requests the catalogue sent (the host's scripted HTTP records them).
  int LifeRequests() {
    int n = 0;
    for (const auto& r : host_.http().requests())
      if (r.url.ends_with("/user/life")) ++n;
    return n;
  }
  engine::TestHost host_;
};

TEST_F(GameDataTest, GrowthSettersPostTheirKeys) {
  IntMessages bus({"update_Ability", "update_AbilityNext", "update_goldCoin", "update_lifeCount", "update_learningCard"});
  auto& g = GameData::growthNumData();
  g.set_GoldCoins(-5);
  // The stored value is clamped to 0, but the message still carries the -5 that was passed in, as
  // the expected list shows.
  EXPECT_EQ(g.GoldCoins(), 0);
  g.set_Ability(30);
  g.set_AbilityNext(50);
  g.set_LearningCard(2);
  g.set_LifeCount(4);
  EXPECT_EQ(g.Ability(), 30);
  // Learning cards and lives are written through to the current life answer as well, so the
  // setters need one to be installed.
  EXPECT_EQ(GameData::lifeData().MylifeResData()->learningCard, 2);
  EXPECT_EQ(GameData::lifeData().MylifeResData()->lifeCount, 4);
  auto got = bus.Take();
  // Gold was set first but is listed third, because Take follows the subscription order.
  std::vector<std::pair<std::string, int>> expected{{"update_Ability", 30},   {"update_AbilityNext", 50},
                                                    {"update_goldCoin", -5},  {"update_lifeCount", 4},
                                                    {"update_learningCard", 2}};
  EXPECT_EQ(got, expected);
}

TEST_F(GameDataTest, TenLivesStopTheCountdown) {
  auto life = GameData::lifeData().MylifeResData();
  life->lifeCountDown = 500;
  GameData::growthNumData().set_LifeCount(9);
  EXPECT_EQ(life->lifeCountDown, 500);
  // Nine lives leave the 500 seconds alone; the tenth sets the countdown to 0 in the shared life
  // answer.
  GameData::growthNumData().set_LifeCount(10);
  EXPECT_EQ(life->lifeCountDown, 0);
  EXPECT_EQ(life->lifeCount, 10);
}

TEST_F(GameDataTest, LifeAnswerFeedsTheCounters) {
  auto answer = std::make_shared<LifeRsp>();
  answer->lifeCount = 3;
  answer->learningCard = 7;
  // The answer is kept by pointer, not copied, and its 3 lives and 7 cards are passed on to the
  // growth counters, the reverse of the setters' direction.
  GameData::lifeData().set_MylifeResData(answer);
  EXPECT_EQ(GameData::lifeData().MylifeResData(), answer);
  EXPECT_EQ(GameData::growthNumData().LifeCount(), 3);
  EXPECT_EQ(GameData::growthNumData().LearningCard(), 7);
}

TEST_F(GameDataTest, CountdownFrom3601AsksForLivesOnItsSecondRunAndStops) {
  IntMessages bus({"update_lifeCountDown"});
  auto life = GameData::lifeData().MylifeResData();
  // The first run takes 3601 to 3600 without asking. The second finds 3600, takes it to 3599,
  // sends the request and ends the task, so the boundary is crossed exactly once.
  life->lifeCountDown = 3601;
  GameData::lifeData().StartLifeCountDown();
  GameData::lifeData().StartLifeCountDown();  // twice: still one task
  EXPECT_EQ(TimeTaskManager::TaskCount(), 1u);
  TimeTaskManager::Tick();  // the next main-loop step
  EXPECT_EQ(life->lifeCountDown, 3600);
  EXPECT_EQ(LifeRequests(), 0);
  host_.clock().Advance(1.0);
  TimeTaskManager::Tick();
  EXPECT_EQ(life->lifeCountDown, 3599);
  EXPECT_EQ(LifeRequests(), 1);
  EXPECT_EQ(GameData::lifeData().currentTimeId(), 0u);
  EXPECT_EQ(TimeTaskManager::TaskCount(), 0u);
  // Five more seconds change nothing, which shows the task is really gone and not merely waiting.
  // The two messages counted below are one for each run.
  host_.clock().Advance(5.0);
  TimeTaskManager::Tick();
  EXPECT_EQ(life->lifeCountDown, 3599);
  EXPECT_EQ(bus.Take().size(), 2u);
}

TEST_F(GameDataTest, AnAnswerThatRestartsTheCountdownKeepsTheNewTask) {
  auto life = GameData::lifeData().MylifeResData();
  // Starting at 1 lets the first run reach 0 without a request; the request comes on the run that
  // finds 0 already there.
  life->lifeCountDown = 1;
  host_.http().Reply("", 200, R"({"code":99999,"msg":"","lifeCount":3,"lifeCountDown":3000})");
  GameData::lifeData().StartLifeCountDown();
  TimeTaskManager::Tick();  // 1 -> 0
  host_.clock().Advance(1.0);
  TimeTaskManager::Tick();  // old 0: asks; the answer starts a new countdown
  EXPECT_EQ(LifeRequests(), 1);
  host_.Step(2);
  // Read again through lifeData rather than through the life pointer taken above, since an answer
  // can be installed as a new object.
  EXPECT_EQ(GameData::lifeData().MylifeResData()->lifeCountDown, 3000);
  // The run that asked also ends its own task. That clean-up must not wipe the id of the countdown
  // the answer started, or the new task could no longer be found by its id.
  EXPECT_NE(GameData::lifeData().currentTimeId(), 0u);
  EXPECT_EQ(TimeTaskManager::TaskCount(), 1u);
}

TEST_F(GameDataTest, NoCountdownWithoutTimeLeft) {
  GameData::lifeData().MylifeResData()->lifeCountDown = 0;
  GameData::lifeData().StartLifeCountDown();
  EXPECT_EQ(TimeTaskManager::TaskCount(), 0u);
}

TEST(GameLevelPass, UpdatesMakeMissingResults) {
  GameLevelPassData d;
  EXPECT_EQ(d.GetBestThroughResult(7), nullptr);
  // The first update for an unknown level creates its result with the other values at 0; later
  // updates change that same object, so the pointer r sees the new time.
  d.UpdateDataByCodeRow(7, 12);
  auto r = d.GetBestThroughResult(7);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->codeRows, 12);
  EXPECT_EQ(r->spendTime, 0);
  EXPECT_EQ(r->abilityValue, 0);
  d.UpdateDataByTime(7, 30);
  EXPECT_EQ(d.GetBestThroughResult(7), r);
  EXPECT_EQ(r->spendTime, 30);
}

TEST(GamePlayerInfo, AchievementTextsAndLists) {
  engine::TestHost host;  // the unreadable list is logged
  GamePlayerInfoData info;
  auto p = std::make_shared<UserProfile2Rsp>();
  p->throughCount = 5;
  // Milliseconds: 3725000 is 1 hour, 2 minutes and 5 seconds, shown as "01:02" with the seconds
  // dropped.
  p->totalCodeTime = 3725000;
  p->passRate = 62.5;
  p->avgLosetimes = 1.25;
  p->avgStar = 2.0;
  info.set_userProfileRsp(p);
  ASSERT_EQ(info.AchievementDesList.size(), 10u);
  EXPECT_EQ(info.AchievementDesList[0], "5");
  EXPECT_EQ(info.AchievementDesList[3], "01:02");
  EXPECT_EQ(info.AchievementDesList[4], "62.5%");
  EXPECT_EQ(info.AchievementDesList[5], "1.25");
  // An average of 2.0 is shown without decimals, while 1.25 keeps both of its own.
  EXPECT_EQ(info.AchievementDesList[7], "2");

  info.PauseJsonShareImageDataList(R"([{"type":"life","url":"http://a/l.png"},{"type":"invite","url":"u2"}])");
  ASSERT_TRUE(info.GetShareImageDataByType("invite"));
  EXPECT_EQ(info.GetShareImageDataByType("invite")->url, "u2");
  EXPECT_EQ(info.GetShareImageDataByType(""), nullptr);
  // Holds the list as it is now, to show that text which cannot be read leaves the earlier list in
  // place instead of emptying it.
  auto kept = info.ShareImageDataList();
  info.PauseJsonShareImageDataList("");
  info.PauseJsonShareImageDataList("{bad");
  EXPECT_EQ(info.ShareImageDataList(), kept);
  EXPECT_EQ(info.GetUpdateFileDataByType("guide"), nullptr);
  info.PauseJsonUpdateFileDataList(R"([{"type":"guide","version":3,"path":"g.zip"}])");
  EXPECT_EQ(info.GetUpdateFileDataByType("guide")->version, 3);

  auto invites = std::make_shared<InviteLogRsp>();
  invites->data = std::make_shared<RecordList<InviteLogListData>>();
  // Entries with IsHelp 0 are the ones counted, so 0, 1, 0 gives two.
  for (int help : {0, 1, 0}) {
    auto e = std::make_shared<InviteLogListData>();
    e->IsHelp = help;
    invites->data->push_back(e);
  }
  EXPECT_EQ(info.GetCanHelpCount(), 0);
  info.set_inviteRsp(invites);
  EXPECT_EQ(info.GetCanHelpCount(), 2);
  info.SetHeadImage(3, nullptr);  // nothing to keep
  EXPECT_FALSE(info.IsHaveSave(3));
}

TEST(GameWeekSign, DayPrizes) {
  engine::TestHost host;  // the unreadable day is logged
  GameWeekSignData w;
  EXPECT_EQ(w.GetWeekDataCount(), 0);
  auto answer = std::make_shared<UserSignRsp>();
  answer->days = 2;
  answer->weekSign = std::make_shared<WeekSignData>();
  answer->weekSign->Id = 9;
  // Each day's prizes arrive as JSON text inside the answer, and the getter hands them out as a
  // parsed list.
  answer->weekSign->Day1prize = R"([{"type":1,"count":50},{"type":2,"count":1}])";
  answer->weekSign->Day3prize = "";
  answer->weekSign->Day4prize = "not json";
  w.set_UserSign(answer);
  EXPECT_EQ(w.GetId(), 9);
  EXPECT_EQ(w.GetDay(), 2);
  // The count is the length of the week once an answer is there, not the number of days with
  // prizes: it is 7 although few days are filled.
  EXPECT_EQ(w.GetWeekDataCount(), 7);
  ASSERT_TRUE(w.GetWeekSignPrizeDataByDay(1));
  EXPECT_EQ(w.GetWeekSignPrizeDataByDay(1)->size(), 2u);
  EXPECT_EQ((*w.GetWeekSignPrizeDataByDay(1))[0]->count, 50);
  EXPECT_EQ(w.GetWeekSignPrizeDataByDay(3), nullptr);
  // A day whose text does not parse gives null, and so does day 8, which lies outside the week.
  // Days are counted from 1. Callers must check before using the list.
  EXPECT_EQ(w.GetWeekSignPrizeDataByDay(4), nullptr);
  EXPECT_EQ(w.GetWeekSignPrizeDataByDay(8), nullptr);
  EXPECT_EQ(w.UserSign(), answer);
}

TEST(GameDIYClass, PraiseAndLookups) {
  GameDIYClassData d;
  EXPECT_EQ(d.GetMyWorksMinWorkId(), -1);
  auto popular = std::make_shared<PopularRankRsp>();
  auto e = std::make_shared<DIYRankListData>();
  e->StudentId = 11;
  e->PraiseCount = 4;
  popular->data = std::make_shared<RecordList<DIYRankListData>>(RecordList<DIYRankListData>{e});
  d.set_PopularRankData(popular);
  d.AddPraiseByPopular(11);
  // Student 12 is not in the list, so this call changes nothing; the count of 5 comes from the
  // praise for 11 alone.
  d.AddPraiseByPopular(12);
  EXPECT_EQ(e->PraiseCount, 5);
  EXPECT_EQ(e->IsPraise, 1);
  d.AddPraiseByNewWorks(11);  // no answer: nothing
  // An answer whose data list was never set must behave like no answer at all, hence -1 again
  // below.
  auto mine = std::make_shared<MyWorksRsp>();
  d.set_MyWorksData(mine);
  EXPECT_EQ(d.GetMyWorksMinWorkId(), -1);
  mine->data = std::make_shared<RecordList<DIYRankListData>>();
  // The smaller id comes last here, and 20 is also the smallest, so the lookup of 30 below checks
  // a search by id rather than by position.
  for (int id : {30, 20}) {
    auto w = std::make_shared<DIYRankListData>();
    w->WorksId = id;
    mine->data->push_back(w);
  }
  EXPECT_EQ(d.GetMyWorksMinWorkId(), 20);
  EXPECT_EQ(d.GetMyWorksData(30)->WorksId, 30);
}

TEST(GameRank, EmptyBeforeAnswers) {
  GameRankData r;
  EXPECT_TRUE(r.GetAllRankList().empty());
  EXPECT_EQ(r.GetMyRankByWeek(), nullptr);
}

// ---- adventure map progress ----

std::shared_ptr<MyScenesRsp> LoadSections() {
  std::ifstream in(std::string(MIRVEX_TEST_DIR) + "/sections.json");
  std::stringstream s;
  s << in.rdbuf();
  auto rsp = std::make_shared<MyScenesRsp>();
  Framework::JsonNode node = Framework::UJson::ToObject(s.str());
  rsp->Parse(&node);
  return rsp;
}

// Builds levels with ids from 101 and numbers from 1. Those up to starsUpTo have one star, the
// next one is open without a star, and the rest are locked. Levels(10, 4) gives stars on 1 to 4,
// an open level 5 and locked levels 6 to 10. Levels 1 and 2 are free, and level 8 asks for 30
// stars.
std::shared_ptr<GameMapData::LevelList> Levels(int count, int starsUpTo) {
  auto list = std::make_shared<GameMapData::LevelList>();
  for (int i = 1; i <= count; ++i) {
    auto l = std::make_shared<MapListData>();
    l->Mapid = 100 + i;
    l->Mapno = i;
    l->Star = i <= starsUpTo ? 1 : 0;
    l->Islock = i <= starsUpTo + 1 ? 0 : 1;
    l->Isbuy = 0;
    l->Isfree = i <= 2 ? 1 : 0;
    l->Openstars = i == 8 ? 30 : 0;
    list->push_back(l);
  }
  return list;
}

TEST(GameMap, SectionQueriesOnTheFixture) {
  engine::TestHost host;
  GameMapData m;
  // Without sections the queries fall back to fixed answers: a count of 0, -1 for the highest
  // section, and section 1 as the current one.
  EXPECT_EQ(m.sectionCount(), 0);
  EXPECT_FALSE(m.AllSectionUnlock());
  EXPECT_EQ(m.GetMaxLockSection(), -1);
  EXPECT_EQ(m.GetCurrenUnLockSection(), 1);
  // Installing a new answer clears the dirty mark, so the mark has to be set before the call for
  // the check to mean anything.
  m.set_dirtySceneData(true);
  m.set_myScenesRspData(LoadSections());
  EXPECT_FALSE(m.dirtySceneData());
  // The calls run while the table is being filled, so they all see the same loaded sections.
  // Section 9 does not exist, and its fallbacks differ: -1 for levels and stars, 0 from
  // GetMapIsLock and 1 from IsLastScene.
  struct Case {
    const char* what;
    int got, expected;
  } cases[] = {
      {"sectionCount", m.sectionCount(), 3},
      {"GetMaxLockSection", m.GetMaxLockSection(), 3},
      {"GetCurrenUnLockSection", m.GetCurrenUnLockSection(), 2},
      {"GetMaxLockLevel(1) all passed", m.GetMaxLockLevel(1), 10},
      {"GetMaxLockLevel(2)", m.GetMaxLockLevel(2), 5},
      {"GetMaxLockLevel(9) missing", m.GetMaxLockLevel(9), -1},
      {"GetCurrenUnLockLevel", m.GetCurrenUnLockLevel(), 4},
      {"GetAllStar", m.GetAllStar(), 27},
      {"GetAllStarScenceCount", m.GetAllStarScenceCount(), 27},
      {"GetSectionNeedStars(3)", m.GetSectionNeedStars(3), 40},
      {"GetSectionNeedStars(9)", m.GetSectionNeedStars(9), -1},
      {"AllSectionUnlock", m.AllSectionUnlock(), 0},
      {"GetMapIsLock(3)", m.GetMapIsLock(3), 1},
      {"GetMapIsLock(9)", m.GetMapIsLock(9), 0},
      {"AllLevelUnLock(1)", m.AllLevelUnLock(1), 1},
      {"AllLevelUnLock(2)", m.AllLevelUnLock(2), 0},
      {"CanUnlockNextSection(2)", m.CanUnlockNextSection(2), 1},
      {"CanUnlockNextSection(3)", m.CanUnlockNextSection(3), 0},
      {"IsLastScene(2)", m.IsLastScene(2), 0},
      {"IsLastScene(3)", m.IsLastScene(3), 1},
      {"IsLastScene(9)", m.IsLastScene(9), 1},
      {"IsSceneLastLevel(3, 12)", m.IsSceneLastLevel(3, 12), 1},
      {"IsSceneLastLevel(3, 11)", m.IsSceneLastLevel(3, 11), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  ASSERT_TRUE(m.GetSceneData(2));
  EXPECT_EQ(m.GetSceneData(2)->ScenesInfo->Mapcount, 10);
  EXPECT_EQ(m.GetSceneData(4), nullptr);
}

TEST(GameMap, LevelQueriesAndUpdates) {
  engine::TestHost host;
  GameMapData m;
  m.set_myScenesRspData(LoadSections());
  // The sections alone carry no level lists, so level queries give -1 until AddMapLevel has run
  // for the section.
  EXPECT_EQ(m.GetFirstLevelStar(2), -1);
  m.AddMapLevel(2, Levels(10, 4));
  EXPECT_EQ(m.GetSectionAllLevelCount(2), 10);
  EXPECT_EQ(m.GetSectionAllLevelCount(5), 0);
  EXPECT_EQ(m.GetLevelAllStar(2), 4);
  // GetLevelData looks up by level number and GetLevelDataByID by map id; in this list number 3
  // has id 103 and number 5 has id 105.
  EXPECT_EQ(m.GetLevelData(2, 3)->Mapid, 103);
  EXPECT_EQ(m.GetLevelDataByID(2, 105)->Mapno, 5);
  EXPECT_EQ(m.GetLevelData(2, 11), nullptr);
  EXPECT_EQ(m.GetFirstLevelStar(2), 1);
  EXPECT_EQ(m.GetLastLevelStar(2), 0);

  m.UpdateStar(2, 2, 3);  // 1 star -> 3: the section gains 2
  // The section's total moves by the difference, not by the new value: 4 + (3 - 1) = 6. An unknown
  // level number leaves it at 6.
  EXPECT_EQ(m.GetSceneData(2)->Stars, 6);
  m.UpdateStar(2, 99, 3);
  EXPECT_EQ(m.GetSceneData(2)->Stars, 6);

  EXPECT_FALSE(m.ISNeedBuy(2, 1));  // free
  EXPECT_TRUE(m.ISNeedBuy(2, 3));
  // Purchases and unlocks are addressed by map id, while the queries around them take the level
  // number.
  m.UpdateLevelBuy(2, 103, 1);
  EXPECT_FALSE(m.ISNeedBuy(2, 3));
  // A level that does not exist counts as not needing a purchase.
  EXPECT_FALSE(m.ISNeedBuy(2, 42));

  EXPECT_TRUE(m.IsNeedHelpUnLockLevel(2, 8));  // locked, 30 stars to open, 28 collected
  m.UpdateLevelUnLock(2, 108, 0);
  EXPECT_FALSE(m.IsNeedHelpUnLockLevel(2, 8));
  EXPECT_FALSE(m.IsNeedHelpUnLockLevel(9, 8));
}

TEST(GameMap, FirstSeenCacheKeepsTheFirstCopy) {
  engine::TestHost host;
  GameMapData m;
  m.set_myScenesRspData(LoadSections());
  auto first = Levels(10, 4);
  m.AddMapLevel(2, first);
  m.AddCacheMapLevel(2, first);  // the current section: its highest playable level counts as shown
  auto cached = m.GetCacheMapListDataList(2);
  ASSERT_TRUE(cached);
  ASSERT_EQ(cached->size(), 10u);
  EXPECT_NE((*cached)[0], (*first)[0]);  // copies
  // Level 5 has no star in the source list. Its copy gets one because it is the highest open level
  // of the current section, which makes the cached index 5.
  EXPECT_EQ((*cached)[4]->Star, 1);
  EXPECT_EQ((*cached)[2]->Isfree, 0);  // only id, number, star and lock are copied
  EXPECT_EQ(m.GetCacheUnlockIndex(2), 5);
  // Level 6 is still locked in the cached copy, so unlocking it would be new to the player; an
  // unknown level is never reported as new.
  EXPECT_TRUE(m.ISFirstUnLock(2, 6));
  EXPECT_FALSE(m.ISFirstUnLock(2, 99));
  m.SetUnLock(2, 5, 1);
  EXPECT_EQ(m.GetCacheUnlockIndex(2), 6);

  // A later answer with nine stars replaces the live list, but the cache keeps its first copy, so
  // the two can differ from here on.
  auto second = Levels(10, 9);
  m.AddMapLevel(2, second);
  m.AddCacheMapLevel(2, second);
  EXPECT_EQ(m.GetMapLevel(2), second);
  EXPECT_EQ(m.GetCacheMapListDataList(2), cached);
  EXPECT_EQ(m.GetCacheMapListData(1, 99), nullptr);
  m.AddCacheMapLevel(1, Levels(10, 10));
  EXPECT_EQ(m.GetCacheMapListData(1, 99), nullptr);
  // With all ten levels passed there is no index to give, so the result is -1, the same as for
  // section 7, which was never cached.
  EXPECT_EQ(m.GetCacheUnlockIndex(1), -1);
  EXPECT_EQ(m.GetCacheUnlockIndex(7), -1);
  // The accessor returns the cache itself, not a copy, so clearing it here really empties it.
  m.cacheMapLevelList().clear();  // logout
  EXPECT_EQ(m.GetCacheMapListDataList(2), nullptr);
}

}  // namespace
}  // namespace Client
