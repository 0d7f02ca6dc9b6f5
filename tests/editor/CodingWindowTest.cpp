// The coding window in a running level: the back key, the speed, the level
// timer, restart and restore, the run toggle following the main panel, a
// failing run, leaving the level, function panels opened by name, a start
// without lines, and the faults of serialising before a run and a scene
// change during the game-over wait.

#include "CodingWindowFixture.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "core/Scene.h"
#include "core/SceneType.h"
#include "editor/CodeLineNum.h"
#include "editor/DragCodeState.h"
#include "editor/DropCodeState.h"
#include "engine/fakes/FakeHttp.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/RectUtil.h"
#include "puzzle/code/CodeSerialize.h"
#include "BuildPaths.h"

namespace Client::test {
namespace {

namespace Code = Game::Code;

engine::Vec2 Center(engine::SceneObject& o) {
  return engine::RectUtil::CenterOnScreen(*dynamic_cast<engine::RectTransform*>(&o.transform()));
}

std::string Repo(const std::string& rel) { return std::string(MIRVEX_DATA_DIR) + "/../" + rel; }

class CodingWindowTableTest : public CodingWindowTest {
 protected:
  void PostProgram(const std::string& text) {
    Game::Map::CmdSerializeDataList records = Records(text);
    WObject::AddMessage<Game::Map::CmdSerializeDataList>("coding_initcmd", records);
    host().Step(4);
  }
  // Drags a new block of the command from the palette tab to below the panel's last block.
  void DragIn(int type, int command, UIEditFuncPanel& panel) {
    UICmdTypeContent* tab = Tab(type);
    ASSERT_NE(tab, nullptr);
    host().Tap(Center(tab->sceneObject()));
    engine::SceneObject* item = Item(command);
    ASSERT_NE(item, nullptr);
    const auto views = Statements(panel);
    const engine::Vec2 to = views.empty() ? engine::RectUtil::CenterOnScreen(*panel.rectTransform())
                                          : engine::RectUtil::CenterOnScreen(*views.back()->rectTransform()) - engine::Vec2(0, 70);
    host().HoldDrag(Center(*item), to, 0.1, 0.4);
    host().Step(3);
  }
  int CountLog(const std::string& part) {
    int n = 0;
    for (const auto& e : host().log().entries()) n += e.message.find(part) != std::string::npos;
    return n;
  }
  std::string Time() const { return window_->timeText->text(); }
};

TEST_F(CodingWindowTableTest, TheBackKeyOpensThePauseMenuOnlyOnceTheGameHasStarted) {
  Scene::Singleton().EnterScene(SceneType::Coding, nullptr, {1, 4});
  ASSERT_TRUE(host().RunUntil([&] { return UIManager::GetWWindow(UICodingWindow::kPath) != nullptr; }, 10));
  auto* window = dynamic_cast<UICodingWindow*>(UIManager::GetWWindow(UICodingWindow::kPath));
  ASSERT_FALSE(window->isGameStart());
  EXPECT_FALSE(window->OnEscPress());
  EXPECT_FALSE(AskedForWindow(UICodingWindow::kExitMenuWindow));
  ASSERT_NE(EnterLevel(1, 4), nullptr);
  const std::string asked = std::string("path=") + UICodingWindow::kExitMenuWindow;
  for (int press = 1; press <= 2; ++press) {
    const int before = CountLog(asked);
    EXPECT_FALSE(window_->OnEscPress());
    EXPECT_GT(CountLog(asked), before) << "press " << press;
  }
}

TEST_F(CodingWindowTableTest, AStoredSpeedOf2RunsAt2AndAStopReturnsTo1) {
  ASSERT_NE(EnterLevel(1, 4), nullptr);
  auto player = DataManager::Singleton().playerData();
  player->GameSpeed = 2;
  TapRun();
  ASSERT_TRUE(window_->beginExecution());
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
  EXPECT_TRUE(window_->button2X->activeSelf());
  EXPECT_FALSE(window_->button1X->activeSelf());
  TapRun();
  EXPECT_FALSE(window_->beginExecution());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(window_->button1X->activeSelf());
  EXPECT_EQ(player->GameSpeed, 2);
  // The speed buttons switch at once and store the choice.
  window_->OnButton2XClick();
  EXPECT_EQ(player->GameSpeed, 1);
  window_->OnButton1XClick();
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
  EXPECT_EQ(player->GameSpeed, 2);
  EXPECT_GE(DataManager::Singleton().QueuedCount(), 1u);
  window_->OnButton2XClick();
}

TEST_F(CodingWindowTableTest, TheTimerCountsOnlyEditingTime) {
  ASSERT_NE(EnterLevel(1, 4), nullptr);
  EXPECT_EQ(Time(), "00:00");
  host().Advance(3.05);
  EXPECT_EQ(Time(), "00:03");
  // A run (stopped before its game over), a guide step and a paused game (time scale 0) do not count.
  TapRun();
  host().Advance(0.6);
  EXPECT_EQ(Time(), "00:03");
  ASSERT_FALSE(Game::ExecutionMgr::Singleton().isGameOver());
  TapRun();
  ASSERT_FALSE(window_->beginExecution());
  WObject::AddMessage<int>("coding_timer_pause", 0);
  host().Advance(2.0);
  EXPECT_EQ(Time(), "00:03");
  WObject::AddMessage<int>("coding_timer_reusme", 0);
  host().SetTimeScale(0);
  host().Advance(2.0);
  EXPECT_EQ(Time(), "00:03");
  host().SetTimeScale(1);
  host().Advance(1.0);
  EXPECT_EQ(Time(), "00:04");
  EXPECT_EQ(Game::ExecutionMgr::Singleton().spendTime(), 4);

  // "coding_restore" keeps program and time; "coding_restart" shows 00:00 at once and rebuilds the panels.
  DragIn(static_cast<int>(CmdType::Activity), 102, *window_->mainFunc());
  ASSERT_EQ(Statements(*window_->mainFunc()).size(), 2u);
  WObject::AddMessage<int>("coding_restore", 0);
  EXPECT_EQ(Statements(*window_->mainFunc()).size(), 2u);
  host().Advance(1.0);
  EXPECT_EQ(Time(), "00:05");
  WObject::AddMessage<int>("coding_restart", 1);
  EXPECT_EQ(Time(), "00:00");
  auto views = Statements(*window_->mainFunc());
  ASSERT_EQ(views.size(), 1u);
  EXPECT_TRUE(views[0]->locked());
  host().Advance(1.05);
  EXPECT_EQ(Time(), "00:01");
}

TEST_F(CodingWindowTableTest, TheRunToggleFollowsTheMainPanelAndAFailingRunOpensTheFailureWindow) {
  ASSERT_NE(EnterLevel(1, 1), nullptr);
  UIEditFuncPanel* main = window_->mainFunc();
  EXPECT_TRUE(Statements(*main).empty());
  EXPECT_FALSE(window_->startToggle->sceneObject().activeSelf());
  DragIn(static_cast<int>(CmdType::Activity), 101, *main);
  ASSERT_EQ(Statements(*main).size(), 1u);
  EXPECT_TRUE(window_->startToggle->sceneObject().activeSelf());
  // Carried off the panel, over the map: deleted.
  host().HoldDrag(engine::RectUtil::CenterOnScreen(*Statements(*main)[0]->rectTransform()), {200, 300}, 0.3, 0.4);
  host().Step(3);
  EXPECT_TRUE(Statements(*main).empty());
  EXPECT_FALSE(window_->startToggle->sceneObject().activeSelf());

  PostProgram(ReadFile(Repo("tests/apps/programs/map1.fail-NotArriveTarget.json")));
  EXPECT_TRUE(window_->startToggle->sceneObject().activeSelf());
  TapRun();
  EXPECT_EQ(RunToGameOver(), Code::ErrorCode::NotArriveTarget);
  EXPECT_GT(WindowRoot::BlockCount(), 0u);
  host().Advance(2.05);
  EXPECT_TRUE(AskedForWindow(UICodingWindow::kFailWindow));
  EXPECT_FALSE(AskedForWindow(UICodingWindow::kSuccWindow));
  // Input is back once the result window's own opening has settled.
  host().Advance(1.0);
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
  // The failure window's repair: back to editing with the program.
  WObject::AddMessage<int>("coding_restore", 0);
  EXPECT_FALSE(window_->beginExecution());
  EXPECT_FALSE(window_->startToggle->isOn());
  EXPECT_EQ(Statements(*main).size(), 1u);
}

TEST_F(CodingWindowTableTest, LeavingTheLevelEntersBeginAndWaitsForTheServerCalls) {
  // Every server call succeeds with an empty list.
  host().http().Reply("", 200, R"({"code":99999,"message":"","data":[]})");
  for (bool toMainMap : {true, false}) {
    SCOPED_TRACE(toMainMap);
    ASSERT_NE(EnterLevel(1, 4), nullptr);
    host().http().Clear();
    host().http().Reply("", 200, R"({"code":99999,"message":"","data":[]})");
    std::vector<bool> waits;
    auto sub = Messaging::Bus::MessageBusManager::Subscribe<bool>("loading_wait_net_end");
    DataManager::Singleton().playerData()->selectedSection = 2;
    GameData::mapData().set_dirtySceneData(false);
    WObject::AddMessage<bool>("coding_levelscene", toMainMap);
    ASSERT_TRUE(host().RunUntil(
        [&] {
          while (sub->HasMessages()) waits.push_back(sub->GetNextMessage().MessageObject);
          return waits.size() >= 2;
        },
        20))
        << host().log().Dump();
    EXPECT_EQ(Scene::Singleton().SceneName(), "Begin");
    EXPECT_EQ(waits, (std::vector<bool>{false, true}));
    const char* path = toMainMap ? "/user/myScenes" : "/user/myMapList";
    bool asked = false;
    for (const auto& r : host().http().requests()) asked = asked || r.url.find(path) != std::string::npos;
    EXPECT_TRUE(asked) << path;
    EXPECT_EQ(GameData::mapData().dirtySceneData(), !toMainMap);
    ASSERT_TRUE(host().RunUntil([] { return Scene::Singleton().IsLoadingEnd(); }, 20));
  }
}

TEST_F(CodingWindowTableTest, AFunctionPanelOpenedByNameTakesADraggedBlock) {
  ASSERT_NE(EnterLevel(1, 4), nullptr);
  PostProgram(R"([{"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"func_name":"main","subs":[]}},)"
              R"({"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"func_name":"f","subs":[]}}])");
  ASSERT_EQ(window_->editFuncs().size(), 2u);
  UIEditFuncPanel* f = window_->editFuncs()[1].get();
  EXPECT_FALSE(f->root->activeSelf());
  EXPECT_FALSE(window_->returnButton->sceneObject().activeSelf());
  window_->OnEditFuncClick("f");
  EXPECT_EQ(window_->curEditFunc(), f);
  EXPECT_TRUE(f->root->activeSelf());
  EXPECT_FALSE(window_->mainFunc()->root->activeSelf());
  EXPECT_TRUE(window_->returnButton->sceneObject().activeSelf());
  DragIn(static_cast<int>(CmdType::Activity), 101, *f);
  EXPECT_EQ(Statements(*f).size(), 1u);
  EXPECT_TRUE(Statements(*window_->mainFunc()).empty());
  window_->OnReturnButtonClick();
  EXPECT_EQ(window_->curEditFunc(), window_->mainFunc());
  EXPECT_FALSE(window_->returnButton->sceneObject().activeSelf());
  // A name no panel carries: a toast and an error line, nothing else.
  window_->OnEditFuncClick("nobody");
  EXPECT_TRUE(host().log().Contains(engine::LogType::Error, "funName = nobody is not define!"));
  EXPECT_EQ(window_->curEditFunc(), window_->mainFunc());
}

