// Story animations and the level-start map tips of the shipped tables: the
// views of a chain and their times, the skip control, the camera take-over,
// the typing of a tip row, the taps through a chain and the continuations.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AdventureFixture.h"
#include "adventure/UIMapTipWindow.h"
#include "adventure/story/UIStoryAnimWindow.h"
#include "config/MaptipConfig.h"
#include "config/StoryAnimConfig.h"
#include "engine/anim/Tweens.h"
#include "engine/render/Camera.h"
#include "puzzle/map/CodingCameraControl.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/map/MapMgrCamera.h"
#include "resource/AudioManager.h"

namespace Client::test {

namespace {
// The trailing slash lets a child's path be appended directly, as Said() does with "Bubble/Text".
const std::string kTip = "UIWindowRoot/UIMapTipWindow/";
}  // namespace

// Starts each test on level 1-1 with no stars and with a main camera whose pose, size and mask are
// known. The tests compare against these values to see whether a story has taken the camera over
// and given it back.
class StoryTipsTest : public AdventureTest {
 protected:
  void SetUp() override {
    AdventureTest::SetUp();
    Game::Map::MapMgrCamera::ClearCameraControl();
    camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Position, size and mask are the values the three-view test expects back once the story has
    // ended, so a change here must be made there too.
    camera->transform().set_position({3, 2, -10});
    camera->set_orthographicSize(6);
    camera->set_cullingMask(-1);
    control = &camera->sceneObject().AddComponent<Game::Map::CodingCameraControl>();
    Level(1, 1);
    StoreLevels(1, Levels(1, {0, 0, 0}));
  }
  void TearDown() override {
    Game::Map::MapMgrCamera::ClearCameraControl();
    AdventureTest::TearDown();
  }
  static void Level(int section, int level) {
    Game::Map::MapMgr::Singleton().set_section(section);
    Game::Map::MapMgr::Singleton().set_level(level);
  }
  UIStoryAnimWindow* Story() { return dynamic_cast<UIStoryAnimWindow*>(UIManager::GetWWindow(UIStoryAnimWindow::kPath)); }
  UIMapTipWindow* Tip() { return dynamic_cast<UIMapTipWindow*>(UIManager::GetWWindow(UIMapTipWindow::kPath)); }
  // An empty name stands both for no window and for a window without a view, so tests that need
  // the difference also check Story() or StoryActive().
  std::string ViewName() {
    UIStoryAnimWindow* story = Story();
    return story && story->skeletonView() ? story->skeletonView()->name() : std::string();
  }
  bool StoryActive() { return UIManager::Singleton().GetWindowActive(UIStoryAnimWindow::kPath); }
  // Taps the tip window's backdrop.
  void TapTip() { host().Tap(host().ScreenPointOf("UIWindowRoot/UIMapTipWindow") + engine::Vec2(0, 200)); }
  std::string Said() { return host().TextOf(kTip + "Bubble/Text"); }

  engine::Camera* camera = nullptr;
  Game::Map::CodingCameraControl* control = nullptr;
};

TEST_F(StoryTipsTest, AChainOfThreeViewsEndsAfterItsDurationsAndContinuesOnce) {
  int finished = 0;
  // The views last 2 s, 3 s and 1.5 s. The checks straddle the changes: 1.9 s and 2.1 s around the
  // first, 5.1 s just after the second, 6.4 s and 6.6 s around the end.
  UIStoryAnimWindow::StartStoryAnim(StoryAnimType::start, [&] { ++finished; });
  host().Step(1);
  UIStoryAnimWindow* story = Story();
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(ViewName(), "1_1_start_1(Clone)");
  // 512 has bit 9 alone set, while the mask of -1 from SetUp has every bit set; during the story
  // the camera therefore draws a single layer.
  EXPECT_EQ(camera->cullingMask(), 512);
  EXPECT_FALSE(control->enabled());
  EXPECT_FALSE(story->skipBtn->activeSelf());  // the first level has no star yet
  host().Advance(1.9);
  EXPECT_EQ(ViewName(), "1_1_start_1(Clone)");
  host().Advance(0.2);
  EXPECT_EQ(ViewName(), "1_1_start_2(Clone)");
  host().Advance(3.0);
  EXPECT_EQ(ViewName(), "1_1_start_3(Clone)");
  EXPECT_EQ(host().Find("1_1_start_2(Clone)"), nullptr);  // one view at a time
  EXPECT_EQ(finished, 0);
  host().Advance(1.3);
  EXPECT_EQ(finished, 0);
  host().Advance(0.2);  // 6.5 s
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(ViewName(), "");
  EXPECT_EQ(camera->cullingMask(), -1);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 6);
  EXPECT_EQ(camera->transform().position(), engine::Vec3(3, 2, -10));
  EXPECT_TRUE(control->enabled());
  // Time well past the end shows that no timer is left to run the continuation again.
  host().Advance(5);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(StoryActive());
}

