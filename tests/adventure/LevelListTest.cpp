// The level list: the page of a section, the looks of its level buttons, the
// one-time unlock animation that opens the start panel by itself, the locked
// and star-gated clicks, the model picture, the scroll and the level start.

#include <string>
#include <vector>

#include "AdventureFixture.h"
#include "adventure/LevelBtn.h"
#include "adventure/LevelPanel.h"
#include "adventure/UILevelListPanel.h"
#include "adventure/UILevelsStartPanel.h"
#include "core/Scene.h"
#include "engine/ui/Image.h"
#include "resource/RTexture.h"

namespace Client::test {

namespace {
const std::string kList = "UIWindowRoot/UILevelListWindow/";
const char* kStartPanel = "Kelmarks/UI/Main/UILevelsStartPanel";
const char* kStarLack = "Kelmarks/UI/Main/UIStarLackOfTipsPanel";
}  // namespace

// Each test stores section and level data first and opens the list second, because the page is
// built from what is stored by then. After that it reads the buttons directly and moves time on
// with Step or Advance before looking at anything delayed.
class LevelListTest : public AdventureTest {
 protected:
  // The two steps after ShowWindow give the window its first frames, so callers can read the page
  // and its buttons at once. The result is passed on unchecked.
  UILevelListPanel* OpenList(int section) {
    auto* list = UIManager::ShowWindow<UILevelListPanel>(UILevelListPanel::kPath, section);
    host().Step(2);
    return list;
  }
  // Positions count from 1 and levelBtns from 0, so position 4 reads index 3. A position outside
  // the page makes at() throw; 0 does so too, as -1 becomes a huge size_t. The list must have a
  // page, since levelPanel() is dereferenced without a check.
  LevelBtn* Button(UILevelListPanel* list, int position) {
    return list->levelPanel()->levelBtns.at(static_cast<size_t>(position - 1)).get();
  }
  // Tells the looks apart by object identity, not by a stored name, so it works only while loading
  // the same name gives the same sprite object. An empty string means that the button has no image
  // or its image no sprite, while "another sprite" means that one is set but is none of the four.
  std::string Sprite(LevelBtn* b) const {
    engine::Object* shown = b->bgImg ? b->bgImg->sprite() : nullptr;
    for (const char* name : {"UI_map_Special", "UI_map_unlock", "UI_map_lock", "UI_map_foot"})
      if (shown && shown == RTexture::LoadSprite("", name)) return name;
    return shown ? "another sprite" : "";
  }
  bool StartPanelShown() const { return UIManager::Singleton().GetWindowActive(kStartPanel); }
};

// The waits add up to 0.7 + 1.05 + 0.3 = 2.05 s, just past the 0.8 + 1 + 0.2 = 2.0 s that the
// sequence takes. A change to any of these delays in the panel means new waits here.
TEST_F(LevelListTest, FirstPageOfTheRunPlaysTheUnlockAnimationThenOpensTheStartPanel) {
  SetSections({Section(1, 8, 0, 0, false), Section(2, 6, 0, 0, true)});
  StoreLevels(1, Levels(1, {0, 0, 0, 0, 0, 0, 0, 0}));
  auto* list = OpenList(1);
  ASSERT_NE(list, nullptr) << host().log().Dump();
  ASSERT_NE(list->levelPanel(), nullptr) << host().log().Dump();
  LevelBtn* first = Button(list, 1);
  // While the animation is pending, the page's UnLockAnimGo stands in for the button's own image,
  // so exactly one of the two is active.
  EXPECT_FALSE(first->bgImg->sceneObject().activeSelf());
  EXPECT_TRUE(list->levelPanel()->UnLockAnimGo->activeSelf());
  EXPECT_EQ(Sprite(Button(list, 2)), "UI_map_lock");
  host().Advance(0.7);
  EXPECT_FALSE(StartPanelShown());
  // 0.8 s: the animation starts (1 s long); 0.2 s after its end the panel opens.
  host().Advance(1.05);
  // The button has its own image back, now unlocked, before the start panel comes up.
  EXPECT_TRUE(first->bgImg->sceneObject().activeSelf());
  EXPECT_EQ(Sprite(first), "UI_map_unlock");
  EXPECT_FALSE(StartPanelShown());
  host().Advance(0.3);
  EXPECT_TRUE(StartPanelShown());
  // Opening by itself also has to select the level, as no click has done it.
  EXPECT_EQ(DataManager::Singleton().playerData()->selectedLevel, 1);
  EXPECT_EQ(host().TextOf("UIWindowRoot/UILevelsStartPanel/StartBtn/Text"), "开始关卡");
  EXPECT_EQ(Count("BestThroughResult"), 0);

  // Showing the page again plays nothing.
  UIManager::HideWindow(kStartPanel);
  list->Refresh(1);
  // 2.5 s outlasts the whole 2.0 s sequence, so a panel that was merely late would still be
  // caught.
  host().Advance(2.5);
  EXPECT_FALSE(StartPanelShown());
  EXPECT_EQ(Sprite(first), "UI_map_unlock");
}

TEST_F(LevelListTest, CurrentLevelAtPositionThreeIsAlreadySeen) {
  // The section's numbers agree with its levels: 8 levels, 3 + 3 = 6 stars, 2 levels with stars.
  // The first level without stars, position 3, is then the current one.
  SetSections({Section(1, 8, 6, 2, false)});
  StoreLevels(1, Levels(1, {3, 3, 0, 0, 0, 0, 0, 0}));
  auto* list = OpenList(1);
  host().Advance(2.5);
  EXPECT_FALSE(StartPanelShown());
  EXPECT_EQ(Sprite(Button(list, 1)), "UI_map_foot");
  EXPECT_EQ(Sprite(Button(list, 3)), "UI_map_unlock");
  EXPECT_EQ(Sprite(Button(list, 4)), "UI_map_lock");
  // Three stars fill the star image completely.
  EXPECT_NEAR(Button(list, 2)->star->fillAmount(), 1.0f, 1e-6);
}

TEST_F(LevelListTest, EarlierSectionShownLaterPlaysItsAnimation) {
  SetSections({Section(1, 4, 3, 3, false), Section(2, 4, 0, 0, false), Section(3, 4, 0, 0, true)});
  StoreLevels(2, Levels(2, {0, 0, 0, 0}));
  // Section 2 is opened first so that section 1 is no longer the first page shown in this run.
  OpenList(2);
  host().Advance(0.1);
  // Section 1 still has an unpassed level and no seen mark in its copy.
  StoreLevels(1, Levels(1, {1, 1, 1, 0}));
  auto* list = OpenList(1);
  host().Advance(2.5);
  EXPECT_TRUE(StartPanelShown());
  // Stars {1, 1, 1, 0} leave level 4 as the first unpassed one, so the animation belongs to it and
  // not to the first button.
  EXPECT_EQ(DataManager::Singleton().playerData()->selectedLevel, 4);
  (void)list;
}

TEST_F(LevelListTest, EveryLevelPassedScrollsToTheFirstButton) {
  SetSections({Section(1, 4, 12, 4, false), Section(2, 4, 0, 0, false)});
  StoreLevels(1, Levels(1, {3, 3, 3, 3}));
  auto* list = OpenList(1);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Sprite(Button(list, i)), "UI_map_foot");
  // The scroll target is checked through the log, so this text must match the logging code to the
  // letter. With no unpassed level left the index is 0, the first button.
  EXPECT_TRUE(host().log().Contains("GetMaxLockLevel(DataManager.Singleton.playerData.selectedSection) - 1) = 0"));
  EXPECT_TRUE(list->bookerImage->sceneObject().activeSelf());
}

