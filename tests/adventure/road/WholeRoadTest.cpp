// The child's whole road, headless against the local test peer: the first
// start in an empty writable folder, the agreement and the mobile login, the
// hub and its adventure entry with the one-time intro, the chapter map and
// the level list, level 1-1 with its story, plot, tips and guide (a wrong
// block first), the run, the result, and the progress the peer and the
// writable folder keep; then a second client process on the same folder and
// peer database finds the stored login, goes from the hub straight to the
// chapter map and finds the stars again.

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "account/AccountWindowsRoad.h"
#include "account/UIBeginGamePanel.h"
#include "adventure/guide/GuideConfig.h"
#include "adventure/guide/UIGuideWindow.h"
#include "adventure/LevelPlotMgr.h"
#include "adventure/MainSkeletonItem.h"
#include "adventure/RewardPanel.h"
#include "adventure/story/UIStoryAnimWindow.h"
#include "adventure/UILevelListPanel.h"
#include "adventure/UILevelsStartPanel.h"
#include "adventure/UIMainHudWindow.h"
#include "adventure/UIMainMapPanel.h"
#include "config/data/GameData.h"
#include "config/data/GameSetting.h"
#include "config/data/PlayerData.h"
#include "config/data/PrefsSystem.h"
#include "core/LoaderManager.h"
#include "editor/DragCodeState.h"
#include "editor/DragItemButton.h"
#include "editor/UICmdSelectPanel.h"
#include "editor/UICmdTypePanel.h"
#include "editor/UICodeState.h"
#include "editor/UICodingSuccWindow.h"
#include "editor/UICodingWindow.h"
#include "editor/UIEditFuncPanel.h"
#include "editor/UISelectCountWindow.h"
#include "engine/device/Folders.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectUtil.h"
#include "net/messages/CommonNetRequest.h"
#include "puzzle/code/ExecutionMgr.h"
#include "puzzle/map/CodingCameraControl.h"
#include "puzzle/map/MapMgrCamera.h"
#include "RoadFixture.h"
#include "support/LevelStart.h"
#include "ui/DialogBox.h"

namespace Client::test {
namespace {

constexpr const char* kMobile = "13800138035";
constexpr const char* kFolderEnv = "MIRVEX_ROAD_FOLDER";
const std::string kMap = "UIWindowRoot/UIMainMapWindow/";
const std::string kStart = "UIWindowRoot/UILevelsStartPanel/";
const std::string kGuideLayer = "UIWindowRoot/UIGuideWindow/TargetParent/";
constexpr int kAdventureEntry = 2;

engine::Vec2 Center(engine::SceneObject& o) {
  return engine::RectUtil::CenterOnScreen(*dynamic_cast<engine::RectTransform*>(&o.transform()));
}

class WholeRoadTest : public RoadFixture {
 protected:
  UIGuideWindow* Guide() { return Window<UIGuideWindow>(UIGuideWindow::kPath); }
  int Step() {
    UIGuideWindow* g = Guide();
    return g && Shown(UIGuideWindow::kPath) && g->currentStep() ? g->currentStep()->id : 0;
  }
  bool WaitStep(int id) { return PumpUntil([&] { return Step() == id; }, 10); }
  UICodingWindow* Coding() { return Window<UICodingWindow>(UICodingWindow::kPath); }
  engine::SceneObject* PaletteItem(int commandId) {
    UICodingWindow* w = Coding();
    UICmdSelectPanel* list = w && w->cmdTypePanel ? w->cmdTypePanel->selectPanel.get() : nullptr;
    if (!list) return nullptr;
    for (engine::SceneObject* item : list->items())
      if (auto* view = item->GetComponent<UIExpression>(); view && view->id() == commandId) return item;
    return nullptr;
  }
  // A block from the palette carried to a screen point and let go there.
  void Carry(engine::SceneObject& item, engine::Vec2 to) {
    host().Press(Center(item));
    host().Advance(0.1);
    host().MoveTo(to, 0.4);
    host().Release();
    host().Step(3);
  }
  // The taps through the guide's first two steps: the explanation, then the actions tab.
  void FirstTwoSteps() {
    ASSERT_TRUE(WaitStep(101)) << host().log().Dump();
    host().Tap(engine::Vec2{60, 60});
    ASSERT_TRUE(WaitStep(102));
    ASSERT_TRUE(host().Tap(kGuideLayer + "CmdTypeContent"));
    ASSERT_TRUE(WaitStep(103)) << host().log().Dump();
  }

