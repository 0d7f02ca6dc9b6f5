// The application object's main loop, the background stay, the first scene's
// camera and crash reporting, and the client's version texts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/GameConfig.h"
#include "app/ClientManager.h"
#include "app/ForegroundBackgroundManager.h"
#include "engine/device/Application.h"
#include "engine/device/Folders.h"
#include "engine/fakes/FakeCrashKit.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/fakes/FakeHttp.h"
#include "engine/testing/TestHost.h"
#include "net/messages/CommonNetRequest.h"
#include "startup/ClientInit.h"
#include "startup/ClientVersion.h"
#include "BuildPaths.h"

namespace Client::test {
namespace {

// Records the order of the steps; a step named in `failing` throws.
class RecordingManager : public ClientManager {
 public:
  RecordingManager() : ClientManager(nullptr) {}
  std::vector<std::string> steps;
  // Empty means that no step throws, as no step has an empty name.
  std::string failing;

 protected:
  void Step(const std::string& name) {
    // Recorded before the throw, so a failing step still appears as the last one of its frame.
    steps.push_back(name);
    if (name == failing) throw std::runtime_error("step " + name + " failed");
  }
  // The overrides replace the real work, leaving just the loop's order and its handling of
  // exceptions to test. The elapsed time is ignored, so its value is not checked here.
  void TickTimers() override { Step("timers"); }
  void TickScene(int64_t) override { Step("scene"); }
  void TickAudio(int64_t) override { Step("audio"); }
  void TickData(int64_t) override { Step("data"); }
  void TickTimeTasks() override { Step("tasks"); }
};

struct AppObjectTest : ::testing::Test {
  engine::TestHost host;
};

TEST_F(AppObjectTest, TheMainLoopTicksInOrderAndAFailingStepSkipsOnlyTheRestOfItsFrame) {
  RecordingManager m;
  m.MainLoop(22);
  EXPECT_EQ(m.steps, (std::vector<std::string>{"timers", "scene", "audio", "data", "tasks"}));
  m.steps.clear();
  m.failing = "scene";
  // The exception does not leave MainLoop: it ends up in the log, and audio, data and tasks are
  // skipped for this frame.
  m.MainLoop(22);
  EXPECT_EQ(m.steps, (std::vector<std::string>{"timers", "scene"}));
  EXPECT_TRUE(host.log().Contains(engine::LogType::Exception, "step scene failed"));
  m.steps.clear();
  m.failing.clear();
  m.MainLoop(22);
  EXPECT_EQ(m.steps.size(), 5u) << "the next frame runs every step";
  m.Destroy();
}

TEST(FrameMillis, DropsTheFraction) {
  // 22.9 ms tells dropping from rounding, which would give 23.
  EXPECT_EQ(ClientManager::FrameMillis(0.0229f), 22);
  EXPECT_EQ(ClientManager::FrameMillis(1.0f / 45.0f), 22);
  EXPECT_EQ(ClientManager::FrameMillis(0.0f), 0);
}

TEST_F(AppObjectTest, OnlyALongBackgroundStaySendsTheLoginAgain) {
  // The login chain's open-app requests (the host's scripted HTTP records them).
  auto logins = [&] {
    // Counts over all requests recorded so far, so the cases below compare the count before and
    // after.
    int n = 0;
    for (const auto& r : host.http().requests())
      if (r.url.ends_with("/user/openApp")) ++n;
    return n;
  };
  ForegroundBackgroundManager* fb = ForegroundBackgroundManager::Singleton();
  ASSERT_NE(fb, nullptr);
  fb->PauseToForeground();
  EXPECT_EQ(logins(), 0) << "a resume without a pause is no stay";
  struct Case {
    int64_t stayMillis;
    int calls;
  };
  // The limit lies within a second of 18,000,000 ms, five hours; the exact value is not tried. The
  // negative stay is a clock set back while in the background, which counts as no long stay.
  for (const Case& c : {Case{17999000, 0}, Case{18001000, 1}, Case{-60000, 0}}) {
    const int before = logins();
    fb->ForegroundToPause();
    // The clock has to move between the pause and the resume, since the stay is measured from one
    // to the other.
    host.WarpWallClock(c.stayMillis);
    fb->PauseToForeground();
    EXPECT_EQ(logins() - before, c.calls) << c.stayMillis;
  }
}

TEST_F(AppObjectTest, TheFirstSceneFitsItsCameraToTheScreen) {
  struct Case {
    int w, h;
    float size, y;
  };
  // The sizes keep the view 19.2 units wide: 9.6 * 1080 / 2160 = 4.8. On the two wider screens y
  // is 3.6 less the size, so the top edge stays at 3.6; at 1920 the camera stays at 0.
  for (const Case& c : {Case{1920, 1080, 5.4f, 0.0f}, Case{2160, 1080, 4.8f, -1.2f}, Case{2340, 1080, 4.4308f, -0.8308f}}) {
    // A new camera for each case, so no position carries over from the one before.
    engine::SceneObject& o = engine::SceneObject::Create("cam");
    auto& cam = o.AddComponent<engine::Camera>();
    ClientInit::FitCamera(cam, c.w, c.h);
    EXPECT_NEAR(cam.orthographicSize(), c.size, 1e-4) << c.w;
    EXPECT_NEAR(o.transform().position().y, c.y, 1e-4) << c.w;
  }
}

TEST_F(AppObjectTest, EngineExceptionsReachTheCrashKitAndErrorsDoNot) {
  ClientInit::HandleLog("boom", "at frame", engine::LogType::Exception);
  ClientInit::HandleLog("just an error", "", engine::LogType::Error);
  ClientInit::HandleLog("a warning", "", engine::LogType::Warning);
  auto reports = host.crash().reports();
  // Stops the test before the indexing below if nothing was reported.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].name, std::string(ClientInit::kExceptionPrefix) + "boom");
  EXPECT_EQ(reports[0].stack, "at frame");
}

TEST_F(AppObjectTest, TheVersionTextCarriesTheBundleVersionWhenConfigured) {
  namespace fs = std::filesystem;
  const fs::path data = host.persistentDir() / "data";
  fs::create_directories(data / "BundleVersion");
  fs::create_directories(data / "Config");
  // Moves the process-wide data folder to a scratch one. This comes before the first Init, which
  // is to read the game.xml written here.
  engine::Folders::set_dataPath(data.string());
  engine::Application::set_version("2.3.1");
  auto config = [&](const char* show) {
    // The temporary stream closes at the end of the statement, so the file is complete when Init
    // reads it.
    std::ofstream(data / "Config/game.xml")
        << "<gameconfig><cdnurl baseurl=\"http://c\"/><serverurl baseurl=\"http://s\"/><mirvexurl baseurl=\"http://m\"/>"
           "<mirvex2url baseurl=\"http://m2\"/><appleinnerurl baseurl=\"http://a\"/><h5url baseurl=\"http://h\"/>"
           "<videoServerUrl baseurl=\"http://v\"/><showLog code=\"1\"/><showBundleVersion code=\""
        << show << "\"/></gameconfig>";
    ASSERT_TRUE(GameConfig::Singleton().Init());
  };
  config("1");
  EXPECT_EQ(ClientVersion::GetViewVersion(), "v2.3.1.0") << "no bundle version file";
  std::ofstream(data / "BundleVersion/android") << "45";
  EXPECT_EQ(ClientVersion::GetViewVersion(), "v2.3.1.45");
  // Opening the stream again empties the file, so this replaces "45". The text gives 0 and not its
  // leading 4.
  std::ofstream(data / "BundleVersion/android") << "4x5";
  EXPECT_EQ(ClientVersion::GetBundleVersion(), 0);
  EXPECT_TRUE(host.log().Contains(engine::LogType::Error, "the bundle version is not a number"));
  config("0");
  EXPECT_EQ(ClientVersion::GetViewVersion(), "v2.3.1");
  // Puts the shipped folder back and reads its configuration again, so that later tests in the
  // same process do not see these values.
  engine::Folders::set_dataPath(MIRVEX_DATA_DIR);
  ASSERT_TRUE(GameConfig::Singleton().Init());
}

}  // namespace
}  // namespace Client::test
