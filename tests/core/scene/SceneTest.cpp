/*
 * Follows a scene switch from EnterScene to the "loading_end" message. EnterScene blocks input and
 * brings up the loading window; frame ticks then load the platform scene, run the preloads and the
 * end action, post progress and release input. A ticker object that survives the change supplies
 * those ticks, and a probe registered under the Live scene's class name stands in for its scene
 * object and can throw at chosen steps. The failure tests check that input returns and the loading
 * window goes down or, if it cannot be shown, that the switch still completes.
 */
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "core/LoaderManager.h"
#include "core/Scene.h"
#include "app/SceneTypes.h"
#include "core/messaging/MessageBusManager.h"
#include "engine/base/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "BuildPaths.h"

namespace Client::test {

namespace {
// Stands for a scene object of the Live scene, to see that its class name is asked for.
class LiveSceneProbe : public SceneInterface {
 public:
  // The switch creates the probe from its class name, so tests have no instance to configure. They
  // use these static fields instead, and SetUp resets them because they outlast a test.
  inline static int made = 0;
  inline static bool throwOnPreload = false;
  inline static bool throwOnLoadEnd = false;
  LiveSceneProbe() { ++made; }
  void SetParam(const SceneParam&) override {}
  SceneParam GetParam() override { return {}; }
  void Tick(int64_t) override {}
  // Reports completion at once by calling the continuation, so this preload adds no waiting to the
  // load.
  void PreLoadObj(Action a) override { a(); }
  void PreLoadUI(Action a) override {
    // Throws before the continuation is called, so the UI preload never reports that it is done.
    if (throwOnPreload) throw std::runtime_error("preload failed");
    a();
  }
  void LoadEnd() override {
    if (throwOnLoadEnd) throw std::runtime_error("load end failed");
  }
  void Clear() override {}
};

// Runs the scene's frame step as the main loop does.
class SceneTicker : public engine::SceneBehaviour {
 public:
  void OnFrame() override { Scene::Singleton().Tick(22); }
};

struct BusLog {
  std::vector<float> progress;
  std::vector<int> endsAtFrame;
  std::shared_ptr<Messaging::Bus::MessageSubscription<float>> p;
  std::shared_ptr<Messaging::Bus::MessageSubscription<int>> e;
};
}  // namespace

class SceneSwitchTest : public UiFrameworkTest {
 protected:
  void SetUp() override {
    UiFrameworkTest::SetUp();
    RegisterSceneTypes();
    Scene::Singleton().Reset();
    LiveSceneProbe::made = 0;
    LiveSceneProbe::throwOnPreload = false;
    LiveSceneProbe::throwOnLoadEnd = false;
    auto& ticker = engine::SceneObject::Create("Ticker");
    ticker.AddComponent<SceneTicker>();
    // Keeps the ticker through the scene change; without it Scene::Tick would stop in the middle
    // of the load.
    engine::DontDestroyOnLoad(ticker);
  }
  void TearDown() override {
    Scene::Singleton().Reset();
    UiFrameworkTest::TearDown();
  }
};

TEST_F(SceneSwitchTest, EnterLiveBehindTheLoadingWindowEndsWithProgressOneThenLoadingEnd) {
  // Must come before EnterScene, which looks the class up by this name, built from "Live" by
  // Scene::SceneClassName.
  engine::TypeRegistry::Get().Add<LiveSceneProbe, SceneInterface>("Client.LiveScene");
  // The reference turns false once the window is destroyed, which is how the cleaning of the old
  // scene's windows is seen further down.
  engine::Ref<WWindow> old(UIManager::ShowWindow(Test("UITestPlainWindow")));
  std::vector<float> progress;
  int endFrame = -1, lastProgressFrame = -1, loadEndCalls = 0;
  // The subscriptions last only while these pointers do, so p and e have to stay in scope until
  // the load has ended.
  auto p = Messaging::Bus::MessageBusManager::Subscribe<float>("loading_progress");
  p->set_Active(true);
  p->OnMessageReceived.Add(Delegate<const std::string&, const float&>([&](const std::string&, const float& v) {
    progress.push_back(v);
    lastProgressFrame = engine::Time::frameCount();
  }));
  auto e = Messaging::Bus::MessageBusManager::Subscribe<int>("loading_end");
  e->OnMessageReceived.Add(
      Delegate<const std::string&, const int&>([&](const std::string&, const int&) { endFrame = engine::Time::frameCount(); }));

  Scene::Singleton().EnterScene(SceneType::Live, [&] { ++loadEndCalls; }, {});
  // Up to the input check no frame has run, so the scene object, the name, the loading window and
  // the input block all come from the EnterScene call itself.
  EXPECT_EQ(LiveSceneProbe::made, 1);
  EXPECT_EQ(Scene::Singleton().SceneName(), "Live");
  auto* loading = UIManager::Singleton().GetWindow(LoaderManager::kLoadingWindow);
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->sceneObject().activeSelf());
  EXPECT_FALSE(InputOn());