  // The hub's adventure entry: a first tap brings it to the carousel's
  // centre, the second opens it.
  UIMainHudWindow* EnterAdventure() {
    auto* hub = Window<UIMainHudWindow>(UIMainHudWindow::kPath);
    if (!hub) return nullptr;
    for (int tap = 0; tap < 2; ++tap) {
      host().Advance(2);  // the carousel comes to rest
      MainSkeletonItem* entry = hub->ShownEntry(kAdventureEntry);
      if (!entry || !entry->button()) return nullptr;
      host().Tap(Center(entry->button()->sceneObject()));
      if (tap == 0) {
        host().Advance(2);
        EXPECT_EQ(hub->currentSelected(), kAdventureEntry);
      }
    }
    return hub;
  }
  // The stored records of the writable folder.
  static GameSetting StoredGameSetting() {
    GameSetting stored;
    stored.Deserialize(PrefsSystem::Singleton().GetString("GameSetting", ""));
    return stored;
  }
  static PlayerData StoredPlayer() {
    PlayerSetting stored;
    stored.Deserialize(PrefsSystem::Singleton().GetString("playerSetting", ""));
    return *stored.playerData;
  }

  void TearDown() override {
    RoadFixture::TearDown();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }

  std::filesystem::path folder_;
  int64_t coinsBefore_ = 0;

  int64_t AccountOf(const std::string& mobile) {
    auto rows = peer().db().Query("SELECT id FROM account WHERE mobile = ?", {mobile});
    return rows.empty() ? 0 : peer::Database::Int(rows[0]["id"]);
  }

  // The first half: from the first start to a passed level 1-1.
  void FirstRun();
  // The second client process: the stored login and the kept stars.
  void SecondRun();
};

void WholeRoadTest::FirstRun() {
  FirstLogin(kMobile);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Settle());
  coinsBefore_ = peer::Database::Int(peer().db().Query("SELECT coins FROM account WHERE id = ?", {AccountOf(kMobile)})[0]["coins"]);

  // The hub's adventure entry: the intro the first time, the chapter map opening under it.
  EXPECT_LE(DataManager::Singleton().gameSetting()->FirstEnterGame, 0);
  UIMainHudWindow* hub = EnterAdventure();
  ASSERT_NE(hub, nullptr);
  ASSERT_NE(hub->intro(), nullptr) << host().log().Dump();
  EXPECT_EQ(engine::Camera::main()->depth(), 3);
  ASSERT_TRUE(PumpUntil([&] { return Shown(UIMainMapPanel::kPath) && !Shown(UIMainHudWindow::kPath); }, 20))
      << host().log().Dump();
  ASSERT_TRUE(PumpUntil([&] { return hub->intro() == nullptr; }, 20)) << host().log().Dump();
  EXPECT_EQ(engine::Camera::main()->depth(), -1);
  ASSERT_TRUE(Settle());
  host().Step(2);
  EXPECT_EQ(StoredGameSetting().FirstEnterGame, 2) << "the intro is over for this folder";
  EXPECT_EQ(host().TextOf(kMap + "Total/Text"), "0");

  // Section 1: the level list, level 1's unlock animation and its start panel.
  ASSERT_TRUE(host().Tap(kMap + "Sections/Section1/Open"));
  ASSERT_TRUE(PumpUntil([&] { return Shown(UILevelListPanel::kPath); }, 20)) << host().log().Dump();
  ASSERT_TRUE(PumpUntil([&] { return Shown(UILevelsStartPanel::kPath); }, 10)) << host().log().Dump();
  ASSERT_TRUE(Settle());
  host().Step(1);
  ASSERT_TRUE(host().Tap(kStart + "StartBtn"));

  // The Coding scene of 1-1: the plot plays with input off and the camera following.
  bool plotSeen = false;
  ASSERT_TRUE(PumpUntil(
      [&] {
        LevelPlotMgr* runner = LevelPlotMgr::Singleton();
        auto* camera = Game::Map::MapMgrCamera::mapCameraControl();
        if (runner && runner->isRunning() && WindowRoot::BlockCount() > 0 && camera && camera->isBegin())
          plotSeen = true;
        TapMapTip();  // the level's story plays, then its tip rows wait for a tap each
        return Coding() && Coding()->isGameStart() && !LoaderManager::Singleton()->IsLoading();
      },
      60))
      << host().log().Dump();
  EXPECT_TRUE(plotSeen);

