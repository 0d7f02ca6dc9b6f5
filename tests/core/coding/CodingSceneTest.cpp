// The Coding scene headless: entering it loads the level's packages, builds the
// map one step per frame behind the coding window, runs the level start and
// posts the camera set-up and the start signal; leaving it clears the level.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/LogManager.h"
#include "config/TextConfig.h"
#include "app/ClientTypes.h"
#include "app/CodingScene.h"
#include "core/LoaderManager.h"
#include "core/Scene.h"
#include "core/SingletonComponentBase.h"
#include "core/messaging/BusKeys.h"
#include "core/messaging/MessageBusManager.h"
#include "adventure/LevelPlotMgr.h"
#include "adventure/UIMapTipWindow.h"
#include "adventure/story/UIStoryAnimWindow.h"
#include "editor/UICodingWindow.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/testing/TestHost.h"
#include "puzzle/code/ExecutionMgr.h"
#include "puzzle/map/CodingCameraControl.h"
#include "puzzle/map/MapHelper.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/map/MapMgrCamera.h"
#include "puzzle/role/NpcMgr.h"
#include "puzzle/role/PlayerMgr.h"
#include "resource/RBundle.h"
#include "support/LevelStart.h"
#include "ui/PromptManager.h"
#include "ui/UIManager.h"
#include "ui/WindowRoot.h"

namespace Client {
namespace {

using Game::Map::MapMgr;
namespace Keys = Messaging::Bus::Keys;
using Messaging::Bus::MessageBusManager;

// Runs the scene's frame step as the main loop does.
class SceneTicker : public engine::SceneBehaviour {
 public:
  void OnFrame() override { Scene::Singleton().Tick(22); }
};

// What the bus and the map manager show, frame by frame.
struct Trace {
  struct Post {
    std::string key;
    int frame;
    double time;
  };
  std::vector<Post> posts;
  engine::Vec2 cameraSize{-1, -1};
  int Frame(const std::string& key) const {
    for (const auto& p : posts)
      if (p.key == key) return p.frame;
    return -1;
  }
  double Time(const std::string& key) const {
    for (const auto& p : posts)
      if (p.key == key) return p.time;
    return -1;
  }
  int Count(const std::string& key) const {
    int n = 0;
    for (const auto& p : posts) n += p.key == key;
    return n;
  }
};

class CodingSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SingletonComponentBase::ResetAllSingletons();
    UIManager::Singleton().Clear();
    WindowRoot::ResetInputBlocks();
    host_ = std::make_unique<engine::TestHost>();
    RegisterClientTypes();
    TextConfig::Init();
    RBundle::Singleton().Init();
    LogManager::Singleton()->set_IsShowLog(true);
    engine::Time::set_targetFrameRate(45);
    Scene::Singleton().Reset();
    Game::ExecutionMgr::Singleton().Clear();
    Game::Map::MapHelper::Clear();
    ASSERT_TRUE(host_->LoadScene("Start"));
    auto& ticker = engine::SceneObject::Create("Ticker");
    ticker.AddComponent<SceneTicker>();
    engine::DontDestroyOnLoad(ticker);
    host_->Step(2);

    auto record = [this](const std::string& key) {
      trace.posts.push_back({key, engine::Time::frameCount(), engine::Time::timeAsDouble()});
    };
    for (const char* key : {Keys::loading_end, Keys::coding_init_game, Keys::coding_start_game}) {
      auto s = MessageBusManager::Subscribe<int>(key);
      s->OnMessageReceived.Add(Delegate<const std::string&, const int&>([record](const std::string& k, const int&) { record(k); }));
      ints_.push_back(s);
    }
    vec_ = MessageBusManager::Subscribe<engine::Vec2>(Keys::coding_init_camera);
    vec_->OnMessageReceived.Add(Delegate<const std::string&, const engine::Vec2&>(
        [this, record](const std::string& k, const engine::Vec2& v) {
          record(k);
          trace.cameraSize = v;
        }));
  }
  void TearDown() override {
    Scene::Singleton().Reset();
    Game::ExecutionMgr::Singleton().Clear();
    Game::Map::MapHelper::Clear();
    UIManager::Singleton().Clear();
    WindowRoot::ResetInputBlocks();
    PromptManager::Singleton().Init();
    host_.reset();
    SingletonComponentBase::ResetAllSingletons();
  }

  engine::TestHost& host() { return *host_; }
  static bool InStore(const RBundle::Store& store, const std::string& name) { return store.count(name) != 0; }

  Trace trace;
  std::unique_ptr<engine::TestHost> host_;
  std::vector<std::shared_ptr<Messaging::Bus::MessageSubscription<int>>> ints_;
  std::shared_ptr<Messaging::Bus::MessageSubscription<engine::Vec2>> vec_;
};