// A function other than main is loaded into a panel that is hidden at once.
// Opened, it looks and behaves as main does with the same blocks: numbered
// lines, the height of its blocks, and a locked loop that stays put when it
// is dragged off the panel.
TEST_F(CodingWindowTableTest, AFunctionPanelShownLaterIsNumberedSizedAndKeepsItsLockedBlocks) {
  ASSERT_NE(EnterLevel(1, 4), nullptr);
  const std::string move = R"({"id":101,"full_name":"Client.Game.Code.BehaviorMove","param":{"player":10001,"number":1}})";
  // Taller than the panel's template: a loop of 12 moves, then a move.
  std::string body;
  for (int i = 0; i < 12; ++i) body += (i ? "," : "") + move;
  const std::string subs =
      R"({"id":203,"full_name":"Client.Game.Code.SentenceWhile","param":{"locked":true,"number":2,"subs":[)" + body + "]}}," + move;
  auto func = [&](const std::string& name) {
    return R"({"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"func_name":")" + name + R"(","subs":[)" + subs + "]}}";
  };
  PostProgram("[" + func("main") + "," + func("f") + "]");
  host().Step(10);
  ASSERT_EQ(window_->editFuncs().size(), 2u);
  UIEditFuncPanel* main = window_->mainFunc();
  UIEditFuncPanel* f = window_->editFuncs()[1].get();
  const float mainHeight = main->height();
  ASSERT_GT(mainHeight, main->initSize().y);
  window_->OnEditFuncClick("f");
  host().Step(10);
  ASSERT_TRUE(f->root->activeInHierarchy());
  EXPECT_FLOAT_EQ(f->height(), mainHeight);
  const std::vector<UICodeState*> lines = Statements(*f);
  ASSERT_EQ(lines.size(), 2u);
  auto* loop = dynamic_cast<UICodeBlock*>(lines[0]);
  ASSERT_NE(loop, nullptr);
  std::vector<UICodeState*> numbered{loop};
  for (int i = 0; i < loop->dropCodeState()->transform().childCount(); ++i)
    if (auto* inner = loop->dropCodeState()->transform().GetChild(i)->sceneObject().GetComponent<UICodeState>()) numbered.push_back(inner);
  numbered.push_back(lines[1]);
  ASSERT_EQ(numbered.size(), 14u);
  for (size_t i = 0; i < numbered.size(); ++i) {
    CodeLineNum* label = numbered[i]->codeLineNum();
    ASSERT_NE(label, nullptr) << "line " << i + 1;
    EXPECT_TRUE(label->activeInHierarchy()) << "line " << i + 1;
    EXPECT_EQ(label->text()->text(), std::to_string(i + 1));
  }
  // Carried off the panel over the map: a locked loop does not move, so it is not deleted.
  EXPECT_EQ(loop->sceneObject().GetComponent<DragCodeState>(), nullptr);
  host().HoldDrag(engine::RectUtil::CenterOnScreen(*loop->rectTransform()), {200, 300}, 0.3, 0.4);
  host().Step(3);
  EXPECT_EQ(Statements(*f).size(), 2u);
  // A restart reloads every panel and shows only the one being edited.
  window_->OnReturnButtonClick();
  WObject::AddMessage<int>("coding_restart", 0);
  host().Step(2);
  EXPECT_TRUE(main->root->activeSelf());
  EXPECT_FALSE(f->root->activeSelf());
}