  // The guide: the explanation and the actions tab, then a wrong block action
  // (the move block let go over the palette) and the guide from its start.
  FirstTwoSteps();
  engine::SceneObject* move = PaletteItem(101);
  ASSERT_NE(move, nullptr);
  Carry(*move, Center(*move) + engine::Vec2{0, -40});
  ASSERT_TRUE(PumpUntil([] { return DialogBox::Singleton() && DialogBox::Singleton()->activeInHierarchy(); }, 5))
      << host().log().Dump();
  DialogBox::Singleton()->OnConfirm();
  FirstTwoSteps();

  // The move block dragged into the program.
  move = PaletteItem(101);
  ASSERT_NE(move, nullptr);
  UIEditFuncPanel* main = Coding()->mainFunc();
  ASSERT_NE(main, nullptr);
  engine::SceneObject* empty = host().Find("UIWindowRoot/" + std::string(UIGuideWindow::kCmdEmptyPath));
  ASSERT_NE(empty, nullptr);
  Carry(*move, Center(*empty));
  ASSERT_TRUE(WaitStep(104)) << host().log().Dump();
  // One block under the main function's own view.
  ASSERT_EQ(Coding()->mainFunc()->sceneObject().GetComponentsInChildren<UICodeState>().size(), 2u);

  // The count: the number's copy opens the picker, whose 4 the guide points at.
  ASSERT_TRUE(host().Tap(kGuideLayer + "DropNumber"));
  ASSERT_TRUE(WaitStep(105)) << host().log().Dump();
  ASSERT_TRUE(Shown(UISelectCountWindow::kPath));
  ASSERT_TRUE(host().Tap(kGuideLayer + "Item_4"));
  ASSERT_TRUE(WaitStep(106)) << host().log().Dump();
  EXPECT_FALSE(Shown(UISelectCountWindow::kPath));

  // Run: the guide ends with the tap on the run button's copy, the level runs to its target.
  ASSERT_TRUE(host().Tap(kGuideLayer + "StartToggle"));
  host().Step(2);
  EXPECT_FALSE(Shown(UIGuideWindow::kPath));
  ASSERT_TRUE(Coding()->beginExecution());
  ASSERT_TRUE(PumpUntil([] { return Game::ExecutionMgr::Singleton().isGameOver(); }, 60)) << host().log().Dump();
  EXPECT_EQ(Game::ExecutionMgr::Singleton().errCode(), Game::Code::ErrorCode::ArriveTarget);

  // The end story, then the success window with three stars, then the first
  // pass's coins in the reward window.
  bool endStory = false, successDuringStory = false;
  ASSERT_TRUE(PumpUntil(
      [&] {
        const bool success = Shown(UICodingSuccWindow::kPath);
        if (Shown(UIStoryAnimWindow::kPath)) {
          endStory = true;
          successDuringStory = successDuringStory || success;
        }
        return success && !Shown(UIStoryAnimWindow::kPath);
      },
      30))
      << host().log().Dump();
  EXPECT_TRUE(endStory);
  EXPECT_FALSE(successDuringStory);
  auto* succ = Window<UICodingSuccWindow>(UICodingSuccWindow::kPath);
  ASSERT_TRUE(PumpUntil([&] { return succ->m_rspData != nullptr; })) << host().log().Dump();
  EXPECT_EQ(succ->m_rspData->star, 3);
  EXPECT_EQ(succ->m_rspData->addCoin, 10);
  ASSERT_TRUE(PumpUntil([&] { return Shown(RewardPanel::kPath); }, 20)) << host().log().Dump();
  auto* reward = Window<RewardPanel>(RewardPanel::kPath);
  ASSERT_TRUE(reward->rewardItem());
  EXPECT_EQ(reward->rewardItem()->TYPE, REWARDTYPE::DROP);
  ASSERT_EQ(reward->userPrizeItems().size(), 1u);
  EXPECT_EQ(reward->userPrizeItems()[0]->count->text(), "x10");
  ASSERT_TRUE(host().Tap("UIWindowRoot/RewardPanel/Mask"));
  ASSERT_TRUE(PumpUntil([&] { return !Shown(RewardPanel::kPath); }, 5));

  // Back to the level list: level 1 passed with three stars, level 2 opening with its start panel.
  ASSERT_TRUE(PumpUntil([&] { return succ->nextBtn && succ->nextBtn->activeInHierarchy(); }, 10));
  ASSERT_TRUE(host().Tap("UIWindowRoot/UICodingSuccWindow/View/Buttons/NextBtn"));
  ASSERT_TRUE(PumpUntil([&] { return ActiveScene() == "Begin" && Shown(UILevelListPanel::kPath); }, 30))
      << host().log().Dump();
  ASSERT_TRUE(PumpUntil([&] { return Shown(UILevelsStartPanel::kPath); }, 20)) << host().log().Dump();
  EXPECT_EQ(GameData::mapData().GetLevelData(1, 1)->Star, 3);
  EXPECT_EQ(DataManager::Singleton().playerData()->selectedLevel, 2);
  host().Step(2);  // the record queue is written
  EXPECT_EQ(StoredPlayer().selectedSection, 1);
  EXPECT_EQ(StoredPlayer().selectedLevel, 2);