TEST_F(CodingSceneTest, EnteringALevelLoadsItStepByStepAndStartsItsGame) {
  Scene::Singleton().EnterScene(SceneType::Coding, nullptr, {1, 1});
  auto* scene = dynamic_cast<CodingScene*>(Scene::Singleton().SealedScene());
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->GetParam(), (SceneParam{1, 1}));

  // Frame by frame: when the map record, the root, the cells and the actors first appear.
  int mapFrame = -1, rootFrame = -1, gridFrame = -1, actorFrame = -1, windowBeforeMap = -1;
  auto& map = MapMgr::Singleton();
  ASSERT_TRUE(host().RunUntil(
      [&] {
        const int f = engine::Time::frameCount();
        WWindow* window = UIManager::GetWWindow(CodingScene::kCodingWindowPath);
        if (mapFrame < 0 && map.mapData()) {
          mapFrame = f;
          windowBeforeMap = window ? 1 : 0;
        }
        if (rootFrame < 0 && map.mapSceneObject()) rootFrame = f;
        if (gridFrame < 0 && map.gridWidth() > 0) gridFrame = f;
        if (actorFrame < 0 && !Game::Role::NpcMgr::Singleton().actors().empty()) actorFrame = f;
        test::TapMapTip();  // level 1-1 has a tip: it waits for the child's taps
        return trace.Frame(Keys::coding_start_game) >= 0;
      },
      30))
      << host().log().Dump();

  EXPECT_EQ(map.section(), 1);
  EXPECT_EQ(map.level(), 1);
  EXPECT_EQ(windowBeforeMap, 1);  // the coding window exists before the map posts to it
  EXPECT_EQ(rootFrame, mapFrame + 1);
  EXPECT_EQ(gridFrame, rootFrame + 1);
  EXPECT_EQ(actorFrame, gridFrame + 1);
  EXPECT_EQ(trace.Frame(Keys::coding_init_game), actorFrame + 1);
  // The object preload completes 0.4 s after the map's last step.
  EXPECT_GE(trace.Time(Keys::coding_start_game) - trace.Time(Keys::coding_init_game), 0.4 - 1e-6);

  // The section's packages: dynamic with the section filter, then the sounds and models.
  const auto& bundles = RBundle::Singleton();
  for (const char* name : {"bdynamic_section1", "anim_begin_1", "anim_end_1"})
    EXPECT_TRUE(InStore(bundles.DynamicLoadedObject(), name)) << name;
  EXPECT_FALSE(InStore(bundles.DynamicLoadedObject(), "bdynamic_section2"));
  for (const char* name : {"gameaudio_effects", "levelaudio1_music", "model_players"})
    EXPECT_TRUE(InStore(bundles.StaticLoadedObject(), name)) << name;

  // The level start: the camera set-up with the map size, then the start signal.
  ASSERT_GE(trace.Frame(Keys::coding_init_camera), 0);
  EXPECT_LE(trace.Frame(Keys::coding_init_camera), trace.Frame(Keys::coding_start_game));
  EXPECT_EQ(trace.cameraSize, engine::Vec2(5, 3));
  EXPECT_EQ(trace.Count(Keys::coding_start_game), 1);

  // The coding window is up again, fitted the camera and knows the game has started.
  auto* window = dynamic_cast<UICodingWindow*>(UIManager::GetWWindow(CodingScene::kCodingWindowPath));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->sceneObject().activeInHierarchy());
  EXPECT_TRUE(window->isGameStart());
  auto* control = Game::Map::MapMgrCamera::mapCameraControl();
  ASSERT_NE(control, nullptr);
  EXPECT_GT(window->BlockEditorScreenWidth(), 0.0f);
  EXPECT_NEAR(control->cameraSize(),
              11.0f * engine::Screen::height() / (engine::Screen::width() - window->BlockEditorScreenWidth()) * 0.5f,
              1e-3);
  EXPECT_FALSE(control->isBegin());
  EXPECT_EQ(control->followTrans(), &Game::Role::PlayerMgr::Singleton().primary()->viewObject()->transform());

  // No step of the load or the start failed (the player's own templates are checked elsewhere).
  for (const auto& e : host().log().entries()) {
    if (e.type != engine::LogType::Error && e.type != engine::LogType::Exception) continue;
    for (const char* part : {"CodingScene", "CodingCamera", "MapLoader", "LoadMapData", "CreateActor",
                             "InstantiateMapObject", "UICodingWindow", "Client.", "unregistered"})
      if (e.message.find(part) != std::string::npos) ADD_FAILURE() << e.message;
  }

  // Leaving the scene clears the run and the grid world (a switch is taken once the load has ended).
  ASSERT_TRUE(host().RunUntil([&] { return !LoaderManager::Singleton()->IsLoading(); }, 10));
  Scene::Singleton().EnterScene(SceneType::Splash, nullptr, {});
  EXPECT_FALSE(map.mapData());
  EXPECT_EQ(map.mapSceneObject(), nullptr);
  EXPECT_TRUE(Game::Role::NpcMgr::Singleton().actors().empty());
  EXPECT_EQ(Game::Role::PlayerMgr::Singleton().primary(), nullptr);
  ASSERT_TRUE(host().RunUntil([&] { return Scene::Singleton().IsLoadingEnd(); }, 10));
}

