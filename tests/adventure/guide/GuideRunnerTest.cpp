// The guide runner: opening, click steps, drag steps and their wrong actions,
// the long press, the blink, pause rows, the circle's two taps, the skip, and
// a pause second that outlives the guide.

#include <string>

#include "GuideFixture.h"
#include "adventure/guide/GuideConfig.h"
#include "core/Scene.h"
#include "editor/EditorKeys.h"
#include "engine/anim/TweenManager.h"
#include "ui/DialogBox.h"

namespace Client::test {
namespace {

using Drag = GuideConfig::GuideDragMessage;

// Plays the coding window's part by posting block messages straight onto the bus, so that drag
// steps can be tested without dragging real blocks. The guide acts on a message during a later
// frame, which is why the tests step the host after posting.
class GuideRunnerTest : public GuideTest {
 protected:
  static void Post(int dragType, int cmdId) {
    Messaging::Bus::MessageBusManager::AddMessage<Drag>(Editor::Keys::guide_dragcmd, Drag(dragType, cmdId));
  }
  static void Press(int cmdId) { Messaging::Bus::MessageBusManager::AddMessage<int>(Editor::Keys::guide_presscmd, cmdId); }
  // Gives 0 when there is no guide or no current step; the tests number their rows from 1, so 0
  // cannot be mistaken for a row.
  int StepId(UIGuideWindow* g) const { return g && g->currentStep() ? g->currentStep()->id : 0; }
  static bool DialogShown() {
    DialogBox* box = DialogBox::Singleton();
    return box && box->sceneObject().activeInHierarchy();
  }
  // Confirms the box directly, waits until it is hidden, then gives the guide two frames to start
  // over. A failed assertion returns from this helper only, not from the test that called it.
  void CloseDialog() {
    DialogBox* box = DialogBox::Singleton();
    ASSERT_NE(box, nullptr);
    box->OnConfirm();
    ASSERT_TRUE(host().RunUntil([] { return !DialogShown(); }, 5));
    host().Step(2);
  }
  // The guide's copy keeps the button's name but hangs under TargetParent, while the real button
  // sits directly under the window root, so this path can reach the copy alone.
  std::string CopyPath() const { return std::string(kGuide) + "/TargetParent/" + kButton; }
};

TEST_F(GuideRunnerTest, NoQueueOpensNoWindow) {
  // The row belongs to key 2 while level 1-1 looks for key 1, so the table is loaded but holds
  // nothing for this level.
  SetGuide(GuideRow(1, 2, -1, 3, {{"targetname", kButton}}));
  ASSERT_NE(EnterLevel(1, 1), nullptr);
  host().Step(3);
  EXPECT_FALSE(GuideShown());
  EXPECT_EQ(Drain(pauses_), 0);
}

TEST_F(GuideRunnerTest, OneClickStepRunsTheRealButtonAndEnds) {
  UIGuideWindow* guide = Start(GuideRow(1, 1, -1, 1, {{"targetname", kButton}, {"isFramed", "true"}}));
  ASSERT_NE(guide, nullptr) << host().log().Dump();
  // Start enters the level and then restarts the guide with Restore, yet the timer is told to
  // pause just once.
  EXPECT_EQ(Drain(pauses_), 1);
  ASSERT_NE(guide->tmpTarget(), nullptr) << host().log().Dump();
  // The frame of a 200 x 60 button is 280 x 140, on the copy's centre.
  EXPECT_EQ(guide->selectFrame->sizeDelta(), (engine::Vec2{280, 140}));
  EXPECT_EQ(guide->selectFrame->localPosition(), guide->tmpTarget()->localPosition());
  EXPECT_EQ(guide->tmpTarget()->parent(), guide->targetParent.get());
  TapBackdrop();
  EXPECT_EQ(clicks_, 0) << "the backdrop catches taps";
  EXPECT_TRUE(GuideShown());
  // The copy passes its tap on to the real button, whose listener raises clicks_; the same tap
  // completes the step and, as the last one, ends the guide.
  ASSERT_TRUE(host().Tap(CopyPath()));
  host().Step(2);
  EXPECT_EQ(clicks_, 1);
  EXPECT_FALSE(GuideShown());
  // One resume answers the one pause from the opening, which leaves the coding timer balanced.
  EXPECT_EQ(Drain(resumes_), 1);
  EXPECT_EQ(host().Find(CopyPath()), nullptr) << "the copy is gone";
}

TEST_F(GuideRunnerTest, DragStepsAndWrongActions) {
  struct Case {
    const char* name;
    int dragType;
    int cmdId;
    bool wrong;
  };
  // Step 2 asks for drag type 1 and block 5, and both must match: block 7 fails on the id, and
  // deleting block 5 fails on the type.
  const Case cases[] = {{"the expected block", GuideConfig::AddCmd, 5, false},
                        {"another block", GuideConfig::AddCmd, 7, true},
                        {"a deletion of the expected block", GuideConfig::DelCmd, 5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A plain step comes before the drag step so that a restart can be seen: the step id goes back
    // from 2 to 1 instead of staying put.
    UIGuideWindow* guide = Start(GuideRow(1, 1, 2, 3, {{"targetname", kButton}}) +
                                 GuideRow(2, 1, 3, 2, {{"targetname", kButton}, {"dragtype", "1"}, {"cmdid", "5"}}) +
                                 GuideRow(3, 1, -1, 3, {{"targetname", kButton}}));
    ASSERT_NE(guide, nullptr);
    TapBackdrop();
    host().Step(2);
    ASSERT_EQ(StepId(guide), 2);
    EXPECT_FALSE(guide->bg->raycastTarget()) << "the child works in the coding window underneath";
    Post(c.dragType, c.cmdId);
    host().Step(2);
    EXPECT_EQ(DialogShown(), c.wrong);
    if (c.wrong) {
      CloseDialog();
      EXPECT_EQ(StepId(guide), 1) << "the guide from its start";
      // The current step is no longer in the queue, so after a restart at step 1 the steps 2 and 3
      // remain.
      EXPECT_EQ(guide->remainingSteps().size(), 2u);
    } else {
      EXPECT_EQ(StepId(guide), 3);
    }
  }
}

TEST_F(GuideRunnerTest, TheLongPressHidesTheArrowOnly) {
  UIGuideWindow* guide = Start(GuideRow(1, 1, -1, 2, {{"targetname", kButton}, {"dragtype", "1"}, {"cmdid", "5"},
                                                      {"isFramed", "true"}}));
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->arrow->localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_TRUE(engine::TweenManager::Instance().IsTweening(UIGuideWindow::GUIDE_TWEEN));
  // Pressing the expected block stops the arrow's loop but does not complete the step; that takes
  // the drag message itself.
  Press(5);
  host().Step(1);
  EXPECT_EQ(guide->arrow->localScale(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(guide->selectFrame->localScale(), (engine::Vec3{0, 0, 0}));
  EXPECT_FALSE(engine::TweenManager::Instance().IsTweening(UIGuideWindow::GUIDE_TWEEN));
  EXPECT_EQ(StepId(guide), 1);
  EXPECT_TRUE(GuideShown());
  // A press of a block other than 5 counts as a wrong action, just like a wrong drag, and brings
  // up the dialog.
  Press(6);
  host().Step(2);
  EXPECT_TRUE(DialogShown()) << "the press of another block";
}

// During a drag step the backdrop lets taps through: the child may leave the
// level by the pause menu while the drag arrow loops. The scene change
// destroys the guide window; its looping tweens go with it.
TEST_F(GuideRunnerTest, LeavingTheLevelByThePauseMenuDuringADragStep) {
  UIGuideWindow* guide = Start(GuideRow(1, 1, -1, 2, {{"targetname", kButton}, {"dragtype", "1"}, {"cmdid", "5"}}));
  ASSERT_NE(guide, nullptr);
  // Without a running tween at this point, the later checks that it is gone would prove nothing.
  ASSERT_TRUE(engine::TweenManager::Instance().IsTweening(UIGuideWindow::GUIDE_TWEEN));
  // Leaves in the middle of the arrow's 3 s loop, so the tween still has work to do when its
  // window is destroyed.
  host().Advance(1.0);
  ASSERT_TRUE(host().Tap("UIWindowRoot/UICodingWindow/TopLeftEdit/PauseButton"));
  host().Step(2);
  ASSERT_TRUE(host().Tap("UIWindowRoot/UIGameExitMenuWindow/Panel/ExitButton"));
  ASSERT_TRUE(host().RunUntil([] { return Scene::Singleton().SceneName() == "Begin"; }, 20));
  EXPECT_EQ(Guide(), nullptr) << "the scene change destroyed the guide window";
  EXPECT_FALSE(engine::TweenManager::Instance().IsTweening(UIGuideWindow::GUIDE_TWEEN));
  // Past the arrow's loop of 3 s: a tween left behind would move a freed arrow.
  host().Advance(4.0);
  EXPECT_FALSE(engine::TweenManager::Instance().IsTweening(UIGuideWindow::GUIDE_TWEEN));
}

TEST_F(GuideRunnerTest, OneBlinkPerStep) {
  UIGuideWindow* guide = Start(GuideRow(1, 1, 2, 3, {{"targetname", kButton}, {"isBlinkText", "true"}, {"content", "看这里"}}) +
                               GuideRow(2, 1, -1, 3, {{"targetname", kButton}}));
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->dialog->localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(host().TextOf(std::string(kGuide) + "/TargetParent/Dialog/TipText"), "看这里");
  auto& tweens = engine::TweenManager::Instance();
  // A tap on the copy does not complete this kind of step; it makes the text blink to draw the
  // eye, and the step stays at 1.
  ASSERT_TRUE(host().Tap(CopyPath()));  // the inert copy: not the backdrop
  EXPECT_EQ(StepId(guide), 1);
  EXPECT_TRUE(tweens.IsTweening(UIGuideWindow::BLINK_TWEEN));
  host().Advance(0.3);
  ASSERT_TRUE(host().Tap(CopyPath()));
  // Kill returns how many tweens it ended, so 1 shows that the second tap, 0.3 s into the blink,
  // did not start another beside it.
  EXPECT_EQ(tweens.Kill(UIGuideWindow::BLINK_TWEEN), 1) << "one blink";
  ASSERT_TRUE(host().Tap(CopyPath()));
  TapBackdrop();
  host().Step(3);
  EXPECT_EQ(StepId(guide), 2);
  EXPECT_FALSE(tweens.IsTweening(UIGuideWindow::BLINK_TWEEN));
  // A blink broken off midway can leave the text partly transparent, so the next step must start
  // from full alpha.
  EXPECT_FLOAT_EQ(guide->blinkText->color().a, 1);
  EXPECT_EQ(guide->dialog->localScale(), (engine::Vec3{0, 0, 0})) << "no content, no bubble";
}

TEST_F(GuideRunnerTest, PauseRows) {
  struct Case {
    const char* name;
    bool last;
  };
  for (const Case c : {Case{"between two steps", false}, Case{"last in its chain", true}}) {
    SCOPED_TRACE(c.name);
    // Row 2 is the pause. Its next id is -1 when it closes the chain and 3 when another step
    // follows, which covers both ways out of a pause.
    std::string rows = GuideRow(1, 1, 2, 3, {{"targetname", kButton}}) + GuideRow(2, 1, c.last ? -1 : 3, 5);
    if (!c.last) rows += GuideRow(3, 1, -1, 3, {{"targetname", kButton}});
    UIGuideWindow* guide = Start(rows);
    ASSERT_NE(guide, nullptr);
    // Discards the resumes sent so far, including those of the previous case, so that the count
    // below belongs to this guide's end.
    Drain(resumes_);
    TapBackdrop();
    host().Step(2);
    EXPECT_EQ(StepId(guide), 2);
    EXPECT_TRUE(guide->pausePending());
    host().Advance(0.9);
    EXPECT_EQ(StepId(guide), 2);
    EXPECT_TRUE(GuideShown());
    // 0.9 s and 0.2 s make 1.1 s, just past the pause's one second.
    host().Advance(0.2);
    host().Step(2);
    if (c.last) {
      EXPECT_FALSE(GuideShown()) << "a pause at the end ends the guide";
      EXPECT_EQ(Drain(resumes_), 1);
    } else {
      EXPECT_EQ(StepId(guide), 3);
      EXPECT_TRUE(GuideShown());
    }
  }
}

TEST_F(GuideRunnerTest, TheCirclesTwoTaps) {
  UIGuideWindow* guide = Start(GuideRow(1, 1, -1, 4, {{"targetname", kButton}, {"circleX", "2"}, {"circleY", "1"},
                                                      {"circleR", "100"}, {"content", "终点"}}));
  ASSERT_NE(guide, nullptr);
  // Taps count as an ending only once the circle is fully drawn, so this flag decides which of the
  // two taps is which.
  EXPECT_FALSE(guide->canClick());
  EXPECT_TRUE(guide->circle->activeSelf());
  // A ring of 100 / 0.7647 x 2 = 261.5, the line from its outer edge, 117.95 right of the centre.
  auto* ring = dynamic_cast<engine::RectTransform*>(&guide->circle_ring->transform());
  EXPECT_NEAR(ring->sizeDelta().x, 261.54f, 0.01f);
  // Measuring from the ring's own position keeps the row's circleX and circleY out of the result.
  EXPECT_NEAR(guide->circle_line->transform().localPosition().x - ring->localPosition().x, 117.95f, 0.01f);
  TapBackdrop();
  EXPECT_TRUE(guide->canClick()) << "the first tap completes the drawing";
  EXPECT_FLOAT_EQ(guide->circle_line->fillAmount(), 1);
  EXPECT_TRUE(GuideShown());
  TapBackdrop();
  host().Step(2);
  EXPECT_FALSE(GuideShown());

  // Left alone, the ring and then the line are drawn in a second each.
  guide = Start(GuideRow(1, 1, -1, 4, {{"targetname", kButton}, {"circleR", "50"}}));
  ASSERT_NE(guide, nullptr);
  // Half of the ring's second gives a fill near 0.5; the tolerance of 0.1 leaves room for the
  // frames already stepped in Start.
  host().Advance(0.5);
  EXPECT_NEAR(guide->circle_ring->fillAmount(), 0.5f, 0.1f);
  EXPECT_EQ(guide->circlePhase(), GuideConfig::Anim_Ring);
  // At 1.5 s the ring is complete and the line is half drawn; the next 0.7 s carries the time to
  // 2.2 s, past the end of both.
  host().Advance(1.0);
  EXPECT_EQ(guide->circlePhase(), GuideConfig::Anim_Line);
  host().Advance(0.7);
  EXPECT_TRUE(guide->canClick());
}

TEST_F(GuideRunnerTest, SkipAndAPauseThatOutlivesTheGuide) {
  const std::string rows = GuideRow(1, 1, 2, 3, {{"targetname", kButton}}) + GuideRow(2, 1, 3, 5) +
                           GuideRow(3, 1, -1, 3, {{"targetname", kButton}});
  UIGuideWindow* guide = Start(rows);
  ASSERT_NE(guide, nullptr);
  Drain(resumes_);
  // Calls the skip handler directly; the second part below goes through the button instead.
  guide->Callback_Skip();
  host().Step(2);
  EXPECT_FALSE(GuideShown());
  EXPECT_EQ(Drain(resumes_), 1);

  // Skipped during the pause second: nothing more is shown.
  guide = Start(rows);
  ASSERT_NE(guide, nullptr);
  TapBackdrop();
  host().Step(2);
  ASSERT_TRUE(guide->pausePending());
  ASSERT_TRUE(host().Tap(std::string(kGuide) + "/TargetParent/SkipBtn"));
  // The pause is cancelled within the tap, before any frame has run, so its timer has no chance to
  // move the guide on.
  EXPECT_FALSE(guide->pausePending());
  host().Advance(1.5);
  EXPECT_FALSE(GuideShown());
  // The hidden window still holds step 2; 3 would mean that the pause had run out and advanced a
  // guide already skipped.
  EXPECT_EQ(StepId(guide), 2);

  // The scene left during the pause second: the window goes with it, quietly.
  guide = Start(rows);
  ASSERT_NE(guide, nullptr);
  TapBackdrop();
  host().Step(2);
  ASSERT_TRUE(guide->pausePending());
  // The scene change destroys the window, so the raw pointer must not be used afterwards; the Ref
  // turns false instead and can still be asked.
  engine::Ref<UIGuideWindow> ref(guide);
  bool loaded = false;
  Scene::Singleton().EnterScene(SceneType::Begin, [&] { loaded = true; }, {});
  ASSERT_TRUE(host().RunUntil([&] { return loaded; }, 30));
  // Runs past the moment when the pause would have ended, so a timer still aimed at the destroyed
  // window would fire here.
  host().Advance(1.5);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace Client::test
