// Level plots in the level start: both moments, none, an empty list, a plot
// that fails, input and camera during and after a plot, the camera following
// the acting player, an unknown statement class, and the scene left mid-plot.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CodingWindowFixture.h"
#include "adventure/guide/GuideConfig.h"
#include "adventure/LevelPlotMgr.h"
#include "config/ActorConfig.h"
#include "config/LevelPlotConfig.h"
#include "base/UJson.h"
#include "core/LoaderManager.h"
#include "core/Scene.h"
#include "core/messaging/BusKeys.h"
#include "engine/device/Folders.h"
#include "puzzle/map/CodingCameraControl.h"
#include "puzzle/map/MapMgrCamera.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/PlayerMgr.h"
#include "ui/WindowRoot.h"
#include "support/LevelStart.h"

namespace Client::test {
namespace {

namespace Bus = Messaging::Bus;

// The helpers above the fixture build plot rows as JSON text; SetPlots writes the rows to a
// temporary file and has LevelPlotConfig reload from it. EnterUntilPlot then enters the Coding
// scene and pumps the host until the plot runner is running, after which a test looks at the
// runner, the camera and the input block count. Tests set their rows before entering the level,
// and game starts are counted through a subscription taken in SetUp.
std::string Turn(int id, int player, int val) {
  return R"({"id":)" + std::to_string(id) + R"(,"full_name":"Client.Game.Code.BehaviorTurn","param":{"player":)" +
         std::to_string(player) + R"(,"number":{"id":401,"full_name":"Client.Game.Code.IntVal","param":{"val":)" +
         std::to_string(val) + "}}}}";
}
// Same record shape as Turn, but the player is fixed to 10001, so a plot for another actor needs
// Turn or a record written by hand.
std::string Move(int id, int val) {
  return R"({"id":)" + std::to_string(id) +
         R"(,"full_name":"Client.Game.Code.BehaviorMove","param":{"player":10001,"number":{"id":401,"full_name":"Client.Game.Code.IntVal","param":{"val":)" +
         std::to_string(val) + "}}}}";
}
std::string Wait(int id, int seconds) {
  return R"({"id":)" + std::to_string(id) +
         R"(,"full_name":"Client.Game.Code.BehaviorWait","param":{"player":10001,"number":{"id":401,"full_name":"Client.Game.Code.IntVal","param":{"val":)" +
         std::to_string(seconds) + "}}}}";
}
// The comma goes in front of each statement except the first, because list is empty only then.
// With no statements the row still carries "cmds":[], which is how the empty-list case is made.
std::string Plot(int id, int section, int level, int type, const std::vector<std::string>& cmds) {
  std::string list;
  for (const auto& c : cmds) list += (list.empty() ? "" : ",") + c;
  return R"({"id":)" + std::to_string(id) + R"(,"section":)" + std::to_string(section) + R"(,"level":)" +
         std::to_string(level) + R"(,"type":)" + std::to_string(type) + R"(,"cmds":[)" + list + "]}";
}

class LevelPlotTest : public CodingWindowTest {
 protected:
  void SetUp() override {
    CodingWindowTest::SetUp();
    dir_ = engine::Folders::MakeTempDirectory("mirvex-plots");
    // No guide in these levels.
    GuideConfig::Singleton().Reset();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(dir_ / "guide.xml") << "<guide/>";
    GuideConfig::Singleton().Load((dir_ / "guide.xml").string());
    // Subscribed before any level is entered, so a start message sent during entry is still
    // counted.
    starts_ = Bus::MessageBusManager::Subscribe<int>(Bus::Keys::coding_start_game);
  }
  // The config singletons outlive the test, so the plots go back to their regular file and the
  // guide is cleared. The folder is removed last, and the error_code overload keeps a failed
  // removal from throwing.
  void TearDown() override {
    LevelPlotConfig::Singleton().ReloadFrom(LevelPlotConfig::ConfigPath());
    GuideConfig::Singleton().Reset();
    CodingWindowTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void SetPlots(const std::vector<std::string>& plots) {
    std::string list;
    for (const auto& p : plots) list += (list.empty() ? "" : ",") + p;
    std::ofstream(dir_ / "levelplot.json") << R"({"levelplot":[)" << list << "]}";
    LevelPlotConfig::Singleton().ReloadFrom((dir_ / "levelplot.json").string());
  }
  // Enters the level and runs until the plot runner starts (or the game starts).
  void EnterUntilPlot(int section, int level) {
    Scene::Singleton().EnterScene(SceneType::Coding, nullptr, {section, level});
    // Runner() is checked first because the wait may begin while it is still null. A level that
    // never runs a plot fails here once the limit of 30 is used up.
    ASSERT_TRUE(host().RunUntil([&] { return Runner() && Runner()->isRunning(); }, 30)) << host().log().Dump();
  }
  LevelPlotMgr* Runner() { return LevelPlotMgr::Singleton(); }
  // Counting drains the subscription, so a second call reports only the starts that arrived since
  // the first.
  int StartCount() {
    int n = 0;
    while (starts_->HasMessages()) {
      starts_->GetNextMessage();
      ++n;
    }
    return n;
  }
  // Returns 0 when there is no code block or it holds no statements, so real statement ids in
  // these tests must not be 0.
  int FirstStatementId() {
    const auto& block = Runner()->codeBlock();
    return block && !block->subCodes().empty() ? block->subCodes().front()->id() : 0;
  }

  std::filesystem::path dir_;
  std::shared_ptr<Bus::MessageSubscription<int>> starts_;
};

TEST_F(LevelPlotTest, BothMomentsPlayInOrderAroundTheMapTip) {
  // Level 1-2's player stands at (0, 0) facing up.
  SetPlots({Plot(1, 1, 2, 2, {Turn(105, 10001, -1)}), Plot(2, 1, 2, 1, {Turn(102, 10001, 1)})});
  EnterUntilPlot(1, 2);
  std::vector<int> seen;
  auto* window = dynamic_cast<UICodingWindow*>(UIManager::GetWWindow(UICodingWindow::kPath));
  ASSERT_NE(window, nullptr) << "the coding window opens before the first plot";
  ASSERT_TRUE(host().RunUntil(
      [&] {
        // This is polled again and again, so an id is recorded only when it differs from the last
        // one: many polls during 102 and then 105 leave just {102, 105}.
        if (Runner()->isRunning() && (seen.empty() || seen.back() != FirstStatementId())) seen.push_back(FirstStatementId());
        TapMapTip();  // level 1-2's tip waits for a tap on each row
        return window->isGameStart();
      },
      30));
  // The type 2 row is listed first in the file, yet its statement 105 is expected second: the type
  // decides the order, not the position.
  EXPECT_EQ(seen, (std::vector<int>{102, 105}));
  EXPECT_EQ(StartCount(), 1);
  // The turns of +1 and -1 cancel out, so facing Up again shows that both were carried out.
  EXPECT_EQ(Game::Role::PlayerMgr::Singleton().primary()->direction(), Game::Map::DirectionType::Up);
  EXPECT_TRUE(Runner()->codeBlock()->subCodes().empty()) << "the statements leave with the plot";
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
}

TEST_F(LevelPlotTest, NoPlotAndAnEmptyListGoStraightOn) {
  for (bool emptyRow : {false, true}) {
    SCOPED_TRACE(emptyRow);
    // The first pass has no rows at all; the second has a row for each moment with an empty
    // statement list. Both must behave alike.
    SetPlots(emptyRow ? std::vector<std::string>{Plot(1, 1, 2, 1, {}), Plot(2, 1, 2, 2, {})} : std::vector<std::string>{});
    ASSERT_NE(EnterLevel(1, 2), nullptr);
    EXPECT_EQ(StartCount(), 1);
    EXPECT_FALSE(LevelPlotMgr::HasPlot(LevelPlotType::WillStart));
    if (LevelPlotMgr* runner = Runner()) {
      EXPECT_FALSE(runner->isRunning());
    }
  }
}

TEST_F(LevelPlotTest, AFailingPlotIsLoggedAndTheStartGoesOn) {
  // Right of the start cell stands a wall; an unknown class is left out.
  SetPlots({Plot(1, 1, 2, 1,
                 {Turn(102, 10001, 1), R"({"id":9,"full_name":"Client.Game.Code.NoSuchStatement","param":{}})", Move(101, 1),
                  Wait(107, 1)})});
  EnterUntilPlot(1, 2);
  // Four records go in and three statements come out, since NoSuchStatement is dropped while its
  // neighbours stay.
  EXPECT_EQ(Runner()->codeBlock()->subCodes().size(), 3u);
  // While it plays, input is off and the camera follows.
  EXPECT_GE(WindowRoot::BlockCount(), 1u);
  auto* camera = Game::Map::MapMgrCamera::mapCameraControl();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->isBegin());
  auto* window = dynamic_cast<UICodingWindow*>(UIManager::GetWWindow(UICodingWindow::kPath));
  ASSERT_TRUE(host().RunUntil(
      [&] {
        TapMapTip();
        return window && window->isGameStart();
      },
      30))
      << host().log().Dump();
  // The turn of 1 takes the player from Up to facing the wall on the right, so Move(101, 1) ends
  // in Obstacles.
  EXPECT_TRUE(host().log().Contains("Level plot execute err! errCode=Obstacles")) << host().log().Dump();
  EXPECT_EQ(StartCount(), 1);
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
  EXPECT_FALSE(camera->isBegin()) << "the camera is the child's to drag again";
  auto* booker = Game::Role::PlayerMgr::Singleton().primary();
  ASSERT_NE(booker, nullptr);
  EXPECT_EQ(camera->followTrans(), &booker->viewObject()->transform());
}

TEST_F(LevelPlotTest, TheCameraFollowsTheActingPlayer) {
  // The long wait keeps the level's own plot from finishing while the second player is set up.
  SetPlots({Plot(1, 1, 2, 1, {Wait(107, 30)})});
  EnterUntilPlot(1, 2);
  auto* camera = Game::Map::MapMgrCamera::mapCameraControl();
  ASSERT_NE(camera, nullptr);
  auto& players = Game::Role::PlayerMgr::Singleton();
  Game::Role::Player* booker = players.primary();
  ASSERT_NE(booker, nullptr);
  // A second player with a view of its own.
  auto& birdView = engine::SceneObject::Create("BirdView");
  auto bird = std::make_shared<Game::Role::Player>();
  bird->set_actorInfo(ActorConfig::Singleton().GetAvtarInfo(10002));
  bird->set_mapRectData(Game::Map::MapRectData(4, 4, 1, 1));
  bird->AttachView(&birdView);
  players.AddActor(bird);
  ASSERT_EQ(bird->GetDefineId(), 10002);

  // Booker turns, then the bird: the camera goes from one to the other.
  LevelPlotData plot;
  auto records = Framework::UJson::ToObject("[" + Turn(102, 10001, 1) + "," + Turn(102, 10002, 1) + "]");
  // Creates the empty list that the push_back calls below need.
  plot.cmds.emplace();
  for (const auto& r : records) {
    Game::Code::CmdSerializeData record;
    record.Parse(&r);
    plot.cmds->push_back(record);
  }
  // Cleared so that the check after the two steps can't pass on a target left from before.
  camera->set_followTrans(nullptr);
  Runner()->StartExecute(plot);
  host().Step(2);
  EXPECT_EQ(camera->followTrans(), &booker->viewObject()->transform());
  ASSERT_TRUE(host().RunUntil([&] { return camera->followTrans() == &birdView.transform(); }, 5));
  // The plot is stopped first, then the actor and its view go, so no running plot is left acting
  // on a destroyed object.
  LevelPlotMgr::StopLevelPlot();
  players.RemoveActor(bird);
  engine::Destroy(birdView);
}

// A re-login during a plot leaves the Coding scene: the plot ends there and
// then, without going on with the level start.
TEST_F(LevelPlotTest, TheSceneLeftDuringAPlot) {
  SetPlots({Plot(1, 1, 2, 1, {Wait(107, 30)})});
  EnterUntilPlot(1, 2);
  ASSERT_GE(WindowRoot::BlockCount(), 1u);
  ASSERT_TRUE(host().RunUntil([] { return !LoaderManager::Singleton()->IsLoading(); }, 10));
  // Confirms that the plot outlasted the wait for loading; otherwise the scene would not be left
  // in the middle of it.
  ASSERT_TRUE(Runner()->isRunning());
  bool loaded = false;
  Scene::Singleton().EnterScene(SceneType::Begin, [&] { loaded = true; }, {});
  ASSERT_TRUE(host().RunUntil([&] { return loaded; }, 30)) << host().log().Dump();
  // Extra frames after the load, giving a level start that wrongly went on the time to show up in
  // the checks below.
  host().Step(60);
  EXPECT_FALSE(Runner()->isRunning());
  EXPECT_TRUE(Runner()->codeBlock()->subCodes().empty());
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
  EXPECT_EQ(StartCount(), 0) << "the level start does not go on";
  // The next plot runs by itself, not after the old one.
  SetPlots({Plot(1, 1, 2, 1, {Turn(102, 10001, 1)})});
  EnterUntilPlot(1, 2);
  // One statement means the new Turn stands alone; a leftover Wait beside it would make two.
  EXPECT_EQ(Runner()->codeBlock()->subCodes().size(), 1u);
}

}  // namespace
}  // namespace Client::test