// A start without program lines: refused, nothing runs, and the window keeps
// its run look (the timer paused, the blocks locked) until the toggle goes off.
TEST_F(CodingWindowTableTest, ARefusedStartKeepsTheRunLookUntilTheToggleIsTurnedOff) {
  ASSERT_NE(EnterLevel(1, 1), nullptr);
  window_->startToggle->set_isOn(true);
  EXPECT_TRUE(host().log().Contains(engine::LogType::Error, "Execute lineCount <= 0 lineCount=0"));
  EXPECT_TRUE(window_->beginExecution());
  EXPECT_TRUE(window_->startToggle->isOn());
  EXPECT_FALSE(window_->topLeftEdit->activeSelf());
  EXPECT_TRUE(window_->topLeftExecute->activeSelf());
  EXPECT_FALSE(window_->blockInputGroup->blocksRaycasts());
  host().Advance(3.05);
  EXPECT_FALSE(Game::ExecutionMgr::Singleton().isGameOver());
  EXPECT_FALSE(AskedForWindow(UICodingWindow::kFailWindow));
  EXPECT_EQ(Time(), "00:00");
  window_->startToggle->set_isOn(false);
  EXPECT_FALSE(window_->beginExecution());
  EXPECT_TRUE(window_->topLeftEdit->activeSelf());
  EXPECT_FALSE(window_->topLeftExecute->activeSelf());
  EXPECT_TRUE(window_->blockInputGroup->blocksRaycasts());
  host().Advance(1.05);
  EXPECT_EQ(Time(), "00:01");
}