TEST_F(LevelListTest, LockedAndGatedClicks) {
  SetSections({Section(1, 6, 6, 2, false)});
  // The second list holds the stars each level asks for. Level 4 wants 20 and the section has 6,
  // so it is gated as well as locked; level 5 is only locked.
  StoreLevels(1, Levels(1, {3, 3, 0, 0, 0, 0}, {0, 0, 0, 20, 0, 0}));
  auto* list = OpenList(1);
  LevelBtn* gated = Button(list, 4);
  LevelBtn* locked = Button(list, 5);
  EXPECT_EQ(Sprite(gated), "UI_map_Special");
  EXPECT_EQ(gated->bgImg->transform().localPosition().x, -1);

  // A star-gated locked level: toast 1022, no shake.
  gated->OnBtnTipsClick();
  EXPECT_EQ(LastToast(), TextConfig::GetString(1022));
  EXPECT_FALSE(list->levelPanel()->UnLockAnimGo->activeSelf());
  // A second locked click within 1.5 s, on any button, does nothing.
  const size_t n = ToastCount();
  // The other button is used on purpose: the 1.5 s pause is shared by the page, not kept per
  // button.
  locked->OnBtnTipsClick();
  EXPECT_EQ(ToastCount(), n);
  host().Advance(1.6);
  locked->OnBtnTipsClick();
  EXPECT_EQ(ToastCount(), n + 1);
  // The shake borrows the same UnLockAnimGo as the unlock animation and hides the button's image
  // meanwhile; both must be put back when it ends.
  EXPECT_TRUE(list->levelPanel()->UnLockAnimGo->activeSelf());
  EXPECT_FALSE(locked->bgImg->sceneObject().activeSelf());
  host().Advance(0.6);
  EXPECT_FALSE(list->levelPanel()->UnLockAnimGo->activeSelf());
  EXPECT_TRUE(locked->bgImg->sceneObject().activeSelf());

  // The gated level itself, clicked while short of stars, opens the star-shortage panel.
  gated->OnBtnClick();
  host().Step(1);
  EXPECT_TRUE(UIManager::Singleton().GetWindowActive(kStarLack));
}

