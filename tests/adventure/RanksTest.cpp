// The leaderboard and the ability window: rows and the own entry, one fetch
// of each list per opening, failed answers, the weekly heading, and the
// ability window's texts, bar and medals.

#include <memory>
#include <string>
#include <vector>

#include "AdventureFixture.h"
#include "adventure/RankItem.h"
#include "adventure/UIAbilityPanel.h"
#include "adventure/UIRankLevelPanel.h"
#include "engine/ui/Slider.h"
#include "ui/UITools.h"

namespace Client::test {

namespace {
// Children are addressed below these two prefixes, which already include the final slash.
const std::string kRank = "UIWindowRoot/UIRankLevelPanel/";
const std::string kAbility = "UIWindowRoot/UIAbilityPanel/";

// The defaults suit list rows, where the place and name matter. Tests of the own entry or of a
// row's looks pass their own values.
std::shared_ptr<RankListData> Entry(int rank, const std::string& name, int through = 3, int ability = 50,
                                    int level = 2) {
  auto e = std::make_shared<RankListData>();
  e->Rank = rank;
  e->UserName = name;
  e->ThroughCount = through;
  e->AbilityValue = ability;
  e->AbilityLevel = level;
  return e;
}
// Serves both the all-time and the weekly answer, since each has data and myRank. The rows are
// ranked from 1 and named after their rank, so row index 0 is "p1". A null mine means that the
// answer has no own entry; zero rows still give a list, though an empty one.
template <class Rsp>
std::shared_ptr<Rsp> Answer(int rows, std::shared_ptr<RankListData> mine) {
  auto rsp = std::make_shared<Rsp>();
  RecordList<RankListData> list;
  for (int i = 0; i < rows; ++i) list.push_back(Entry(i + 1, "p" + std::to_string(i + 1)));
  rsp->data = std::make_shared<RecordList<RankListData>>(std::move(list));
  rsp->myRank = std::move(mine);
  return rsp;
}
}  // namespace

class RanksTest : public AdventureTest {
 protected:
  // The answers live in global holders that outlast a test. Without clearing them, the test of the
  // ability window without an answer could see the rank left by another test.
  void TearDown() override {
    GameData::rankData().set_allRank(nullptr);
    GameData::rankData().set_weekRank(nullptr);
    GameData::playerInfoData().set_myAlibityRankRsp(nullptr);
    AdventureTest::TearDown();
  }
  UIRankLevelPanel* Open() {
    auto* panel = UIManager::ShowWindow<UIRankLevelPanel>(UIRankLevelPanel::kPath);
    host().Step(2);
    return panel;
  }
  // A null rsp plays a failed request. The assertion guards the dereference below it, but it
  // leaves this helper and not the calling test.
  void AnswerAll(std::shared_ptr<AllRankRsp> rsp) {
    ASSERT_NE(Last("AllRank"), nullptr);
    Last("AllRank")->allRank(std::move(rsp));
    host().Step(2);
  }
  void AnswerWeek(std::shared_ptr<WeekRankRsp> rsp) {
    ASSERT_NE(Last("WeekRank"), nullptr);
    Last("WeekRank")->weekRank(std::move(rsp));
    host().Step(2);
  }
  // Goes through the switch itself and not a method of the panel, so that its listener decides
  // whether a request is needed.
  void SwitchToWeek(UIRankLevelPanel& panel) {
    panel.toggle2->set_isOn(true);
    host().Step(1);
  }
  void SwitchToAll(UIRankLevelPanel& panel) {
    panel.toggle1->set_isOn(true);
    host().Step(1);
  }
  // Asks for activeInHierarchy, so an object below a hidden parent counts as hidden. A path that
  // finds nothing also counts as hidden, which matters when a negative check is added with a new
  // path.
  bool Shown(const std::string& path) {
    engine::SceneObject* o = host().Find(path);
    return o && o->activeInHierarchy();
  }
};

TEST_F(RanksTest, OneAllTimeRequestPerOpeningWhateverTheSwitchWas) {
  for (bool weeklyBefore : {false, true}) {
    // The recorded calls are emptied for each pass, so the counts below are those of one opening
    // and can be 1 both times.
    calls.clear();
    UIRankLevelPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    // The second time the panel was left on the weekly tab: turning the all-time switch back on
    // raises its listener as well as the opening's own request.
    EXPECT_EQ(Count("AllRank"), 1) << weeklyBefore;
    EXPECT_TRUE(Shown(kRank + "AllText"));
    EXPECT_FALSE(Shown(kRank + "WeekText"));
    // This answer has an own entry and the weekly one further down has none, so the own row has to
    // disappear with the change of tab.
    AnswerAll(Answer<AllRankRsp>(8, Entry(57, "me")));
    EXPECT_EQ(panel->shownList().size(), 8u);
    EXPECT_EQ(panel->currentType(), RANKTYPE::ALL);

    SwitchToWeek(*panel);
    ASSERT_EQ(Count("WeekRank"), 1);
    // The heading is put together from the answer's two dates, so they are set before the answer
    // is delivered.
    auto week = Answer<WeekRankRsp>(2, nullptr);
    week->startTime = "12.21";
    week->endTime = "12.27";
    AnswerWeek(week);
    EXPECT_EQ(host().TextOf(kRank + "WeekText"), "新增能力值排行榜 (12.21-12.27)");
    EXPECT_TRUE(Shown(kRank + "WeekText"));
    EXPECT_FALSE(Shown(kRank + "AllText"));
    EXPECT_FALSE(Shown(kRank + "MyRank"));  // a weekly answer without an own entry

    // Both lists came: switching sends nothing.
    SwitchToAll(*panel);
    SwitchToWeek(*panel);
    EXPECT_EQ(Count("AllRank"), 1);
    EXPECT_EQ(Count("WeekRank"), 1);
    EXPECT_EQ(panel->currentType(), RANKTYPE::PROGRESS);
    panel->ToBack();  // left on the weekly tab
    host().Advance(1);
  }
}

TEST_F(RanksTest, ARequestOnItsWayIsNotSentAgainAndAFailureLetsTheNextSwitchAsk) {
  UIRankLevelPanel* panel = Open();
  // Each list has its own flag for a request on its way or already answered. A switch asks when
  // the flag is down, and a failure takes it down again. The counts below follow these flags
  // through both lists.
  ASSERT_EQ(Count("AllRank"), 1);
  SwitchToWeek(*panel);
  SwitchToAll(*panel);  // the all-time answer is still on its way
  EXPECT_EQ(Count("AllRank"), 1);
  SwitchToWeek(*panel);
  EXPECT_EQ(Count("WeekRank"), 1);  // and so is the weekly one
  AnswerWeek(nullptr);              // failed
  EXPECT_FALSE(panel->IsReqWeekRank);
  // The panel is still on the weekly tab after the failure, so it has to leave and return for the
  // switch to raise its listener again.
  SwitchToAll(*panel);
  SwitchToWeek(*panel);
  EXPECT_EQ(Count("WeekRank"), 2);
  AnswerAll(nullptr);
  EXPECT_FALSE(panel->IsReqAllRank);
  SwitchToAll(*panel);
  // The first request came from the opening and the second from the switch after the failure. The
  // second is left unanswered for the next step.
  EXPECT_EQ(Count("AllRank"), 2);

  // An answer that comes after the panel went back belongs to no opening.
  auto late = Last("AllRank")->allRank;
  panel->ToBack();
  host().Advance(1);
  late(Answer<AllRankRsp>(3, nullptr));
  EXPECT_FALSE(panel->IsReqAllRank);
  Open();
  // The late list was not taken as loaded, so the new opening asks again: one request from the
  // first opening, one after the failure, one now.
  EXPECT_EQ(Count("AllRank"), 3);
}

TEST_F(RanksTest, RowsShowPlacesMedalsAndTheLevelsPassed) {
  // A row shows its place either as a number or as a medal. Places 1 to 3 have the medal and hide
  // the number, place 4 and beyond show the number, and -1 means unranked and reads ">10000". The
  // word in front of the levels passed depends on the list's type and not on the place.
  struct Case {
    int rank;
    RANKTYPE type;
    std::string index;  // "" when hidden
    int medal;          // 0 for none
    std::string des;
  } cases[] = {
      {-1, RANKTYPE::ALL, ">10000", 0, "已闯3关"}, {1, RANKTYPE::ALL, "", 1, "已闯3关"},
      {3, RANKTYPE::PROGRESS, "", 3, "新闯3关"},   {4, RANKTYPE::PROGRESS, "4", 0, "新闯3关"},
      {57, RANKTYPE::ALL, "57", 0, "已闯3关"},
  };
  UIRankLevelPanel* panel = Open();
  // The panel's own row is an ordinary RankItem, so it can be filled directly with each case,
  // without waiting for an answer.
  RankItem* row = panel->myRankItem.get();
  ASSERT_NE(row, nullptr);
  for (const Case& c : cases) {
    // The name has 15 characters and is cut to its first 12, "SantiagoMaxi", followed by three
    // dots. Ability level 9 lies above the last icon on purpose.
    row->SetItemData(Entry(c.rank, "SantiagoMaximil", 3, 880, 9), c.type);
    EXPECT_EQ(row->indexText->sceneObject().activeSelf(), !c.index.empty()) << c.rank;
    if (!c.index.empty()) {
      EXPECT_EQ(row->indexText->text(), c.index) << c.rank;
    }
    // One comparison covers the medal that must be lit and the two that must not. With medal 0 it
    // is false for all three.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(row->rankImgArr[i]->activeSelf(), c.medal == i + 1) << c.rank << " " << i;
    EXPECT_EQ(row->desText->text(), c.des) << c.rank;
    EXPECT_EQ(row->nameText->text(), "SantiagoMaxi...");
    EXPECT_EQ(row->abilityText->text(), "880");
    EXPECT_EQ(row->abilityImages->sprite(), UITools::GetAbilityIconSpriteByLevel(6));  // above 5 counts as 6
  }
  // The list's rows are built from the answer, one per entry.
  AnswerAll(Answer<AllRankRsp>(4, nullptr));
  // The list names its rows by item index, so "0" is the entry with rank 1, which shows a medal in
  // place of its number.
  engine::SceneObject* first = host().Find(kRank + "List/Content/0");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetComponent<RankItem>()->nameText->text(), "p1");
  EXPECT_FALSE(first->GetComponent<RankItem>()->indexText->sceneObject().activeSelf());
}