TEST_F(CodingWindowTableTest, SerialisingTwiceAndThenRunningGivesTheProgramOnce) {
  ASSERT_NE(EnterLevel(1, 4), nullptr);
  PostProgram(ReadFile(Repo("tests/apps/programs/map4.solution.json")));
  const auto first = window_->Serialize();
  const auto second = window_->Serialize();
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(first[0]->param, second[0]->param);
  TapRun();
  EXPECT_EQ(Game::ExecutionMgr::Singleton().lineCount(), 3);
  EXPECT_EQ(RunToGameOver(), Code::ErrorCode::ArriveTarget);
}

// A value record whose command id names another class than its own: refused
// at load with an error, and the program runs (a view of the id's class once
// threw on the save of the run toggle).
TEST_F(CodingWindowTableTest, AValueRecordWhoseIdAndClassDisagreeIsRefusedAndTheProgramRuns) {
  ASSERT_NE(EnterLevel(1, 4), nullptr);
  const char* const values[] = {
      R"({"id":701,"full_name":"Client.Game.Code.IntValVariable","param":{"val_name":"a"}})",
      R"({"id":303,"full_name":"Client.Game.Code.IntValOperation","param":{"left":1,"right":2,"operator":1}})",
  };
  for (const char* value : values) {
    SCOPED_TRACE(value);
    const int refused = CountLog("whose view shows no");
    PostProgram(std::string(R"([{"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"func_name":"main","subs":[)"
                            R"({"id":101,"full_name":"Client.Game.Code.BehaviorMove","param":{"player":10001,"number":)") +
                value + "}}]}}]");
    EXPECT_EQ(CountLog("whose view shows no"), refused + 1);
    ASSERT_EQ(Statements(*window_->mainFunc()).size(), 1u);
    TapRun();
    EXPECT_TRUE(window_->beginExecution());
    EXPECT_EQ(CountLog("is not of the view's class"), 0);
    WObject::AddMessage<int>("coding_restore", 0);
    host().Step(2);
  }
}

