// The Begin scene's object preload over the shipped packages, what the next
// switch drops, and the Login scene that the log-out flows load directly.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "app/BeginScene.h"
#include "core/LoaderManager.h"
#include "app/ReLogin.h"
#include "core/Scene.h"
#include "app/SceneTypes.h"
#include "engine/audio/VirtualMixer.h"
#include "engine/render/Camera.h"
#include "resource/AudioManager.h"
#include "resource/RAssetMap.h"
#include "resource/RAudio.h"
#include "resource/RBundle.h"

namespace Client::test {

namespace {

// Lists the bundles currently held by RBundle, sorted so that comparisons do not depend on the
// container's order.
std::vector<std::string> DynamicBundles() {
  std::vector<std::string> names;
  for (const auto& [name, objects] : RBundle::Singleton().DynamicLoadedObject()) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

// Runs the scene's frame step as the main loop does.
class MainLoopTicker : public engine::SceneBehaviour {
 public:
  // Passes a fixed 22 on every frame, whatever time the frame really took.
  void OnFrame() override { Scene::Singleton().Tick(22); }
};

}  // namespace

class BeginAndLoginSceneTest : public UiFrameworkTest {
 protected:
  // The scene, bundle and asset singletons outlive a test, so leftovers are dropped before Init
  // starts the bundles from an empty state.
  void SetUp() override {
    UiFrameworkTest::SetUp();
    RegisterSceneTypes();
    Scene::Singleton().Reset();
    RBundle::Singleton().Reset();
    RAssetMap::Singleton().Clear();
    RBundle::Singleton().Init();
    engine::Audio::SetBackend(std::make_unique<engine::VirtualMixer>());
    engine::Audio::EnsureUpdating();
    auto& ticker = engine::SceneObject::Create("MainLoop");
    ticker.AddComponent<MainLoopTicker>();
    // The ticker must survive the platform scene change. Destroyed with the old scene, it would
    // stop calling Scene::Tick and the load would never end.
    engine::DontDestroyOnLoad(ticker);
  }
  void TearDown() override {
    Scene::Singleton().Reset();
    RBundle::Singleton().Reset();
    RAssetMap::Singleton().Clear();
    UiFrameworkTest::TearDown();
  }
  bool RunUntilLoaded() {
    // The loader ends on the tick after the scene's own end.
    return host().RunUntil(
        [] { return Scene::Singleton().IsLoadingEnd() && !LoaderManager::Singleton()->enabled(); }, 10);
  }
};

TEST_F(BeginAndLoginSceneTest, BeginLoadsItsSoundsBeforeItIsReadyAndTheNextSwitchDropsThemWithTheMusic) {
  std::vector<std::string> atLoadEnd;
  // The end action takes a snapshot of the bundles, which shows that both are loaded by the time
  // the scene reports ready and not some frames later.
  Scene::Singleton().EnterScene(SceneType::Begin, [&] { atLoadEnd = DynamicBundles(); }, {3, 4});
  // Checked before any frame has run: EnterScene creates the scene object and gives it its
  // parameters within the call.
  auto* begin = dynamic_cast<BeginScene*>(Scene::Singleton().SealedScene());
  ASSERT_NE(begin, nullptr);
  EXPECT_EQ(begin->GetParam(), (SceneParam{3, 4}));
  ASSERT_TRUE(RunUntilLoaded());
  EXPECT_EQ(atLoadEnd, (std::vector<std::string>{"loginaudio_music", "uiaudio_common"}));
  ASSERT_NE(RAudio::Load("Sound/Effect/commom_click"), nullptr);

  AudioManager* audio = AudioManager::Singleton();
  int musicCallbacks = 0;
  ASSERT_NE(audio->Play("Sound/Music/game_start_main_bg", true, false, [&] { ++musicCallbacks; }, false, 0), nullptr);
  Scene::Singleton().EnterScene(SceneType::Splash, nullptr, {});
  // Again no frame has run since EnterScene, so the old scene's bundles and music go during the
  // call itself. The click sound that loaded a moment ago now returns null.
  EXPECT_TRUE(DynamicBundles().empty());
  EXPECT_EQ(RAudio::Load("Sound/Effect/commom_click"), nullptr);
  EXPECT_TRUE(audio->m_AudioList().empty());
  EXPECT_EQ(musicCallbacks, 0);  // stopped without its callback
  EXPECT_EQ(Scene::Singleton().SealedScene(), nullptr);
  ASSERT_TRUE(RunUntilLoaded());
  EXPECT_TRUE(InputOn());
}

TEST_F(BeginAndLoginSceneTest, LoginLoadedDirectlyFromBeginHidesTheLoadingWindowAndKeepsTheBeginState) {
  Scene::Singleton().EnterScene(SceneType::Begin, nullptr, {});
  ASSERT_TRUE(RunUntilLoaded());
  // The log-out flow: loading window up, then the platform scene "Login" at once.
  WWindow* loading = UIManager::ShowWindow(LoaderManager::kLoadingWindow);
  ASSERT_NE(loading, nullptr);
  // Set before the load so that the Login scene fits its camera to this size.
  host().SetScreen(2400, 1080);
  // Loads the platform scene past EnterScene, so the scene state is not told: the name stays
  // "Begin" and the BeginScene object lives on.
  ASSERT_TRUE(host().LoadScene("Login"));
  host().Advance(0.5);
  EXPECT_EQ(Scene::Singleton().SceneName(), "Begin");
  EXPECT_NE(dynamic_cast<BeginScene*>(Scene::Singleton().SealedScene()), nullptr);
  EXPECT_FALSE(loading->sceneObject().activeSelf());
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->backgroundColor(), engine::Color(0.09019608f, 0.08627451f, 0.3137255f, 1.0f));
  // The size works out as 1080 * 8.12 / 2400 = 3.654, the same formula as in the ratio 2 case
  // below.
  EXPECT_NEAR(camera->orthographicSize(), 1080 * 8.12f / 2400, 1e-5);
}

TEST(ReLoginCamera, SizedLikeTheStartupAnimationByTheWholeScreenRatio) {
  struct Case {
    int w, h;
    float size, y;
  } cases[] = {
      {1334, 750, 4.4f, 0.0f},                                   // ratio 1: fixed size, camera not moved
      {1599, 800, 4.4f, 0.0f},                                   // 1.99 counts as 1
      {2400, 1080, 1080 * 8.12f / 2400, (5 - 1080 * 8.12f / 2400) - 1.8f},  // ratio 2
  };
  // The ratio is width by height in whole numbers: 1334 / 750 and 1599 / 800 both give 1, 2400 /
  // 1080 gives 2. For the last, the size is 3.654 and y is 5 - 3.654 - 1.8 = -0.454.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    // Made anew in each round, and before the object, so every case starts with its own engine and
    // an unmoved camera.
    engine::TestHost host;
    auto& obj = engine::SceneObject::Create("cam");
    auto& camera = obj.AddComponent<engine::Camera>();
    ReLogin::FitLoadingCamera(camera, c.w, c.h);
    EXPECT_NEAR(camera.orthographicSize(), c.size, 1e-5);
    EXPECT_NEAR(camera.transform().position().y, c.y, 1e-5);
  }
}

}  // namespace Client::test