  ASSERT_TRUE(host().RunUntil([&] { return endFrame >= 0; }, 10));
  // The loader stops after the scene's own end, so it gets a few more frames before its state is
  // checked.
  host().Step(2);
  EXPECT_EQ(host().engine().scenes().activeSceneName(), "Live");
  EXPECT_FALSE(old);  // the old scene's windows are cleaned
  ASSERT_FALSE(progress.empty());
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  for (float v : progress) EXPECT_LE(v, 1.0f);
  // The final 1 and the end message fall on successive frames, so a listener gets one frame with
  // the full value before the end.
  EXPECT_EQ(endFrame, lastProgressFrame + 1);
  EXPECT_EQ(loadEndCalls, 1);
  EXPECT_TRUE(Scene::Singleton().IsLoadingEnd());
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
  EXPECT_TRUE(InputOn());
  EXPECT_FALSE(loading->sceneObject().activeSelf());  // the window went back at "loading_end"
  EXPECT_FALSE(LoaderManager::Singleton()->enabled());
}

TEST_F(SceneSwitchTest, SceneWithoutSceneObjectLoadsWithoutPreloads) {
  Scene::Singleton().EnterScene(SceneType::Splash, nullptr, {});
  EXPECT_EQ(Scene::Singleton().SealedScene(), nullptr);
  ASSERT_TRUE(host().RunUntil([] { return Scene::Singleton().IsLoadingEnd(); }, 10));
  // With no scene object there is nothing to preload, yet both flags must still be set, or code
  // waiting on them would wait forever.
  EXPECT_TRUE(Scene::Singleton().LoadUIEnd());
  EXPECT_TRUE(Scene::Singleton().LoadObjectEnd());
}

TEST_F(SceneSwitchTest, FailedSwitchReleasesTheInputBlockAndTakesTheLoadingWindowDown) {
  engine::TypeRegistry::Get().Add<LiveSceneProbe, SceneInterface>("Client.LiveScene");
  LiveSceneProbe::throwOnPreload = true;
  Scene::Singleton().EnterScene(SceneType::Live, nullptr, {});
  // The preload runs in a later tick, so EnterScene has returned normally and input is still
  // blocked here. The exception is logged during the steps below, not thrown to the caller.
  EXPECT_FALSE(InputOn());
  host().Step(5);
  EXPECT_TRUE(host().log().Contains("preload failed"));
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
  EXPECT_TRUE(InputOn());
  auto* loading = UIManager::Singleton().GetWindow(LoaderManager::kLoadingWindow);
  ASSERT_NE(loading, nullptr);
  // The loading window is checked only after some more time has passed, unlike the input block,
  // which is already gone after the steps above.
  host().Advance(0.5);
  EXPECT_FALSE(loading->sceneObject().activeSelf());
  EXPECT_FALSE(LoaderManager::Singleton()->enabled());
}