TEST_F(StoryTipsTest, SkippingInTheSecondViewEndsTheStoryOnce) {
  StoreLevels(1, Levels(1, {1, 0, 0}));
  int finished = 0;
  UIStoryAnimWindow::StartStoryAnim(StoryAnimType::start, [&] { ++finished; });
  host().Step(1);
  ASSERT_NE(Story(), nullptr);
  EXPECT_TRUE(Story()->skipBtn->activeSelf());  // the first level has a star
  // 2.5 s falls inside the second view, which runs from 2 s to 5 s.
  host().Advance(2.5);
  ASSERT_EQ(ViewName(), "1_1_start_2(Clone)");
  ASSERT_TRUE(host().Tap("UIWindowRoot/UIStoryAnimWindow/SkipBtn"));
  // No step lies between the tap and this check: the skip runs the continuation within the tap
  // itself.
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(ViewName(), "");
  EXPECT_EQ(camera->cullingMask(), -1);
  // The rest of the chain would have taken 4 s more, so a view timer that survived the skip would
  // show up here as a second call or a third view.
  host().Advance(5);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(host().Find("1_1_start_3(Clone)"), nullptr);  // the third view never shows
}

TEST_F(StoryTipsTest, SkipControlFollowsTheSectionsFirstAndLastLevelStars) {
  // A start story looks at the first level's stars and an end story at the last level's. Hence {0,
  // 2, 3} gives no skip at the start although later levels have stars, and {0, 0, 2} allows it at
  // the end.
  struct Case {
    StoryAnimType type;
    std::vector<int> stars;
    bool skippable;
  } cases[] = {
      {StoryAnimType::start, {0, 2, 3}, false}, {StoryAnimType::start, {1, 0, 0}, true},
      {StoryAnimType::end, {3, 3, 0}, false},   {StoryAnimType::end, {0, 0, 2}, true},
  };
  for (const Case& c : cases) {
    StoreLevels(1, Levels(1, c.stars));
    // The continuation is null here, so ending the story must also work with nothing to call.
    UIStoryAnimWindow::StartStoryAnim(c.type, nullptr);
    host().Step(1);
    ASSERT_NE(Story(), nullptr);
    EXPECT_EQ(Story()->skipBtn->activeSelf(), c.skippable) << static_cast<int>(c.type);
    // Ends the story by hand instead of waiting out its views; the second that follows lets it
    // close before the next case opens the same window.
    Story()->FinishAni();
    host().Advance(1);
  }
}

TEST_F(StoryTipsTest, WithoutAStoryOrACameraTheContinuationStillRunsOnce) {
  Level(1, 7);
  int finished = 0;
  UIStoryAnimWindow::StartStoryAnim(StoryAnimType::start, [&] { ++finished; });
  EXPECT_EQ(finished, 1);  // at once, no window
  EXPECT_FALSE(StoryActive());

  // No camera controller and none taken before: the story plays on without a camera.
  Level(1, 1);
  // Both steps are needed: the component has to be gone from the scene at once, and the control
  // remembered from an earlier story has to be forgotten, or the story would still find a camera.
  engine::DestroyImmediate(control);
  Game::Map::MapMgrCamera::ClearCameraControl();
  UIStoryAnimWindow::StartStoryAnim(StoryAnimType::end, [&] { ++finished; });
  host().Step(1);
  EXPECT_TRUE(host().log().Contains("no map camera"));
  // The mask keeps its value from SetUp because the story had no camera to take over.
  EXPECT_EQ(camera->cullingMask(), -1);
  host().Advance(3.1);
  EXPECT_EQ(finished, 2);
}

TEST_F(StoryTipsTest, AViewWithoutItsTemplateStillWaitsAndGoesOn) {
  // This row is in no table, but its next id is looked up in the shipped one, so the chain goes
  // from a broken view into a real one.
  StoryAnimData row;
  row.id = 900;
  row.type = 1;
  row.duration = 1;
  row.next = 3;  // the end story's view follows
  row.path = "Kelmarks/Animation/Story/missing";
  // The window gets the row's address, not a copy made here, so the row has to stay alive while
  // the story reads it.
  const StoryAnimData* shown = &row;
  auto* story = UIManager::ShowWindow<UIStoryAnimWindow>(UIStoryAnimWindow::kPath, shown);
  host().Step(1);
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(ViewName(), "");
  EXPECT_EQ(camera->cullingMask(), 512);
  // The missing view still holds its place for the row's duration of 1 s before the next one
  // appears.
  host().Advance(1.1);
  EXPECT_EQ(ViewName(), "1_1_end_1(Clone)");
  host().Advance(3);
  EXPECT_EQ(camera->cullingMask(), -1);
  EXPECT_FALSE(StoryActive());
}

