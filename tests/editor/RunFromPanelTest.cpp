// A child's road through the editor: map 5's solution is loaded into the main
// panel, its last move is carried to the top and back, and the panel's saved
// program runs to the target with the run marker following each statement.

#include <cmath>

#include "EditorFixture.h"
#include "core/TimerManager.h"
#include "core/messaging/MessageBusManager.h"
#include "editor/CodeLineNum.h"
#include "engine/ui/RectUtil.h"
#include "puzzle/code/ErrorCode.h"
#include "startup/SingleManager.h"
#include "BuildPaths.h"

namespace Client::test {
namespace {

namespace Code = Game::Code;

engine::Vec2 Center(UIExpression* view) { return engine::RectUtil::CenterOnScreen(*view->rectTransform()); }

class RunFromPanelTest : public EditorTest {};

TEST_F(RunFromPanelTest, Map5SolutionEditedByDragsRunsToTheTarget) {
  SingleManager::Singleton().Init("");
  // Timers are process-wide, so they are emptied here and again at the end to keep this run apart
  // from other tests.
  TimerManager::Clear();
  ASSERT_TRUE(LoadMap("Kelmarks/LevelMap/1/Level/map5"));
  UIEditFuncPanel* panel = NewPanel();
  panel->set_funcName("main");
  // The list already holds a panel named "main", so the loaded statements land in it instead of in
  // a new panel.
  CodeDeserialize::Panels panels{engine::Ref<UIEditFuncPanel>(panel)};
  CodeDeserialize::Deserialize(Records(ReadFile(std::string(MIRVEX_DATA_DIR) + "/../tests/apps/programs/map5.solution.json")), panels,
                               blockArea_);
  host().Step(4);
  auto views = Statements(*panel);
  ASSERT_EQ(views.size(), 3u);
  UICodeState* last = views[2];
  // A larger y is nearer the top: a drop 5 past the first statement's centre puts the carried one
  // before it, giving the order last, first, second.
  host().HoldDrag(Center(last), Center(views[0]) + engine::Vec2(0, 5), 0.3, 0.3);
  host().Step(3);
  ASSERT_EQ(Statements(*panel)[0], last);
  // views[1] is now the bottom statement, so a drop 120 below its centre appends the carried one
  // and restores the first order. The centres are read again because the first drop moved the
  // rows.
  host().HoldDrag(Center(last), Center(views[1]) - engine::Vec2(0, 120), 0.3, 0.3);
  host().Step(3);
  ASSERT_EQ(Statements(*panel), views);
  // Each statement has its number beside it.
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(views[i]->codeLineNum(), nullptr);
    EXPECT_EQ(views[i]->codeLineNum()->text()->text(), std::to_string(i + 1));
  }

  auto& mgr = Game::ExecutionMgr::Singleton();
  // Subscribed before Execute so that no game-over message can be sent without a listener.
  auto gameOver = Messaging::Bus::MessageBusManager::Subscribe<Code::ErrorCode>(Game::ExecutionMgr::GAME_OVER_KEY);
  SaveProgram({panel});
  ASSERT_EQ(mgr.lineCount(), 3);
  Game::Map::MapHelper::Prepare();
  mgr.Execute();
  std::vector<UICodeState*> ran;
  bool over = false;
  Code::ErrorCode code = Code::ErrorCode::None;
  // The limit of 2700 frames ends a run that never finishes; `over` then stays false and fails the
  // test.
  for (int frame = 0; frame < 45 * 60 && !over; ++frame) {
    host().Step();
    if (TimerManager* timers = TimerManager::Singleton()) timers->Update();
    mgr.UpdateExecute();
    // A statement stays current for many frames, so only changes are recorded: frames A, A, B, C,
    // C give A, B, C.
    if (UICodeState* now = panel->curExeCmd(); now && (ran.empty() || ran.back() != now)) {
      ran.push_back(now);
      EXPECT_EQ(now->codeLineNum()->text()->color(), engine::Color(1, 1, 1, 1));
      engine::Transform* arrow = panel->codeLineArrow.get();
      ASSERT_NE(arrow, nullptr);
      EXPECT_TRUE(arrow->sceneObject().activeInHierarchy());
      EXPECT_FLOAT_EQ(arrow->localPosition().y, now->codeLineNum()->transform().localPosition().y);
      for (UICodeState* v : views) {
        if (v == now) continue;
        EXPECT_NE(v->codeLineNum()->text()->color(), engine::Color(1, 1, 1, 1));
      }
      EXPECT_FALSE(std::isnan(panel->scrollView()->verticalNormalizedPosition()));
    }
    while (gameOver->HasMessages()) {
      code = gameOver->GetNextMessage().MessageObject;
      over = true;
    }
  }
  EXPECT_TRUE(over);
  EXPECT_EQ(code, Code::ErrorCode::ArriveTarget);
  EXPECT_EQ(ran, views);
  Game::Map::MapHelper::Over();
  mgr.Restore();
  panel->Restore();
  // No further frame is stepped, so the UI update that hides the marker is called by hand.
  panel->OnUpdateUI(false);
  EXPECT_FALSE(panel->codeLineArrow->sceneObject().activeSelf());
  TimerManager::Clear();
}

}  // namespace
}  // namespace Client::test
