// The chapter map: the sections laid out from the stored answer, the marker,
// the clicks on open and locked sections, the countdown box, the unlock tips
// and the rank, rule, star and life buttons.

#include <string>
#include <vector>

#include "AdventureFixture.h"
#include "adventure/StarTipsPanel.h"
#include "adventure/UIMainMapPanel.h"
#include "config/TextType.h"
#include "engine/ui/Text.h"

namespace Client::test {

namespace {
const std::string kMap = "UIWindowRoot/UIMainMapWindow/";
}

class ChapterMapTest : public AdventureTest {
 protected:
  // The extra frame lets the window's first update run before anything is read. It may be called
  // again while the map is open, as the marker test does.
  UIMainMapPanel* OpenMap() {
    auto* map = UIManager::ShowWindow<UIMainMapPanel>(UIMainMapPanel::kPath);
    host().Step(1);
    return map;
  }
  // True only if the object and its parents are all active. The path has to exist, since the
  // result of Find is used directly.
  bool Shown(const std::string& path) const { return host_->Find(kMap + path)->activeInHierarchy(); }
  std::string Text(const std::string& path) const { return host_->TextOf(kMap + path); }
};

TEST_F(ChapterMapTest, SectionsShowTheirStarsLocksAndTotal) {
  SetSections({Section(1, 8, 5, 3, false), Section(2, 6, 12, 6, false), Section(3, 6, 0, 0, true)});
  auto* map = OpenMap();
  ASSERT_NE(map, nullptr) << host().log().Dump();
  // A level is worth up to three stars, so eight levels give 5/24 and six give 12/18. The total
  // below adds the earned stars only: 5 + 12 + 0 = 17.
  EXPECT_EQ(Text("Sections/Section1/Stars"), "5/24");
  EXPECT_EQ(Text("Sections/Section2/Stars"), "12/18");
  EXPECT_EQ(Text("Sections/Section3/Stars"), "0/18");
  EXPECT_EQ(Text("Total/Text"), "17");
  EXPECT_FALSE(Shown("Clouds/Cloud2"));
  EXPECT_TRUE(Shown("Clouds/Cloud3"));
  EXPECT_TRUE(Shown("Clouds/Lock3"));
  EXPECT_TRUE(Shown("Sections/Section2/Open"));
  EXPECT_FALSE(Shown("Sections/Section3/Open"));
  // SetUp selected section 1, so the marker stands there.
  EXPECT_TRUE(Shown("Sections/Section1/Player"));
  EXPECT_FALSE(Shown("Sections/Section2/Player"));
  EXPECT_TRUE(map->IsPlayerBobbing());
  // A failed or missing answer leaves what is shown.
  map->Refresh(nullptr);
  EXPECT_EQ(Text("Total/Text"), "17");
}

TEST_F(ChapterMapTest, MarkerFollowsTheSelectedSection) {
  SetSections({Section(1, 8, 0, 0, false), Section(2, 6, 0, 0, false), Section(3, 6, 0, 0, false),
               Section(4, 6, 0, 0, false), Section(5, 6, 0, 0, false)});
  struct Case {
    int selected;
    int shownMarker;  // 0 for none
    int recordAfter;
  };
  // With section 4 selected no marker shows, yet the record keeps 4. A selection of -1 falls back
  // to section 1, and the record is changed to match.
  for (const Case& c : std::vector<Case>{{2, 2, 2}, {4, 0, 4}, {-1, 1, 1}, {5, 5, 5}}) {
    DataManager::Singleton().playerData()->selectedSection = c.selected;
    OpenMap()->UpdatePlayHead();
    host().Step(1);
    // Checking all five also catches a marker left over from the previous case.
    for (int i = 1; i <= 5; ++i)
      EXPECT_EQ(Shown("Sections/Section" + std::to_string(i) + "/Player"), i == c.shownMarker)
          << "selected " << c.selected << " marker " << i;
    EXPECT_EQ(DataManager::Singleton().playerData()->selectedSection, c.recordAfter);
  }
}

TEST_F(ChapterMapTest, SectionClicks) {
  // Three kinds of lock: section 3 has no levels, section 4 asks for version 200 while the client
  // is at 100, and section 5 is simply locked.
  SetSections({Section(1, 8, 0, 0, false), Section(2, 6, 0, 0, false), Section(3, 0, 0, 0, true),
               Section(4, 6, 0, 0, true, 0, 200), Section(5, 6, 0, 0, true)});
  auto* map = OpenMap();
  calls.clear();

  // A visitor may open only the first section.
  Global::set_IsTourist(true);
  // Click positions count from 0, so position 1 is section 2 and the request made for position 0
  // carries section 1.
  map->OnMapClick(1);
  EXPECT_EQ(LastToast(), TextConfig::GetString(1041));
  EXPECT_EQ(Count("RequestToLevel"), 0);
  map->OnMapClick(0);
  ASSERT_EQ(Count("RequestToLevel"), 1);
  EXPECT_EQ(Last("RequestToLevel")->number, 1);
  EXPECT_TRUE(Last("RequestToLevel")->flag);
  Global::set_IsTourist(false);

  // The answer's action refreshes the growth numbers and hides the map.
  Last("RequestToLevel")->action();
  host().Step(1);
  EXPECT_EQ(Count("REQOpenApp"), 1);
  EXPECT_FALSE(UIManager::Singleton().GetWindowActive(UIMainMapPanel::kPath));

  // The action above hid the map, so it has to be shown again before more clicks.
  map = OpenMap();
  // A locked section without levels, or for a newer client: their toasts, no shake, the next click answered.
  const size_t before = ToastCount();
  map->OnLockCloudClick(2);
  EXPECT_EQ(LastToast(), UIMainMapPanel::kBuildingToast);
  EXPECT_FALSE(map->IsCloudMoveIng());
  map->OnLockCloudClick(3);
  EXPECT_EQ(LastToast(), UIMainMapPanel::kUpdateToast);
  EXPECT_FALSE(map->IsCloudMoveIng());
  // One toast for each of the two clicks, which proves that the second was not swallowed.
  EXPECT_EQ(ToastCount(), before + 2);

  // A plainly locked section shakes its cloud; clicks are ignored for its six moves.
  map->OnLockCloudClick(4);
  EXPECT_EQ(LastToast(), TextConfig::GetString(1043));
  EXPECT_TRUE(map->IsCloudMoveIng());
  const size_t during = ToastCount();
  // After one second the shake is still running, so both clicks below are ignored, even the one on
  // the section without levels. Another second takes it past its end.
  host().Advance(1.0);
  map->OnLockCloudClick(4);
  map->OnLockCloudClick(2);
  EXPECT_EQ(ToastCount(), during);
  host().Advance(1.0);
  EXPECT_FALSE(map->IsCloudMoveIng());
  map->OnLockCloudClick(2);
  EXPECT_EQ(ToastCount(), during + 1);
  // Position 0 has no cloud.
  map->OnLockCloudClick(0);
  EXPECT_EQ(ToastCount(), during + 1);
}

TEST_F(ChapterMapTest, CountdownBox) {
  SetSections({Section(1, 8, 0, 0, false)});
  OpenMap();
  EXPECT_FALSE(Shown("Life/CountDown"));
  WObject::AddMessage<int>("update_lifeCountDown", 0);
  EXPECT_TRUE(Shown("Life/CountDown"));
  WObject::AddMessage<int>("update_lifeCount", 7);
  EXPECT_EQ(Text("Life/Count"), "7");
  UIManager::ShowWindow(UIMainMapPanel::kLifeInfoPanel);
  host().Step(1);
  // The same message with the same value now hides the box, because the lives panel is open.
  WObject::AddMessage<int>("update_lifeCountDown", 0);
  EXPECT_FALSE(Shown("Life/CountDown"));
}

TEST_F(ChapterMapTest, UnlockTipsKeepTheLastFinishedSection) {
  // Sections 1 and 2 are finished but short of the stars their next section needs.
  SetSections({Section(1, 2, 3, 2, false, 10), Section(2, 2, 4, 2, false, 12), Section(3, 2, 0, 0, true, 20)});
  // The lists agree with the section records above: 2 + 1 = 3 stars and 2 + 2 = 4 stars.
  StoreLevels(1, Levels(1, {2, 1}));
  StoreLevels(2, Levels(2, {2, 2}));
  auto* map = OpenMap();
  map->ShowUnlockTips();
  EXPECT_FALSE(Shown("Tips/Tip1"));
  EXPECT_TRUE(Shown("Tips/Tip2"));
  // The text is the star need stored with section 2 itself, not the 20 of section 3.
  EXPECT_EQ(Text("Tips/Tip2/Text"), "12");
  // An index of -1 leaves no tip showing.
  map->ShowHideUnlockTips(-1, 0);
  EXPECT_FALSE(Shown("Tips/Tip2"));
}

TEST_F(ChapterMapTest, RankRuleStarAndLifeButtons) {
  SetSections({Section(1, 8, 0, 0, false)}, "A\nB");
  auto* map = OpenMap();
  calls.clear();
  ASSERT_TRUE(host().Tap(kMap + "RBottGroup/HGroup/RankBtn"));
  EXPECT_TRUE(host().log().Contains("ShowWindow path=Kelmarks/UI/Main/UIRankLevelPanel"));
  UIManager::HideWindow("Kelmarks/UI/Main/UIRankLevelPanel");
  host().Step(2);

  ASSERT_TRUE(host().Tap(kMap + "RBottGroup/HGroup/StarBtn"));
  ASSERT_EQ(Count("BeatAllRate"), 1);
  // The test plays the server's answer here; the panel adds the percent sign.
  Last("BeatAllRate")->rate(85);
  host().Step(1);
  EXPECT_EQ(host().TextOf("UIWindowRoot/StarTipsPanel/Rate/Text"), "85%");

  UIManager::HideWindow("Kelmarks/UI/Main/StarTipsPanel");
  host().Step(1);
  ASSERT_TRUE(host().Tap(kMap + "RBottGroup/HGroup/LifeBtn"));
  ASSERT_EQ(Count("REQLifeTaskInfo"), 1);
  // A tap asks with isInitData false, whereas showing the map asks with true, as the last test in
  // this file checks.
  EXPECT_FALSE(Last("REQLifeTaskInfo")->flag);

  Global::set_IsTourist(true);
  // The handlers are called directly for a visitor. The counts stay at one, so a toast replaces
  // the request.
  map->OnStarsClick();
  map->OnLifeClick();
  EXPECT_EQ(Count("BeatAllRate"), 1);
  EXPECT_EQ(Count("REQLifeTaskInfo"), 1);
  EXPECT_EQ(LastToast(), TextConfig::GetString(1041));
}

TEST_F(ChapterMapTest, DirtySectionListIsFetchedAgainOnShowing) {
  SetSections({Section(1, 8, 0, 0, false)});
  GameData::mapData().set_dirtySceneData(true);
  OpenMap();
  ASSERT_EQ(Count("RequestToMainMap"), 1);
  // The refetch runs with showUI false, unlike a section click, which passes true.
  EXPECT_FALSE(Last("RequestToMainMap")->flag);
  EXPECT_TRUE(Last("REQLifeTaskInfo") && Last("REQLifeTaskInfo")->flag);
  // The new list has to be stored before the callback runs: the action carries no data, and the
  // map reads the stored answer again.
  SetSections({Section(1, 8, 9, 3, false)});
  Last("RequestToMainMap")->action();
  EXPECT_EQ(Text("Sections/Section1/Stars"), "9/24");
}

}  // namespace Client::test