TEST_F(SceneSwitchTest, FailingSceneLoadEndGivesTheLoadUpOnceInsteadOfRetryingEveryTick) {
  engine::TypeRegistry::Get().Add<LiveSceneProbe, SceneInterface>("Client.LiveScene");
  LiveSceneProbe::throwOnLoadEnd = true;
  Scene::Singleton().EnterScene(SceneType::Live, nullptr, {});
  host().Advance(3);
  // The time advanced covers many ticks, so exactly one logged exception means the failing step
  // was not tried again.
  EXPECT_EQ(host().log().Count(engine::LogType::Exception), 1u) << host().log().Dump();
  EXPECT_TRUE(host().log().Contains("load end failed"));
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
  EXPECT_TRUE(InputOn());
  auto* loading = UIManager::Singleton().GetWindow(LoaderManager::kLoadingWindow);
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->sceneObject().activeSelf());
  EXPECT_FALSE(LoaderManager::Singleton()->enabled());
}

TEST_F(SceneSwitchTest, FailingEndActionStillReleasesInputAndPostsLoadingEnd) {
  bool ended = false;
  auto e = Messaging::Bus::MessageBusManager::Subscribe<int>("loading_end");
  e->OnMessageReceived.Add(Delegate<const std::string&, const int&>([&](const std::string&, const int&) { ended = true; }));
  Scene::Singleton().EnterScene(SceneType::Splash, [] { throw std::runtime_error("end action failed"); }, {});
  // The wait is for "loading_end" itself. If the exception from the end action stopped the
  // sequence, this would run out instead.
  ASSERT_TRUE(host().RunUntil([&] { return ended; }, 10));
  EXPECT_TRUE(host().log().Contains("end action failed"));
  EXPECT_TRUE(InputOn());
}

TEST_F(SceneSwitchTest, SecondSwitchWhileLoadingIsRefusedAndInputComesBack) {
  int firstEnds = 0, secondEnds = 0;
  Scene::Singleton().EnterScene(SceneType::Splash, [&] { ++firstEnds; }, {});
  EXPECT_EQ(WindowRoot::BlockCount(), 1u);
  // A server answer asks for another switch before the first one has loaded.
  Scene::Singleton().EnterScene(SceneType::Live, [&] { ++secondEnds; }, {});
  EXPECT_TRUE(host().log().Contains("EnterScene Live refused"));
  EXPECT_EQ(Scene::Singleton().SceneName(), "Splash");
  // The refused switch must not add a block of its own. A count of 2 would leave input blocked
  // after the first switch releases its one.
  EXPECT_EQ(WindowRoot::BlockCount(), 1u);
  ASSERT_TRUE(host().RunUntil([] { return Scene::Singleton().IsLoadingEnd() && !LoaderManager::Singleton()->enabled(); }, 10));
  host().Step(2);
  EXPECT_EQ(host().engine().scenes().activeSceneName(), "Splash");
  EXPECT_EQ(firstEnds, 1);
  // The refused switch is dropped, not queued: its action has not run even though the first load
  // is over. Only the new call below makes it 1.
  EXPECT_EQ(secondEnds, 0);
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
  EXPECT_TRUE(InputOn());
  // Once loaded, the next switch runs.
  Scene::Singleton().EnterScene(SceneType::Live, [&] { ++secondEnds; }, {});
  ASSERT_TRUE(host().RunUntil([&] { return secondEnds == 1; }, 10));
  EXPECT_TRUE(InputOn());
}

// The data folder without the loading window's template.
class SceneSwitchWithoutLoadingWindowTest : public SceneSwitchTest {
 protected:
  // Works on a copy so that the shared data folder is not changed, with the process id in its name
  // to keep parallel runs apart. Leftovers are removed first because the copy fails on files that
  // already exist.
  engine::TestHostOptions HostOptions() override {
    dataCopy_ = std::filesystem::temp_directory_path() /
                ("mirvex-noloading-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataCopy_);
    std::filesystem::copy(MIRVEX_DATA_DIR, dataCopy_, std::filesystem::copy_options::recursive);
    std::filesystem::remove(dataCopy_ / "Resources/Kelmarks/UI/Common/UILoadingWindow.json");
    engine::TestHostOptions o;
    o.dataDir = dataCopy_;
    return o;
  }
  void TearDown() override {
    // The host reads from the copied folder, so it is taken down before the folder is deleted.
    SceneSwitchTest::TearDown();
    std::filesystem::remove_all(dataCopy_);
  }
  std::filesystem::path dataCopy_;
};

TEST_F(SceneSwitchWithoutLoadingWindowTest, SwitchGoesOnWithoutTheLoadingWindow) {
  int ends = 0;
  Scene::Singleton().EnterScene(SceneType::Splash, [&] { ++ends; }, {});
  // The missing window is already logged when EnterScene returns, and the load goes on regardless.
  EXPECT_TRUE(host().log().Contains("loading window"));
  ASSERT_TRUE(host().RunUntil([&] { return ends == 1; }, 10)) << host().log().Dump();
  host().Step(2);
  EXPECT_EQ(host().engine().scenes().activeSceneName(), "Splash");
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
  EXPECT_TRUE(InputOn());
}

TEST(SceneNames, ClassNameIsClientPlusNamePlusScene) {
  EXPECT_EQ(Scene::SceneClassName("Live"), "Client.LiveScene");
  EXPECT_EQ(SceneTypeName(SceneType::Coding), "Coding");
  // A value without a name falls back to its number as text.
  EXPECT_EQ(SceneTypeName(static_cast<SceneType>(9)), "9");
}

}  // namespace Client::test

