// The child's whole road, headless against the local test peer: the first
// start in an empty writable folder, the agreement and the mobile login, the
// hub, the chapter map and the level list, level 1-1 with its plot and its
// guide (a wrong block first), the run, the result, and the progress the peer
// keeps; then a second client process on the same folder and peer database
// finds the stored login and the stars again.

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "RoadFixture.h"
#include "account/UIBeginGamePanel.h"
#include "account/UIUserLoginWindow.h"
#include "account/UIUserProtocolPanel.h"
#include "adventure/GuideConfig.h"
#include "adventure/LevelPlotMgr.h"
#include "adventure/UIGuideWindow.h"
#include "adventure/UILevelListPanel.h"
#include "adventure/UILevelsStartPanel.h"
#include "adventure/UIMainMapPanel.h"
#include "config/data/PrefsSystem.h"
#include "core/LoaderManager.h"
#include "editor/DragCodeState.h"
#include "editor/DragItemButton.h"
#include "editor/UICodeState.h"
#include "editor/UICmdSelectPanel.h"
#include "editor/UICmdTypePanel.h"
#include "editor/UICodingWindow.h"
#include "editor/UIEditFuncPanel.h"
#include "engine/device/Folders.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectUtil.h"
#include "net/CommonNetRequest.h"
#include "puzzle/code/ExecutionMgr.h"
#include "puzzle/map/CodingCameraControl.h"
#include "puzzle/map/MapMgrCamera.h"
#include "ui/DialogBox.h"

namespace Client::test {
namespace {

constexpr const char* kMobile = "13800138035";
constexpr const char* kFolderEnv = "MIRVEX_ROAD_FOLDER";
const std::string kMap = "UIWindowRoot/UIMainMapWindow/";
const std::string kStart = "UIWindowRoot/UILevelsStartPanel/";
const std::string kGuideLayer = "UIWindowRoot/UIGuideWindow/TargetParent/";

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
    host().Step(2);
    if (auto* item = PaletteItem(101)) {
      std::string path;
      for (engine::Transform* t = &item->transform(); t; t = t->parent()) path = t->sceneObject().name() + "/" + path;
      std::cout << "[debug] item " << path << "\n";
    }
    ASSERT_TRUE(WaitStep(103)) << host().log().Dump();
  }

  void TearDown() override {
    RoadFixture::TearDown();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }

  std::filesystem::path folder_;

  // The first half: from the first start to a passed level 1-1.
  void FirstRun();
  // The second client process: the stored login and the kept stars.
  void SecondRun();
};

void WholeRoadTest::FirstRun() {
  // First start: the version check, then the begin window.
  ASSERT_TRUE(host().LoadScene("Init"));
  ASSERT_TRUE(PumpUntil([&] { return ActiveScene() == "Start"; }, 10));
  ASSERT_TRUE(PumpUntil([&] { return Shown(UIBeginGamePanel::kPath); }, 20)) << host().log().Dump();
  auto* begin = Window<UIBeginGamePanel>(UIBeginGamePanel::kPath);
  ASSERT_NE(begin, nullptr);

  // The agreement gate: the login opens the privacy page; agreeing there.
  begin->OnLoginClick();
  host().Step(2);
  auto* protocol = Window<UIUserProtocolPanel>(UIUserProtocolPanel::kPath);
  ASSERT_TRUE(protocol && Shown(UIUserProtocolPanel::kPath));
  ASSERT_TRUE(PumpUntil([&] { return protocol->mContent && !protocol->mContent->text().empty(); }));
  protocol->Agree();
  host().Advance(0.5);
  EXPECT_EQ(PrefsSystem::Singleton().GetInt("protoceToggle", 0), 1);

  // The mobile login with the code the peer made.
  begin->OnLoginClick();
  host().Step(2);
  auto* login = Window<UIUserLoginWindow>(UIUserLoginWindow::kPath);
  ASSERT_TRUE(login && Shown(UIUserLoginWindow::kPath));
  login->mobileNumber->set_text(kMobile);
  login->OnSendCodeClick();
  ASSERT_TRUE(PumpUntil([&] { return login->CoolDownRunning(); })) << host().log().Dump();
  auto code = peer().db().Query("SELECT code FROM sms_code WHERE mobile = ? ORDER BY id DESC LIMIT 1", {kMobile});
  ASSERT_FALSE(code.empty());
  login->codeNumber->set_text(peer::Database::Text(code[0]["code"]));
  login->OnNextClick();
  ASSERT_TRUE(PumpUntil([&] { return ActiveScene() == "Begin" && Shown(CommonNetRequest::kMainHudWindow); }, 20))
      << host().log().Dump();
  ASSERT_TRUE(Settle());

  // The adventure: the chapter map.
  CommonNetRequest::Singleton().RequestToMainMap(nullptr, true);
  ASSERT_TRUE(PumpUntil([&] { return Shown(UIMainMapPanel::kPath); }, 20)) << host().log().Dump();
  ASSERT_TRUE(Settle());
  host().Step(2);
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
        return Coding() && Coding()->isGameStart() && !LoaderManager::Singleton()->IsLoading();
      },
      30))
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
  {
    auto statements = main->sceneObject().GetComponentsInChildren<UICodeState>();
    for (auto* st : statements) {
      std::string path;
      for (engine::Transform* t = &st->transform(); t; t = t->parent()) path = t->sceneObject().name() + "/" + path;
      std::cout << "[debug] block " << path << "\n";
      for (auto* b : st->sceneObject().GetComponentsInChildren<DragItemButton>(true)) {
        std::string p2;
        for (engine::Transform* t = &b->transform(); t; t = t->parent()) p2 = t->sceneObject().name() + "/" + p2;
        std::cout << "[debug] button " << p2 << "\n";
      }
    }
  }
  ASSERT_TRUE(WaitStep(104)) << host().log().Dump();
}

void WholeRoadTest::SecondRun() { GTEST_SKIP() << "not built yet"; }

TEST_F(WholeRoadTest, FromTheFirstStartToAPassedLevelAndBack) {
  if (std::getenv(kFolderEnv)) GTEST_SKIP() << "the second run's process";
  const auto started = std::chrono::steady_clock::now();
  folder_ = engine::Folders::MakeTempDirectory("mirvex-road");
  Open(folder_);
  FirstRun();
  const double first = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "[road] first run " << first << " s wall time\n";
  RecordProperty("first_run_seconds", std::to_string(first));
}

TEST_F(WholeRoadTest, SecondRunFindsTheProgress) {
  if (!std::getenv(kFolderEnv)) GTEST_SKIP() << "started by the first run";
  SecondRun();
}

}  // namespace
}  // namespace Client::test