// Level 1-1 of the shipped tables: its start story, then the coding window,
// then the plot before the start (Booker turns), then its three tip rows,
// then the start of the game (the level has no plot at the start itself).
TEST_F(CodingSceneTest, LevelOneOneStartsWithItsStoryThenItsTipRows) {
  Scene::Singleton().EnterScene(SceneType::Coding, nullptr, {1, 1});
  double storyFrom = -1, storyTo = -1, windowShown = -1, plotFrom = -1, plotTo = -1, tipFrom = -1;
  std::vector<int> rows;
  ASSERT_TRUE(host().RunUntil(
      [&] {
        const double t = engine::Time::timeAsDouble();
        const bool story = UIManager::Singleton().GetWindowActive(UIStoryAnimWindow::kPath);
        if (story && storyFrom < 0) storyFrom = t;
        if (!story && storyFrom >= 0 && storyTo < 0) storyTo = t;
        WWindow* window = UIManager::GetWWindow(CodingScene::kCodingWindowPath);
        if (storyTo >= 0 && windowShown < 0 && window && window->sceneObject().activeInHierarchy()) windowShown = t;
        const LevelPlotMgr* plot = LevelPlotMgr::Singleton();
        const bool plotRunning = plot && plot->isRunning();
        if (plotRunning && plotFrom < 0) plotFrom = t;
        if (!plotRunning && plotFrom >= 0 && plotTo < 0) plotTo = t;
        auto* tip = dynamic_cast<UIMapTipWindow*>(UIManager::GetWWindow(UIMapTipWindow::kPath));
        if (tip && tip->activeInHierarchy() && tip->currentRow() &&
            (rows.empty() || rows.back() != tip->currentRow()->id)) {
          if (tipFrom < 0) tipFrom = t;
          rows.push_back(tip->currentRow()->id);
        }
        test::TapMapTip();
        return trace.Frame(Keys::coding_start_game) >= 0;
      },
      60))
      << host().log().Dump();
  ASSERT_GE(storyFrom, 0);
  EXPECT_NEAR(storyTo - storyFrom, 6.5, 0.1);  // three views: 2 + 3 + 1.5 s
  EXPECT_GE(windowShown, storyTo);
  ASSERT_GE(plotFrom, 0) << "the plot before the start";
  EXPECT_GE(plotFrom, windowShown);
  ASSERT_GE(tipFrom, 0);
  EXPECT_GT(plotTo, plotFrom);
  EXPECT_LE(plotTo, tipFrom);
  EXPECT_EQ(rows, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(trace.Count(Keys::coding_start_game), 1);
  EXPECT_FALSE(UIManager::Singleton().GetWindowActive(UIMapTipWindow::kPath));
}

TEST_F(CodingSceneTest, TheCodingWindowIsShownBeforeTheMapAndHiddenAtTheEndOfTheLoad) {
  int hides = 0;
  Scene::Singleton().EnterScene(SceneType::Coding, nullptr, {1, 7});
  ASSERT_TRUE(host().RunUntil([] { return UIManager::GetWWindow(CodingScene::kCodingWindowPath) != nullptr; }, 10));
  WWindow* window = UIManager::GetWWindow(CodingScene::kCodingWindowPath);
  EXPECT_TRUE(window->sceneObject().activeSelf());
  window->onHideAction().Add([&](WWindow*) { ++hides; });
  ASSERT_TRUE(host().RunUntil([&] { return trace.Frame(Keys::coding_start_game) >= 0; }, 30)) << host().log().Dump();
  EXPECT_EQ(hides, 1);  // hidden by the end of the load, shown again by the level start
  EXPECT_TRUE(window->sceneObject().activeSelf());
  EXPECT_EQ(trace.cameraSize, engine::Vec2(5, 5));
}

struct BundleCase {
  int section, level;
  std::vector<BundleType> expected;
};

TEST(CodingSceneBundles, StoryRowsChooseTheDynamicPackages) {
  const BundleCase cases[] = {
      {1, 1, {BundleType::bdynamic, BundleType::anim_begin, BundleType::anim_end}},
      {1, 3, {BundleType::bdynamic, BundleType::anim_begin}},
      {1, 7, {BundleType::bdynamic}},
  };
  for (const auto& c : cases) {
    const BundleTypeSet set = CodingScene::DynamicBundlesOf(c.section, c.level);
    EXPECT_EQ(std::vector<BundleType>(set.begin(), set.end()), c.expected) << c.section << "-" << c.level;
  }
}

}  // namespace
}  // namespace Client