TEST_F(RanksTest, OwnRowOpensTheProfileAndMovesTheListOnlyWithinTheFirstHundred) {
  UIRankLevelPanel* panel = Open();
  AnswerAll(Answer<AllRankRsp>(80, Entry(57, "me", 3, 200)));
  ASSERT_TRUE(Shown(kRank + "MyRank"));
  // The log is emptied before the click so that a match can come from this click alone.
  host().log().Clear();
  panel->OnPlayerJumpClick();
  host().Step(3);
  EXPECT_TRUE(host().log().Contains("ShowWindow path=" + std::string(UIRankLevelPanel::kPlayerInfoPanel)));
  // Rank 57 is item index 56, as the list counts from zero. That index must now be among the rows
  // on show and index 0 must have scrolled out of them.
  EXPECT_NE(panel->mLoopListView->GetShownItemByItemIndex(56), nullptr);
  EXPECT_EQ(panel->mLoopListView->GetShownItemByItemIndex(0), nullptr);

  // Returns to the top first. Otherwise the list would still stand at the old place and the next
  // check could not tell whether the click moved it.
  panel->mLoopListView->MovePanelToItemIndex(0, 0);
  host().Step(2);
  // Hands the panel an own entry with rank -1 directly, without another request. There is no index
  // for such a rank, so the list has to stay where it is.
  panel->UpdateItem(GameData::rankData().GetAllRankList(), Entry(-1, "me"));
  panel->OnPlayerJumpClick();
  host().Step(3);
  EXPECT_NE(panel->mLoopListView->GetShownItemByItemIndex(0), nullptr);  // not moved
  // Without an own entry there is no profile to open, so the click must leave no window line in
  // the log.
  panel->UpdateItem(GameData::rankData().GetAllRankList(), nullptr);
  host().log().Clear();
  panel->OnPlayerJumpClick();
  EXPECT_FALSE(host().log().Contains("ShowWindow path="));
}

