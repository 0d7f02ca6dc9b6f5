// The prompts that follow a login against the peer: the weekly sign-in and
// the system prizes; and the store review's reward.

#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "account/rewards/UIUserPrizePanel.h"
#include "account/rewards/UIWeekSignInPanel.h"
#include "adventure/LifeConfigData.h"
#include "config/TextConfig.h"
#include "core/Scene.h"
#include "resource/RBlueprint.h"
#include "ui/UITools.h"

namespace Client::test {
namespace {

const std::string kWeek = "UIWindowRoot/UIWeekSignInPanel/Panel/";
const std::string kPrize = "UIWindowRoot/UIUserPrizePanel/Panel/";

class PromptWindowsTest : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    id = LogIn();
    Scene::Singleton().Init(SceneType::Begin, {});
    PromptManager::Singleton().Init();
  }
  // Runs the next queued prompt; false when none was queued.
  bool NextPrompt() {
    if (PromptManager::Singleton().GameCount() == 0) return false;
    PromptManager::Singleton().DoNext();
    host().Step(2);
    return true;
  }
  UIWeekSignInPanel* QueueWeek() {
    CommonNetRequest::Singleton().REQWeekSgin();
    EXPECT_TRUE(Settle());
    EXPECT_TRUE(NextPrompt());
    return Window<UIWeekSignInPanel>(UIWeekSignInPanel::kPath);
  }
  // (past mark, today look, label) of each day cell.
  std::vector<std::string> Days(UIWeekSignInPanel& w) {
    std::vector<std::string> out;
    for (const auto& d : w.days())
      out.push_back(std::string(d->haveGo->activeSelf() ? "past" : d->seleteGo->activeSelf() ? "today" : "later") +
                    " " + d->dayText->text());
    return out;
  }
  UIUserPrizePanel* QueuePrizes() {
    CommonNetRequest::Singleton().RequestUserPrize();
    EXPECT_TRUE(Settle());
    EXPECT_TRUE(NextPrompt());
    return Window<UIUserPrizePanel>(UIUserPrizePanel::kPath);
  }
  std::vector<std::string> Cells(UIUserPrizePanel& w) {
    std::vector<std::string> out;
    for (const auto& c : w.cells()) out.push_back(c->count->text());
    return out;
  }
  int64_t id = 0;
};

TEST_F(PromptWindowsTest, TheWeekShowsPastTodayAndLaterDays) {
  peer().db().SetSetting("weekSign.day", "3");
  UIWeekSignInPanel* w = QueueWeek();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Shown(UIWeekSignInPanel::kPath));
  EXPECT_EQ(host().TextOf(kWeek + "Time"), "2026-12-28-2027-01-03");
  std::vector<std::string> expected;
  for (int d = 1; d <= 7; ++d)
    expected.push_back(std::string(d < 3 ? "past" : d == 3 ? "today" : "later") + " " + TextConfig::GetString(1051 + d));
  EXPECT_EQ(Days(*w), expected);
  EXPECT_EQ(w->days()[0]->dayText->text(), "第一天");
  auto* prize = w->days()[2]->rewardItems[0].get();
  EXPECT_EQ(prize->countText->text(), "x10");
  EXPECT_EQ(prize->iconImg->sprite(), UITools::GetRewardImageByType(REWARDITEMTYPE::COIN));
  EXPECT_EQ(w->days()[2]->rewardItems[1]->countText->text(), "x0") << "a cell beyond the day's prizes is left";
  EXPECT_FALSE(w->days()[2]->rewardItems[1]->sceneObject().activeSelf()) << "and not shown";
}

// The claim sends the period's id; its reward window shows the day's prizes
// and, dismissed in the Begin scene, runs the next prompt. A failed claim
// keeps the window.
TEST_F(PromptWindowsTest, TheClaimTakesTodaysPrizes) {
  peer().db().SetSetting("weekSign.day", "3");
  UIWeekSignInPanel* w = QueueWeek();
  ASSERT_NE(w, nullptr);
  int next = 0;
  PromptManager::Singleton().AddGameAction([&] { ++next; });
  ASSERT_TRUE(host().Tap(kWeek + "GetBtn"));
  ASSERT_TRUE(Settle());
  auto sent = peer().journal().For("/api/user/getPrize");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].First("prizeType"), "6");
  EXPECT_EQ(sent[0].First("id"), "12");
  host().Step(2);
  EXPECT_FALSE(Shown(UIWeekSignInPanel::kPath));
  EXPECT_EQ(RewardRows(), std::vector<std::string>{"x10"});
  EXPECT_EQ(GameData::growthNumData().GoldCoins(), 110);
  EXPECT_EQ(next, 0);
  CloseReward();
  EXPECT_EQ(next, 1);

  // The day is taken: a second claim fails and the window stays.
  UIManager::ShowWindow(UIWeekSignInPanel::kPath);
  host().Step(2);
  w->OnGetReward();
  ASSERT_TRUE(Settle());
  host().Step(2);
  EXPECT_TRUE(Shown(UIWeekSignInPanel::kPath));
  EXPECT_FALSE(Shown(RewardPanel::kPath));
}

