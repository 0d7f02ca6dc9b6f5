// A level's result against the local test peer: the run reported, the
// failure window with its reason and the lives, repair, the success window
// with its stars, coins and buttons, restart and leaving, by drags and taps.

#include "CodingPeerFixture.h"
#include "adventure/UILevelListPanel.h"
#include "adventure/UILevelsStartPanel.h"
#include "adventure/UIMainMapPanel.h"
#include "net/messages/CommonNetRequest.h"
#include "config/TextConfig.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "core/Scene.h"
#include "editor/DragCodeState.h"
#include "editor/DropNumber.h"
#include "editor/UIBehaviors.h"
#include "editor/UICodingFailWindow.h"
#include "editor/UICodingSuccWindow.h"
#include "editor/UIGameExitMenuWindow.h"
#include "editor/UIIntVal.h"
#include "editor/UISelectCountWindow.h"
#include "engine/ui/RectUtil.h"
#include "puzzle/code/ExecutionMgr.h"

namespace Client::test {
namespace {

namespace Code = Game::Code;

// Both prefixes end in a slash so that a child path can be appended directly.
const std::string kFail = "UIWindowRoot/UICodingFailWindow/";
const std::string kSucc = "UIWindowRoot/UICodingSuccWindow/";

engine::Vec2 Center(engine::SceneObject& o) {
  // The object must have a RectTransform, because the cast result is dereferenced at once.
  return engine::RectUtil::CenterOnScreen(*dynamic_cast<engine::RectTransform*>(&o.transform()));
}

class LevelResultTest : public CodingPeerTest {
 protected:
  // Drags the palette's command below the last block of the main panel.
  void DragFromPalette(int command) {
    UIEditFuncPanel* main = window_->mainFunc();
    UICmdTypeContent* actions = Tab(static_cast<int>(CmdType::Activity));
    // An assertion in this helper ends the helper, not the calling test, which goes on with its
    // next line.
    ASSERT_NE(actions, nullptr);
    host().Tap(Center(actions->sceneObject()));
    engine::SceneObject* item = Item(command);
    ASSERT_NE(item, nullptr) << "no item " << command;
    // Taken before the drag: the last block gives the drop point, 70 below its centre, and the
    // size is the baseline for the final check.
    const std::vector<UICodeState*> before = Statements(*main);
    // Below the last block, or into the empty panel.
    const engine::Vec2 below = before.empty() ? engine::RectUtil::CenterOnScreen(*main->rectTransform())
                                              : engine::RectUtil::CenterOnScreen(*before.back()->rectTransform()) -
                                                    engine::Vec2(0, 70);
    host().Press(Center(*item));
    host().Advance(0.1);
    host().MoveTo(below, 0.4);
    host().Release();
    host().Step(3);
    // Exactly one more top-level statement is expected; a block dropped inside a container would
    // leave this count unchanged.
    ASSERT_EQ(Statements(*main).size(), before.size() + 1);
  }
  template <class W>
  static W* Shown(const char* path) {
    // Gives null both when the window is closed and when the object at the path is not a W.
    return UIManager::Singleton().GetWindowActive(path) ? dynamic_cast<W*>(UIManager::GetWWindow(path)) : nullptr;
  }
  // An empty reference counts as inactive, so callers need no null check of their own.
  static bool Active(const engine::Ref<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }
};

TEST_F(LevelResultTest, Map4FailsShortThenIsRepairedWithThePickerAndPassesWithThreeStars) {
  ASSERT_NE(EnterLevel(1, 4), nullptr);
  UIEditFuncPanel* main = window_->mainFunc();
  // These three seconds are what lets the editing time below be at least 3.
  host().Advance(3.0);
  DragFromPalette(102);
  DragFromPalette(101);
  const std::vector<UICodeState*> program = Statements(*main);
  // One block comes from the level and two from the drags.
  ASSERT_EQ(program.size(), 3u);
  // Read before the run starts. The report must carry this same number, so time spent running or
  // waiting for the window must not be added to it.
  const int64_t editing = Game::ExecutionMgr::Singleton().spendTime();
  EXPECT_GE(editing, 3);

  // The locked move 2, a left turn and a move of 1 stop short.
  TapRun();
  EXPECT_EQ(RunToGameOver(), Code::ErrorCode::NotArriveTarget);
  host().Advance(2.05);
  auto* fail = Shown<UICodingFailWindow>(UICodingFailWindow::kPath);
  ASSERT_NE(fail, nullptr) << host().log().Dump();
  // Frames pass between polls, so the condition tests the reference each time before it uses the
  // window.
  engine::Ref<UICodingFailWindow> failRef(fail);
  ASSERT_TRUE(PumpUntil([&] { return failRef && failRef->answered(); })) << host().log().Dump();
  EXPECT_TRUE(Active(fail->viewSceneObject));
  EXPECT_EQ(host().TextOf(kFail + "View/Message"), TextConfig::GetString(207));
  EXPECT_EQ(Reported("scenesId"), "1");
  EXPECT_EQ(Reported("mapNo"), "4");
  EXPECT_EQ(Reported("isPass"), "0");
  EXPECT_EQ(Reported("answerCount"), "3");
  EXPECT_EQ(Reported("rightCount"), "0");
  EXPECT_EQ(Reported("spendTime"), std::to_string(editing));
  EXPECT_NE(Reported("answer").find("Client.Game.Code.BehaviorTurn"), std::string::npos);
  // The lives drop by one a second after the answer.
  EXPECT_EQ(host().TextOf(kFail + "View/Lives/Count"), "5");
  // The two advances bracket the one second delay: at 0.9 s there are still 5 lives, at 1.05 s
  // there are 4, both in the label and in the stored data.
  host().Advance(0.9);
  EXPECT_EQ(GameData::growthNumData().LifeCount(), 5);
  host().Advance(0.15);
  EXPECT_EQ(host().TextOf(kFail + "View/Lives/Count"), "4");
  EXPECT_EQ(GameData::growthNumData().LifeCount(), 4);
  // The back key does nothing here.
  UIManager::Singleton().OnEscPress();
  host().Step(1);
  EXPECT_TRUE(UIManager::Singleton().GetWindowActive(UICodingFailWindow::kPath));

  // Repair: back to editing with the program kept.
  ASSERT_TRUE(host().Tap(kFail + "View/Buttons/RepairBtn"));
  host().Step(2);
  EXPECT_FALSE(UIManager::Singleton().GetWindowActive(UICodingFailWindow::kPath));
  EXPECT_FALSE(window_->beginExecution());
  // Compares pointers, so the very same block objects must survive the repair, not equal copies.
  // The lines below rely on this when they go on using program[2].
  EXPECT_EQ(Statements(*main), program);

  // The last move's value opens the count picker beside it, 1 marked; 2 is chosen.
  auto* move = dynamic_cast<UIBehaviorMove*>(program[2]);
  ASSERT_NE(move, nullptr);
  UIIntVal* number = move->dropNumber()->number();
  host().Tap(engine::RectUtil::CenterOnScreen(*number->rectTransform()));
  host().Step(2);
  auto* picker = Shown<UISelectCountWindow>(UISelectCountWindow::kPath);
  ASSERT_NE(picker, nullptr);
  // Entry i stands for the value i + 1: entry 0 is marked for the current 1, and tapping entry 1
  // sets 2.
  ASSERT_EQ(picker->childs().size(), 6u);
  const engine::Color marked = UISelectWindowCommon::ColorForCmd(CmdType::Activity);
  EXPECT_EQ(picker->childs()[0]->GetComponent<engine::Image>()->color(), marked);
  EXPECT_EQ(picker->childs()[1]->GetComponent<engine::Image>()->color(), engine::Color::white());
  const engine::Vec3 arrow = picker->popFrameControl->arrow->position();
  EXPECT_NEAR(arrow.x, number->GetCountButtonRect()->position().x, 0.5f);
  host().Tap(Center(*picker->childs()[1]));
  host().Step(2);
  EXPECT_FALSE(UIManager::Singleton().GetWindowActive(UISelectCountWindow::kPath));
  EXPECT_EQ(move->dropNumber()->number()->val()->val(), 2);

  // Speed 2 and run: the target, the closing story, then the success window.
  host().Tap(Center(*window_->button1X));
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
  TapRun();
  EXPECT_EQ(RunToGameOver(), Code::ErrorCode::ArriveTarget);
  ASSERT_TRUE(host().RunUntil([] { return UIManager::Singleton().GetWindowActive(UICodingSuccWindow::kPath); }, 30));
  auto* succ = Shown<UICodingSuccWindow>(UICodingSuccWindow::kPath);
  ASSERT_NE(succ, nullptr);
  engine::Ref<UICodingSuccWindow> succRef(succ);
  // The window opens before the peer has answered and keeps its view hidden until the response
  // data is there.
  EXPECT_FALSE(Active(succ->viewSceneObject));
  ASSERT_TRUE(PumpUntil([&] { return succRef && succRef->m_rspData; })) << host().log().Dump();
  EXPECT_TRUE(Active(succ->viewSceneObject));
  EXPECT_EQ(Reported("isPass"), "1");
  EXPECT_EQ(Reported("answerCount"), "3");
  EXPECT_EQ(succ->m_rspData->star, 3);
  EXPECT_EQ(GameData::growthNumData().LifeCount(), succ->m_rspData->lifeCount);
  // A pass costs no life: the 4 left after the failure remain.
  EXPECT_EQ(GameData::growthNumData().LifeCount(), 4);
  // The balance before the reward is 100, and the coins added are taken from the response rather
  // than fixed here.
  EXPECT_EQ(GameData::growthNumData().GoldCoins(), 100 + succ->m_rspData->addCoin);
  EXPECT_EQ(GameData::mapData().GetLevelData(1, 4)->Star, 3);

  // The stars come 0.8 s apart.
  host().Step(1);
  EXPECT_TRUE(Active(succ->star1));
  EXPECT_FALSE(Active(succ->star2));
  host().Advance(0.75);
  EXPECT_FALSE(Active(succ->star2));
  host().Advance(0.1);
  EXPECT_TRUE(Active(succ->star2));
  EXPECT_FALSE(Active(succ->star3));
  host().Advance(0.8);
  EXPECT_TRUE(Active(succ->star3));
  auto* skeleton = succ->star3->GetComponentInChildren<engine::SkeletonGraphic>(true);
  ASSERT_NE(skeleton, nullptr);
  // Track 0 must have a current entry, which shows that the star's animation was started and not
  // just its object activated.
  ASSERT_NE(skeleton->animationState().GetCurrent(0), nullptr);
  // Then the blocks slide: the stars, and the buttons in from the left.
  EXPECT_FALSE(Active(succ->nextBtn));
  // The wait adds up to 1.85 s, after which both blocks must have reached their resting x
  // positions exactly.
  host().Advance(0.6 + 0.4 + 0.6 + 0.25);
  EXPECT_TRUE(Active(succ->nextBtn));
  EXPECT_TRUE(Active(succ->reStartBtn));
  EXPECT_FALSE(Active(succ->nextFinishBtn));
  EXPECT_FLOAT_EQ(succ->windTransform->localPosition().x, 0);
  EXPECT_FLOAT_EQ(succ->animTransform->localPosition().x, UICodingSuccWindow::kStarBlockX);

  // Restart: the level rebuilt from its starting program, the timer from "00:00".
  ASSERT_TRUE(host().Tap(kSucc + "View/Buttons/RestartBtn"));
  host().Step(2);
  EXPECT_FALSE(UIManager::Singleton().GetWindowActive(UICodingSuccWindow::kPath));
  EXPECT_EQ(window_->timeText->text(), "00:00");
  EXPECT_FALSE(window_->beginExecution());
  // The panel pointer outlives the restart, but its statements are read afresh because the two
  // dragged blocks are gone and only the level's own locked one is left.
  ASSERT_EQ(Statements(*main).size(), 1u);
  EXPECT_TRUE(Statements(*main)[0]->locked());

  // Pause and quit: the level list of the section is asked for, at speed 1.
  const size_t lists = peer().journal().For("/api/user/myMapList").size();
  window_->OnPauseClick();
  host().Step(2);
  ASSERT_TRUE(host().Tap("UIWindowRoot/UIGameExitMenuWindow/Panel/ExitButton"));
  // Leaving must undo the speed of 2 chosen before the second run.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  ASSERT_TRUE(PumpUntil([&] { return peer().journal().For("/api/user/myMapList").size() > lists; }, 20)) << host().log().Dump();
  EXPECT_EQ(Scene::Singleton().SceneName(), "Begin");
  // A missing field becomes an empty string, which fails the comparison instead of reading an
  // absent value.
  EXPECT_EQ(peer().journal().For("/api/user/myMapList").back().First("scenesId").value_or(""), "1");
}

TEST_F(LevelResultTest, Map1PassedOpensLevel2AndTheChapterMapCountsTheNewStars) {
  ASSERT_NE(EnterLevel(1, 1), nullptr);
  DragFromPalette(101);
  // The drag drops below the last block, so the new move is the last statement.
  auto* move = dynamic_cast<UIBehaviorMove*>(Statements(*window_->mainFunc()).back());
  ASSERT_NE(move, nullptr);
  host().Tap(engine::RectUtil::CenterOnScreen(*move->dropNumber()->number()->rectTransform()));
  host().Step(2);
  auto* picker = Shown<UISelectCountWindow>(UISelectCountWindow::kPath);
  ASSERT_NE(picker, nullptr);
  // Entry 3 sets the value 4, by the picker's index plus one.
  host().Tap(Center(*picker->childs()[3]));
  host().Step(2);
  TapRun();
  EXPECT_EQ(RunToGameOver(), Code::ErrorCode::ArriveTarget);
  ASSERT_TRUE(host().RunUntil([] { return UIManager::Singleton().GetWindowActive(UICodingSuccWindow::kPath); }, 30));
  engine::Ref<UICodingSuccWindow> succ(Shown<UICodingSuccWindow>(UICodingSuccWindow::kPath));
  ASSERT_TRUE(PumpUntil([&] { return succ && succ->m_rspData; })) << host().log().Dump();
  EXPECT_EQ(succ->m_rspData->star, 3);
  ASSERT_TRUE(host().RunUntil([&] { return succ && Active(succ->nextBtn); }, 10));
  // The buttons slide in from the left, so a little more time passes after this one turns active
  // before it is tapped.
  host().Advance(0.3);

  // Next: the level list of the section, where level 2 opens and its start panel follows.
  ASSERT_TRUE(host().Tap(kSucc + "View/Buttons/NextBtn"));
  // Checked with no frame in between: the tap itself must select the next level, before the scene
  // changes.
  EXPECT_EQ(DataManager::Singleton().playerData()->selectedLevel, 2);
  ASSERT_TRUE(PumpUntil([] { return UIManager::Singleton().GetWindowActive(UILevelListPanel::kPath); }, 30))
      << host().log().Dump();
  EXPECT_EQ(Scene::Singleton().SceneName(), "Begin");
  // The level data is read only after things have settled, since opening level 2 depends on the
  // refreshed list.
  ASSERT_TRUE(Settle());
  std::shared_ptr<MapListData> level2 = GameData::mapData().GetLevelData(1, 2);
  ASSERT_NE(level2, nullptr);
  EXPECT_EQ(level2->Islock, 0);
  EXPECT_EQ(GameData::mapData().GetLevelData(1, 1)->Star, 3);
  ASSERT_TRUE(PumpUntil([] { return UIManager::Singleton().GetWindowActive(UILevelsStartPanel::kPath); }, 20))
      << host().log().Dump();
  // The expected title comes from the level data, so the test holds no copy of the text.
  EXPECT_EQ(host().TextOf("UIWindowRoot/UILevelsStartPanel/Details/Title"), level2->Maptitle);

  // The chapter map counts the three stars.
  CommonNetRequest::Singleton().RequestToMainMap(nullptr, true);
  ASSERT_TRUE(PumpUntil([] { return UIManager::Singleton().GetWindowActive(UIMainMapPanel::kPath); }, 20));
  ASSERT_TRUE(Settle());
  host().Step(2);
  // The section total equals the stars of level 1 alone, so no other level in it may have stars at
  // this point.
  EXPECT_EQ(host().TextOf("UIWindowRoot/UIMainMapWindow/Sections/Section1/Stars"), "3/24");
}

}  // namespace
}  // namespace Client::test