namespace Client::test {

namespace {
// Runs one switch to Splash and returns each progress value posted on the way. The position of
// "loading_end" is stored as the number of values received so far, so if it equals the final size,
// no progress came after the end. Both subscriptions end with this call, which keeps repeated runs
// apart.
std::vector<float> RunSplashRecordingProgress(engine::TestHost& host, int* endIndex) {
  std::vector<float> progress;
  bool ended = false;
  auto p = Messaging::Bus::MessageBusManager::Subscribe<float>("loading_progress");
  p->OnMessageReceived.Add(
      Delegate<const std::string&, const float&>([&](const std::string&, const float& v) { progress.push_back(v); }));
  auto e = Messaging::Bus::MessageBusManager::Subscribe<int>("loading_end");
  e->OnMessageReceived.Add(Delegate<const std::string&, const int&>([&](const std::string&, const int& v) {
    EXPECT_EQ(v, 0);
    ended = true;
    *endIndex = static_cast<int>(progress.size());
  }));
  Scene::Singleton().EnterScene(SceneType::Splash, nullptr, {});
  // An ASSERT cannot be used in a function that returns a value, so after a timeout the caller
  // still gets the values gathered so far.
  EXPECT_TRUE(host.RunUntil([&] { return ended; }, 10));
  return progress;
}
}  // namespace

// The step per loader tick: 0.01 x speed at a target frame rate of 30 or less,
// else the frame time x speed; the speed creeps by 0.02 from 0.3 until the
// scene is ready and is 10 afterwards. 1 is posted last, then "loading_end".
TEST_F(SceneSwitchTest, ProgressStepFollowsTheTargetFrameRate) {
  struct Case {
    int fps;
    float step;
  } cases[] = {{30, 0.01f}, {20, 0.01f}, {45, 1.0f / 45.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fps);
    // Set before the switch starts, because the very first step is already checked against it.
    engine::Time::set_targetFrameRate(c.fps);
    int endIndex = -1;
    std::vector<float> progress = RunSplashRecordingProgress(host(), &endIndex);
    // Guards the indexing below, which reads the first two values and the last.
    ASSERT_GE(progress.size(), 4u);
    // The speed rises before it is used: 0.3 + 0.02 = 0.32 on the first tick and 0.34 on the
    // second. At 30 frames per second that gives 0.0032, then 0.0066.
    EXPECT_NEAR(progress[0], c.step * 0.32f, 1e-5);
    EXPECT_NEAR(progress[1] - progress[0], c.step * 0.34f, 1e-5);
    // From the third value on the speed is 10, so at 30 frames per second each step is 0.1. The
    // loop ends at the first value of 1, since the step that reaches the cap can be shorter.
    for (size_t i = 2; i + 1 < progress.size() && progress[i] < 1.0f; ++i)
      EXPECT_NEAR(progress[i] - progress[i - 1], c.step * 10.0f, 1e-4) << i;
    for (float v : progress) EXPECT_LE(v, 1.0f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(endIndex, static_cast<int>(progress.size()));
  }
}

}  // namespace Client::test