  // The peer holds the run: passed, one line, the program, three stars, the coins.
  const int64_t account = AccountOf(kMobile);
  auto progress = peer().db().Query("SELECT * FROM level_progress WHERE account_id = ? AND map_id = 101", {account});
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(peer::Database::Int(progress[0]["star"]), 3);
  EXPECT_EQ(peer::Database::Int(progress[0]["best_rows"]), 1);
  EXPECT_EQ(peer::Database::Int(progress[0]["pass_num"]), 1);
  const std::string answer = peer::Database::Text(progress[0]["answer"]);
  EXPECT_NE(answer.find("Client.Game.Code.BehaviorMove"), std::string::npos) << answer;
  EXPECT_NE(answer.find("\"val\":4"), std::string::npos) << answer;
  auto coins = peer().db().Query("SELECT coins FROM account WHERE id = ?", {account});
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(peer::Database::Int(coins[0]["coins"]), coinsBefore_ + 10);
}

void WholeRoadTest::SecondRun() {
  // The stored login goes straight to the hub.
  ASSERT_TRUE(host().LoadScene("Init"));
  ASSERT_TRUE(PumpUntil([&] { return ActiveScene() == "Begin" && Shown(AccountWindowsRoad::kMainHudWindow); }, 30))
      << host().log().Dump();
  EXPECT_FALSE(Shown(UIBeginGamePanel::kPath));
  EXPECT_EQ(DataManager::Singleton().playerData()->Mobile, kMobile);
  ASSERT_TRUE(Settle());

  // The folder's records: the intro is over, level 2 is the one to play.
  EXPECT_EQ(DataManager::Singleton().gameSetting()->FirstEnterGame, 2);
  EXPECT_EQ(DataManager::Singleton().playerData()->selectedLevel, 2);

  // The hub's adventure entry goes straight to the chapter map: section 1
  // with its three stars, the total 3.
  UIMainHudWindow* hub = EnterAdventure();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->intro(), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Shown(UIMainMapPanel::kPath) && !Shown(UIMainHudWindow::kPath); }, 20))
      << host().log().Dump();
  ASSERT_TRUE(Settle());
  host().Step(2);
  EXPECT_EQ(host().TextOf(kMap + "Sections/Section1/Stars"), "3/24");
  EXPECT_EQ(host().TextOf(kMap + "Total/Text"), "3");

  // Its level list: level 1 with three stars.
  ASSERT_TRUE(host().Tap(kMap + "Sections/Section1/Open"));
  ASSERT_TRUE(PumpUntil([&] { return Shown(UILevelListPanel::kPath); }, 20)) << host().log().Dump();
  ASSERT_TRUE(Settle());
  host().Step(2);
  EXPECT_EQ(GameData::mapData().GetLevelData(1, 1)->Star, 3);
  auto* list = Window<UILevelListPanel>(UILevelListPanel::kPath);
  ASSERT_TRUE(list && list->levelPanel());
}

TEST_F(WholeRoadTest, FromTheFirstStartToAPassedLevelAndBack) {
  if (std::getenv(kFolderEnv)) GTEST_SKIP() << "the second run's process";
  const auto started = std::chrono::steady_clock::now();
  folder_ = engine::Folders::MakeTempDirectory("mirvex-road");
  Open(folder_);
  FirstRun();
  if (HasFatalFailure()) return;
  const double first = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  // The second client: a new process on the same writable folder and peer database.
  RoadFixture::TearDown();
  EXPECT_TRUE(RunAgain("WholeRoadTest.SecondRunFindsTheProgress", kFolderEnv, folder_));
  const double whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "[road] first run " << first << " s, both runs " << whole << " s wall time\n";
  RecordProperty("first_run_seconds", std::to_string(first));
  RecordProperty("road_seconds", std::to_string(whole));
}

TEST_F(WholeRoadTest, SecondRunFindsTheProgress) {
  const char* folder = std::getenv(kFolderEnv);
  if (!folder) GTEST_SKIP() << "started by the first run";
  Open(folder);
  SecondRun();
}

}  // namespace
}  // namespace Client::test