TEST_F(PromptWindowsTest, DayCellsBeyondOrShortOfSeven) {
  CommonNetRequest::Singleton().REQWeekSgin();
  ASSERT_TRUE(Settle());
  auto* w = UIManager::Singleton().AddWindow<UIWeekSignInPanel>(UIWeekSignInPanel::kPath, true);
  ASSERT_NE(w, nullptr);
  // An eighth cell: left as the template has it.
  engine::SceneObject* extra = RBlueprint::Instantiate(&w->parent->GetChild(0)->sceneObject(), w->parent.get());
  extra->GetComponent<WeekSignInItem>()->dayText->set_text("template");
  w->Init();
  ASSERT_EQ(w->days().size(), 8u);
  UIManager::ShowWindow(UIWeekSignInPanel::kPath);
  EXPECT_EQ(w->days()[6]->dayText->text(), "第七天");
  EXPECT_EQ(w->days()[7]->dayText->text(), "template");
  // Five cells: days 6 and 7 are not shown, nothing breaks.
  for (int i = 7; i >= 5; --i) engine::DestroyImmediate(w->parent->GetChild(i)->sceneObject());
  w->Init();
  ASSERT_EQ(w->days().size(), 5u);
  UIManager::ShowWindow(UIWeekSignInPanel::kPath);
  EXPECT_EQ(w->days()[4]->dayText->text(), "第五天");
}

TEST_F(PromptWindowsTest, NoWeekNoWindow) {
  peer().faults().Add({"/api/user/userSign", "body", R"({"code":99999,"msg":"","days":3})", 1});
  CommonNetRequest::Singleton().REQWeekSgin();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(PromptManager::Singleton().GameCount(), 0u) << "an answer without a period queues nothing";
  UnderEachFault("/api/user/userSign", [] { CommonNetRequest::Singleton().REQWeekSgin(); },
                 [] { EXPECT_EQ(PromptManager::Singleton().GameCount(), 0u); });
  EXPECT_EQ(GameData::WeekSign().UserSign(), nullptr);
  UIManager::ShowWindow(UIWeekSignInPanel::kPath);
  host().Step(2);
  EXPECT_FALSE(Shown(UIWeekSignInPanel::kPath));
}

// Three unclaimed entries take three claims, one at a time, with their own
// cells; then the window goes back and the next prompt runs.
TEST_F(PromptWindowsTest, SystemPrizesOneEntryAtATime) {
  peer().db().Query("INSERT INTO prize(account_id, title, detail, reason) VALUES(?, '补偿', '[{\"type\":4,\"count\":1}]', '维护')",
                    {id});
  UIUserPrizePanel* w = QueuePrizes();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(Items(w->answer()->data).size(), 3u);
  int next = 0;
  PromptManager::Singleton().AddGameAction([&] { ++next; });
  struct Step {
    const char* title;
    std::vector<std::string> cells;
  };
  const Step steps[] = {{"新手礼包", {"x20", "x1"}}, {"周末礼物", {"x5", "x2"}}, {"补偿", {"x1"}}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.title);
    EXPECT_TRUE(Shown(UIUserPrizePanel::kPath));
    EXPECT_EQ(host().TextOf(kPrize + "Title"), s.title);
    EXPECT_EQ(Cells(*w), s.cells);
    EXPECT_EQ(next, 0);
    ASSERT_TRUE(host().Tap(kPrize + "GetBtn"));
    ASSERT_TRUE(Settle());
    host().Step(2);
  }
  EXPECT_EQ(Sent("/api/user/getPrize"), 3u);
  EXPECT_FALSE(Shown(UIUserPrizePanel::kPath));
  EXPECT_FALSE(Shown(RewardPanel::kPath)) << "system prizes show no reward window";
  EXPECT_EQ(next, 1);
  EXPECT_EQ(GameData::growthNumData().GoldCoins(), 120);
  EXPECT_EQ(GameData::growthNumData().LearningCard(), 5);
}