// The back key in the wait after a run ends: no pause menu (its time scale 0
// would hold the wait for ever), and the result window comes.
TEST_F(CodingWindowTableTest, TheBackKeyDuringTheGameOverWaitLeavesTheResultToCome) {
  ASSERT_NE(EnterLevel(1, 4), nullptr);
  PostProgram(ReadFile(Repo("tests/apps/programs/map4.fail-Obstacles.json")));
  TapRun();
  EXPECT_EQ(RunToGameOver(), Code::ErrorCode::Obstacles);
  host().Advance(0.5);
  host().Key(engine::KeyCode::Escape);
  EXPECT_FALSE(UIManager::Singleton().GetWindowActive(UICodingWindow::kExitMenuWindow));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(host().RunUntil([] { return UIManager::Singleton().GetWindowActive(UICodingWindow::kFailWindow); }, 5));
  host().Advance(1.0);
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
}

TEST_F(CodingWindowTableTest, ASceneChangeDuringTheGameOverWaitGivesTheInputBack) {
  ASSERT_NE(EnterLevel(1, 4), nullptr);
  PostProgram(ReadFile(Repo("tests/apps/programs/map4.fail-Obstacles.json")));
  TapRun();
  EXPECT_EQ(RunToGameOver(), Code::ErrorCode::Obstacles);
  ASSERT_GT(WindowRoot::BlockCount(), 0u);
  host().Advance(0.5);
  Scene::Singleton().EnterScene(SceneType::Splash, nullptr, {});
  ASSERT_TRUE(host().RunUntil([] { return UIManager::GetWWindow(UICodingWindow::kPath) == nullptr; }, 10));
  ASSERT_TRUE(host().RunUntil([] { return Scene::Singleton().IsLoadingEnd(); }, 10));
  host().Step(5);
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
}

}  // namespace
}  // namespace Client::test