TEST_F(RanksTest, AbilityWindowShowsTheLastAnswer) {
  // The ranks lie on both sides of the limit: 10000 is still printed, while 10001 and the unranked
  // -1 read ">10000". The bar is value over next, so 30 of 120 gives 0.25. A next of 0 means there
  // is no further step: the bar is full instead of dividing by zero, and the next medal stays at 6
  // instead of moving to 7.
  struct Case {
    int rank, value, next, level;
    std::string name, memo;
    std::string rankText;
    float bar;
    int nextMedal;
  } cases[] = {
      {10001, 0, 120, 1, "", "", "总榜排名:>10000", 0.0f, 2},
      {-1, 30, 120, 2, "新手", "多闯关", "总榜排名:>10000", 0.25f, 3},
      {10000, 500, 0, 6, "大师", "", "总榜排名:10000", 1.0f, 6},
  };
  for (const Case& c : cases) {
    auto rsp = std::make_shared<MyAlibityRankRsp>();
    rsp->rank = c.rank;
    rsp->abilityValue = c.value;
    rsp->nextAbilityValue = c.next;
    rsp->abilityLevel = c.level;
    rsp->abilityName = c.name;
    rsp->nextAbilityName = "下一级";
    rsp->abilityMemo = c.memo;
    // The window reads this holder when it is shown, so the answer has to be in place first.
    GameData::playerInfoData().set_myAlibityRankRsp(rsp);
    auto* panel = UIManager::ShowWindow<UIAbilityPanel>(UIAbilityPanel::kPath);
    host().Step(2);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->RankText->text(), c.rankText) << c.rank;
    EXPECT_FLOAT_EQ(panel->abilitySlider->normalizedValue(), c.bar) << c.value;
    EXPECT_EQ(panel->abilityText->text(), std::to_string(c.value) + "/");
    EXPECT_EQ(panel->abilityNextText->text(), std::to_string(c.next));
    // An empty name or memo is replaced by a placeholder word instead of leaving the label blank.
    EXPECT_EQ(panel->abilityDesText->text(), c.name.empty() ? "无" : c.name);
    EXPECT_EQ(panel->DesText->text(), c.memo.empty() ? "无" : c.memo);
    EXPECT_EQ(panel->currenModelImage->sprite(), UITools::GetAbilityIconSpriteByLevel(c.level));
    EXPECT_EQ(panel->nextModelImage->sprite(), UITools::GetAbilityIconSpriteByLevel(c.nextMedal)) << c.next;
    // The window is closed at the end of each pass so that the next one is a fresh opening with
    // the next answer.
    panel->ToBack();
    host().Advance(1);
  }
  // Its rank button opens the leaderboard.
  UIManager::ShowWindow(UIAbilityPanel::kPath);
  host().Step(2);
  ASSERT_TRUE(host().Tap(kAbility + "RankBtn"));
  host().Step(2);
  EXPECT_TRUE(UIManager::Singleton().GetWindowActive(UIRankLevelPanel::kPath));
  // Reaching the leaderboard through the button must send the same single request as opening it
  // directly.
  EXPECT_EQ(Count("AllRank"), 1);
}

TEST_F(RanksTest, AbilityWindowWithoutAnAnswerKeepsItsTemplate) {
  auto* panel = UIManager::ShowWindow<UIAbilityPanel>(UIAbilityPanel::kPath);
  host().Step(2);
  ASSERT_NE(panel, nullptr);
  // With no answer stored the labels are not written. The rank stays empty and the "0/" is the
  // text the window was built with, not a computed value.
  EXPECT_EQ(panel->RankText->text(), "");
  EXPECT_EQ(panel->abilityText->text(), "0/");
}

}  // namespace Client::test