TEST_F(LevelListTest, NumbersAndClickRange) {
  std::vector<int> stars(12, 3);
  stars[11] = 0;
  SetSections({Section(1, 12, 33, 11, false)});
  auto levels = Levels(1, stars);
  (*levels)[1]->Mapno = 1;  // position 2 names level 1
  StoreLevels(1, levels);
  auto* list = OpenList(1);
  EXPECT_EQ(Button(list, 7)->mapNumber->text(), "07");
  EXPECT_EQ(Button(list, 12)->mapNumber->text(), "12");
  EXPECT_EQ(Button(list, 1)->mapNumber->text(), "01");
  // Position 2 now carries Mapno 1, and clicking it opens nothing, while button 1, whose number
  // fits its place, opens the panel below.
  Button(list, 2)->OnBtnClick();
  host().Step(1);
  EXPECT_FALSE(StartPanelShown());
  Button(list, 1)->OnBtnClick();
  host().Step(1);
  EXPECT_TRUE(StartPanelShown());
}

TEST_F(LevelListTest, StartingALevel) {
  SetSections({Section(1, 4, 3, 1, false)});
  StoreLevels(1, Levels(1, {3, 0, 0, 0}));
  OpenList(1);
  auto record = DataManager::Singleton().playerData();

  // With no lives the click must stop before anything is written: selectedLevel stays -1 and the
  // scene parameter keeps its default.
  GameData::growthNumData().set_LifeCount(0);
  WObject::AddMessage<int>("map_level_btn_click", 2);
  EXPECT_EQ(LastToast(), TextConfig::GetString(1023));
  ASSERT_EQ(Count("REQLifeTaskInfo"), 1);
  EXPECT_FALSE(Last("REQLifeTaskInfo")->flag);
  EXPECT_EQ(record->selectedLevel, -1);
  EXPECT_EQ(Scene::Singleton().sceneParam(), SceneParam{});

  GameData::growthNumData().set_LifeCount(3);
  WObject::AddMessage<int>("map_level_btn_click", 2);
  EXPECT_EQ(record->selectedSection, 1);
  EXPECT_EQ(record->selectedLevel, 2);
  // The scene receives section and level in that order.
  EXPECT_EQ(Scene::Singleton().sceneParam(), (SceneParam{1, 2}));
}

TEST_F(LevelListTest, MissingPageLogsItsPath) {
  SetSections({Section(1, 4, 0, 0, false)});
  StoreLevels(9, Levels(9, {0, 0}));
  auto* list = OpenList(9);
  EXPECT_TRUE(host().log().Contains("Kelmarks/UI/SectionMap/9/Scenes9"));
  // The window itself still opens without a page, so code using levelPanel() has to allow for
  // null.
  EXPECT_EQ(list->levelPanel(), nullptr);
}

TEST_F(LevelListTest, CenteredScrollPosition) {
  struct Case {
    float x, view, content, expected;
  };
  // The position is (x - view / 2) / (content - view), held within 0 and 1: (1000 - 667) / 1400 is
  // about 0.24, 100 gives a negative value and so 0, 2700 gives about 1.45 and so 1. Content no
  // wider than the view needs its own answer: equal widths would divide by zero, and 900 would
  // give about 0.38 instead of 0.
  for (const Case& c : std::vector<Case>{{1000, 1334, 2734, (1000 - 667) / 1400.0f},
                                         {100, 1334, 2734, 0},
                                         {2700, 1334, 2734, 1},
                                         {500, 1334, 1334, 0},
                                         {500, 1334, 900, 0}})
    EXPECT_FLOAT_EQ(UILevelListPanel::CenteredScrollPosition(c.x, c.view, c.content), c.expected)
        << c.x << " " << c.content;
}

TEST_F(LevelListTest, ModelViewAndPageScale) {
  for (auto size : std::vector<std::pair<int, int>>{{1334, 750}, {2048, 1536}}) {
    // Windows and cached levels of the previous round are dropped, so the page is built anew under
    // the new screen size.
    UIManager::Singleton().Clear();
    host().SetScreen(size.first, size.second);
    host().Step(2);
    SetSections({Section(1, 4, 3, 1, false)});
    GameData::mapData().cacheMapLevelList().clear();
    StoreLevels(1, Levels(1, {3, 0, 0, 0}));
    auto* list = OpenList(1);
    ASSERT_NE(list->levelPanel(), nullptr);
    EXPECT_FLOAT_EQ(list->levelPanel()->transform().localScale().x, 1.0f) << size.first;
    ASSERT_NE(list->renderTexture(), nullptr);
    EXPECT_EQ(list->renderTexture()->width(), 512);
    EXPECT_EQ(list->renderTexture()->format(), engine::RenderTextureFormat::ARGB32);
    // The camera has to draw into the very texture the list holds, or the model would not appear
    // in its picture.
    EXPECT_EQ(list->mbookerCamera->targetTexture(), list->renderTexture());
    ASSERT_NE(list->bookObject(), nullptr);
    EXPECT_EQ(list->bookObject()->layer(), UILevelListPanel::kModelLayer);
  }
}

}  // namespace Client::test