TEST_F(StoryTipsTest, ATipRowTypesInItsTimeAndTapsFinishItThenMoveOn) {
  int finished = 0;
  UIMapTipWindow::StartMapTip([&] { ++finished; });
  host().Step(1);
  UIMapTipWindow* tip = Tip();
  ASSERT_NE(tip, nullptr);
  const MapTipData* first = MaptipConfig::Singleton().GetDataBySectionAndLevel(1, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(tip->currentRow(), first);
  // Taps during the first fade-in do nothing.
  host().Advance(0.2);
  TapTip();
  // 0.4 s have passed in all, still inside the 0.5 s fade, so this second tap is ignored as well.
  host().Advance(0.2);
  TapTip();
  EXPECT_EQ(Said(), "");
  host().Advance(0.15);  // the fade has ended: the speaker fades in, typing starts after 0.2 s
  const std::string& line = first->text;
  // Typing takes 0.1 s per UTF-16 unit. The byte length would be too long for text outside ASCII:
  // a character of three UTF-8 bytes counts as one unit here.
  const double typing = static_cast<double>(engine::typing::Utf16Length(line)) * 0.1;
  host().Advance(0.2 + typing / 2);
  EXPECT_FALSE(tip->textAnimFinished());
  EXPECT_NE(Said(), "");
  EXPECT_NE(Said(), line);
  TapTip();  // finishes the typing at once
  EXPECT_EQ(Said(), line);
  EXPECT_TRUE(tip->textAnimFinished());
  // The tap that completes the typing does not also move on; leaving a row takes another tap.
  EXPECT_EQ(tip->currentRow(), first);
  // Two more rows: each typed out in full, then a tap moves on.
  for (int row = 2; row <= 3; ++row) {
    TapTip();
    ASSERT_NE(tip->currentRow(), nullptr);
    EXPECT_EQ(tip->currentRow()->id, row);
    // Later rows have no opening fade, only the 0.2 s delay and the typing. A row of 10 units is
    // done after 1.2 s, and the last 0.05 s is margin.
    host().Advance(0.2 + static_cast<double>(engine::typing::Utf16Length(tip->currentRow()->text)) * 0.1 + 0.05);
    EXPECT_TRUE(tip->textAnimFinished());
    EXPECT_EQ(Said(), tip->currentRow()->text);
  }
  TapTip();  // after the last row: a 0.5 s fade, then the level start goes on
  host().Advance(0.4);
  EXPECT_EQ(finished, 0);
  host().Advance(0.2);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(UIManager::Singleton().GetWindowActive(UIMapTipWindow::kPath));
  TapTip();
  host().Advance(1);
  EXPECT_EQ(finished, 1);
}

TEST_F(StoryTipsTest, ThirtyCharactersTypeInThreeSecondsAfterTheDelay) {
  MapTipData row;
  row.id = 901;
  row.next = -1;
  row.text = std::string(30, 'a');
  const MapTipData* shown = &row;
  UIManager::ShowWindow<UIMapTipWindow>(UIMapTipWindow::kPath, shown);
  // Fade, delay and 2.9 s of typing at 0.1 s per character leave 29 of the 30 characters shown.
  host().Advance(0.5 + 0.2 + 2.9);
  EXPECT_FALSE(Tip()->textAnimFinished());
  EXPECT_EQ(Said().size(), 29u);
  // This brings the time to 3.75 s, just past the end of typing at 3.7 s.
  host().Advance(0.15);
  EXPECT_TRUE(Tip()->textAnimFinished());
  EXPECT_EQ(Said(), row.text);
}

TEST_F(StoryTipsTest, OfTwoChainsOfALevelTheFirstHeadRowInTableOrderWins) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "mirvex_maptip_two_chains.xml";
  {
    // The stream has a block of its own so that it is flushed and closed before the table reads
    // the file.
    std::ofstream out(file);
    out << "<maptip>\n"
           "<row id=\"9\" section=\"2\" level=\"4\" before=\"-1\" next=\"-1\" playerIcon=\"\" text=\"b\"/>\n"
           "<row id=\"3\" section=\"2\" level=\"4\" before=\"-1\" next=\"-1\" playerIcon=\"\" text=\"a\"/>\n"
           "</maptip>\n";
  }
  MaptipConfig table(file.string());
  ASSERT_NE(table.GetDataBySectionAndLevel(2, 4), nullptr);
  // Both rows have before = -1 and so both head a chain; 9 wins over 3 because it stands first in
  // the file, whatever the ids.
  EXPECT_EQ(table.GetDataBySectionAndLevel(2, 4)->id, 9);
  std::filesystem::remove(file);
}

TEST_F(StoryTipsTest, ALevelWithoutATipGoesOnAtOnce) {
  Level(1, 7);
  int finished = 0;
  UIMapTipWindow::StartMapTip([&] { ++finished; });
  // The continuation has run before StartMapTip returns, so callers must be ready for it to be
  // called inside the call.
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Tip(), nullptr);
}

}  // namespace Client::test
