// A child's level from start to success, by drags and taps only: chapter 1's
// map 4 starts with a locked "move 2"; the child adds turn, move, move from
// the palette's actions tab and runs the program to the target.

#include "CodingWindowFixture.h"
#include "editor/DragCodeState.h"
#include "editor/UIBehaviors.h"
#include "engine/ui/RectUtil.h"
#include "base/UJson.h"
#include "puzzle/code/CodeSerialize.h"

namespace Client::test {
namespace {

namespace Code = Game::Code;

engine::Vec2 Center(engine::SceneObject& o) {
  return engine::RectUtil::CenterOnScreen(*dynamic_cast<engine::RectTransform*>(&o.transform()));
}

class CodingLevelTest : public CodingWindowTest {};

TEST_F(CodingLevelTest, Map4IsBuiltFromThePaletteByDragsAndRunToTheTarget) {
  UICodingWindow* window = EnterLevel(1, 4);
  ASSERT_NE(window, nullptr);
  UIEditFuncPanel* main = window->mainFunc();
  ASSERT_NE(main, nullptr);
  auto statements = Statements(*main);
  ASSERT_EQ(statements.size(), 1u);
  EXPECT_TRUE(statements[0]->locked());
  EXPECT_TRUE(window->startToggle->sceneObject().activeInHierarchy());
  EXPECT_EQ(window->levelText->text(), "1-4");

  // Editing time passes while the child builds the program.
  host().Advance(3.0);

  UICmdTypeContent* actions = Tab(static_cast<int>(CmdType::Activity));
  ASSERT_NE(actions, nullptr);
  for (int command : {102, 101, 101}) {
    SCOPED_TRACE(command);
    host().Tap(Center(actions->sceneObject()));
    engine::SceneObject* item = Item(command);
    ASSERT_NE(item, nullptr) << "no item " << command;
    const std::vector<UICodeState*> before = Statements(*main);
    // Below the last block of the panel.
    const engine::Vec2 below = engine::RectUtil::CenterOnScreen(*before.back()->rectTransform()) - engine::Vec2(0, 70);
    auto* h = item->GetComponent<DragCodeState>();
    host().Press(Center(*item));
    host().Advance(0.1);
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->isLongPressed());
    host().MoveTo(below, 0.4);
    // The bin is closed over the panel.
    EXPECT_TRUE(Palette()->cmdDestroy->activeSelf());
    EXPECT_FALSE(Palette()->imageDestroy_open->activeSelf());
    host().Release();
    host().Step(3);
    const std::vector<UICodeState*> after = Statements(*main);
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.back()->id(), command);
    // The list closed with the long press.
    EXPECT_EQ(Palette()->curToggle(), nullptr);
  }

  // The defaults: turn left, move 1, move 1.
  const std::string program = SaveProgram({main});
  for (auto& p : window->editFuncs()) p->Restore();
  Game::ExecutionMgr::Singleton().ClearCode();
  const std::string expected =
      R"([{"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"subs":[)"
      R"({"id":101,"full_name":"Client.Game.Code.BehaviorMove","param":{"locked":true,"player":10001,"number":{"id":401,"full_name":"Client.Game.Code.IntVal","param":{"locked":true,"val":2}}}},)"
      R"({"id":102,"full_name":"Client.Game.Code.BehaviorTurn","param":{"player":10001,"number":{"id":0,"full_name":"Client.Game.Code.IntVal","param":{"val":-1}}}},)"
      R"({"id":101,"full_name":"Client.Game.Code.BehaviorMove","param":{"player":10001,"number":{"id":0,"full_name":"Client.Game.Code.IntVal","param":{"val":1}}}},)"
      R"({"id":101,"full_name":"Client.Game.Code.BehaviorMove","param":{"player":10001,"number":{"id":0,"full_name":"Client.Game.Code.IntVal","param":{"val":1}}}}],"func_name":"main"}}])";
  EXPECT_EQ(Framework::UJson::ToObject(program), Framework::UJson::ToObject(expected));

  const int64_t editing = Game::ExecutionMgr::Singleton().spendTime();
  EXPECT_GE(editing, 3);
  TapRun();
  ASSERT_TRUE(window->beginExecution());
  std::vector<UICodeState*> ran;
  auto& mgr = Game::ExecutionMgr::Singleton();
  ASSERT_TRUE(host().RunUntil(
      [&] {
        if (UICodeState* now = main->curExeCmd(); now && (ran.empty() || ran.back() != now)) ran.push_back(now);
        return mgr.isGameOver();
      },
      60));
  EXPECT_EQ(mgr.errCode(), Code::ErrorCode::ArriveTarget);
  EXPECT_EQ(ran, Statements(*main));
  // The run's time does not count.
  EXPECT_EQ(mgr.spendTime(), editing);

  // 2 s later: the closing story (none to play in this build) and then the success window.
  host().Advance(1.9);
  EXPECT_FALSE(AskedForWindow(UICodingWindow::kSuccWindow));
  host().Advance(0.2);
  EXPECT_TRUE(AskedForWindow(UICodingWindow::kSuccWindow));
  EXPECT_FALSE(AskedForWindow(UICodingWindow::kFailWindow));
  EXPECT_TRUE(window->sceneObject().activeSelf());
  // Input is back once the result window's own opening has settled.
  host().Advance(1.0);
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);

  // The program the result is reported with.
  EXPECT_EQ(Framework::UJson::ToObject(mgr.Serialize()), Framework::UJson::ToObject(expected));
  EXPECT_EQ(mgr.spendTime(), editing);
}

}  // namespace
}  // namespace Client::test