// A claimed entry is skipped; the cells' pictures; a failed claim keeps the entry.
TEST_F(PromptWindowsTest, ClaimedEntriesAreSkippedAndAFailedClaimStays) {
  peer().db().Query("INSERT INTO prize(account_id, title, detail) VALUES(?, '补偿', '[{\"type\":2,\"count\":5}]')", {id});
  UIUserPrizePanel* w = QueuePrizes();
  ASSERT_NE(w, nullptr);
  Items(w->answer()->data)[1]->Status = 1;

  peer().faults().Add({"/api/user/getPrize", "body", "not json", 1});
  w->OnGetClick();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(w->index(), 0);
  EXPECT_EQ(host().TextOf(kPrize + "Title"), "新手礼包");
  EXPECT_TRUE(Shown(UIUserPrizePanel::kPath));

  w->OnGetClick();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(w->index(), 2) << "the claimed second entry is passed over";
  EXPECT_EQ(host().TextOf(kPrize + "Title"), "补偿");
  ASSERT_EQ(w->cells().size(), 1u);
  EXPECT_EQ(w->cells()[0]->images->sprite(), UITools::GetSystemRewardImageByType(REWARDITEMTYPE::LIFE));
  EXPECT_EQ(w->cells()[0]->count->text(), "x5");
  // The same prize in the reward window has the lit picture.
  UIManager::ShowWindow(RewardPanel::kPath, RewardItemParam(REWARDITEMTYPE::LIFE, 5, nullptr, REWARDTYPE::GETREWARD));
  host().Step(2);
  ASSERT_NE(Reward(), nullptr);
  EXPECT_EQ(Reward()->userPrizeItems()[0]->images->sprite(), UITools::GetRewardLightImageByType(REWARDITEMTYPE::LIFE));
  CloseReward();

  // Every entry already claimed: no window, the next prompt instead.
  auto all = std::make_shared<UserPrizeRsp>(*w->answer());
  for (auto& e : Items(all->data)) e->Status = 1;
  w->ToBack();
  host().Step(2);
  int next = 0;
  PromptManager::Singleton().AddGameAction([&] { ++next; });
  UIManager::ShowWindow(UIUserPrizePanel::kPath, all);
  host().Step(2);
  EXPECT_FALSE(Shown(UIUserPrizePanel::kPath));
  EXPECT_EQ(next, 1);
  // Not a prize answer: nothing shown.
  UIManager::ShowWindow(UIUserPrizePanel::kPath, std::string("x"));
  host().Step(2);
  EXPECT_FALSE(Shown(UIUserPrizePanel::kPath));
}

TEST_F(PromptWindowsTest, PrizeTextsThatAreNoArrayGiveNoCells) {
  struct Case {
    const char* text;
    size_t cells;
  };
  const Case cases[] = {{R"([{"type":2,"count":5},{"type":1,"count":3}])", 2},
                        {"[]", 0},
                        {"{}", 0},
                        {"7", 0},
                        {"not json", 0},
                        {"[", 0},
                        {"", 0},
                        {R"([{"type":"x","count":1e400}])", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UIUserPrizePanel::JsonParse(c.text).size(), c.cells);
  }
}

// The store review: a pause and then a resume shows the EVALUATE task's
// hearts in the reward window, with no request; a resume alone does nothing.
TEST_F(PromptWindowsTest, TheReviewRewardFollowsAPauseAndAResume) {
  UIManager::ShowWindow(AppStoreEvaluation::kPath);
  host().Step(2);
  host().SetPaused(false);
  host().Step(2);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Shown(AppStoreEvaluation::kPath));
  EXPECT_FALSE(Shown(RewardPanel::kPath));

  auto review = LifeConfigData::Instance().GetTaskDateByType(TASKTYPE::EVALUATE);
  ASSERT_NE(review, nullptr);
  const int hearts = review->rewardHeart;
  review->rewardHeart = 3;
  host().SetPaused(true);
  host().Step(1);
  host().SetPaused(false);
  host().Step(2);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(Shown(AppStoreEvaluation::kPath));
  EXPECT_EQ(RewardRows(), std::vector<std::string>{"x3"});
  CloseReward();
  EXPECT_EQ(Sent("/api/user/getPrize") + Sent("/api/user/life"), 0u);
  review->rewardHeart = hearts;
}

}  // namespace
}  // namespace Client::test
