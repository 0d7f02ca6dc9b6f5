// The launch log console: its sizes, what it keeps of the launch log, its
// hiding by the launch configuration, and the console drawn and used by touch.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/LogUtils.h"
#include "core/SingletonComponentBase.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/fakes/FakeCrashKit.h"
#include "engine/gui/Gui.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "platform/ClientMessageDisPatcher.h"
#include "startup/Lancher.h"
#include "startup/LaunchShowLog.h"
#include "StartupSupport.h"

using namespace startup_test;

namespace {

// Runs the launch log console on a test host and checks its sizes, the lines it keeps, when it is
// hidden, and how it reacts to taps and drags. Text goes in through engine::Log or the host's
// crash kit and is read back from the static list LaunchShowLog::logs() after a host step. What
// the console draws is read from the controls that engine::Gui recorded in its last pass. List,
// controls and singletons are shared by the whole process, so they are reset before a test
// registers its own adapters.
class LaunchShowLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SingletonComponentBase::ResetAllSingletons();
    engine::Gui::Reset();
    LaunchShowLog::ClearLogs();
    RegisterAll();
    LogUtils::Init(std::make_shared<DefaultLogAdapter>());
  }
  void TearDown() override {
    LaunchShowLog::ClearLogs();
    SingletonComponentBase::ResetAllSingletons();
  }
  // A console of its own, active.
  LaunchShowLog& Console() { return engine::SceneObject::Create("Console").AddComponent<LaunchShowLog>(); }
  // Copies the texts in list order, oldest first, so back() is the newest line.
  static std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (const auto& e : LaunchShowLog::logs()) t.push_back(e.log);
    return t;
  }
  // The controls of the last pass of one kind.
  static std::vector<engine::Gui::Control> Controls(engine::Gui::Kind kind) {
    std::vector<engine::Gui::Control> out;
    for (const auto& c : engine::Gui::controls())
      if (c.kind == kind) out.push_back(c);
    return out;
  }
  // Gui rectangles count y from the top and touches count it from the bottom, so the centre is
  // flipped. On a screen 1080 high, a button at y 0 that is 63 high is tapped at 1080 - 31.5 =
  // 1048.5.
  void TapGui(const engine::Rect& r) {
    host_.Tap(engine::Vec2{r.x + r.width / 2, static_cast<float>(engine::Screen::height()) - (r.y + r.height / 2)});
  }

  engine::TestHost host_;
};

}  // namespace

TEST_F(LaunchShowLogTest, SizesFollowTheScreenHeight) {
  const struct {
    // The heights sit on both sides of the lower limit: 639 still gives zeros, 640 is the first to
    // give 90 by 63. The larger set is in force from 1280 at the latest.
    int height;
    int buttonWidth, buttonHeight, fontSize;
  } cases[] = {{600, 0, 0, 0}, {639, 0, 0, 0}, {640, 90, 63, 12}, {1080, 90, 63, 12}, {1280, 150, 105, 21}, {2160, 150, 105, 21}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    host_.SetScreen(1920, c.height);
    EXPECT_EQ(LaunchShowLog::buttonWidth(), c.buttonWidth);
    EXPECT_EQ(LaunchShowLog::buttonHeight(), c.buttonHeight);
    EXPECT_EQ(LaunchShowLog::fontSize(), c.fontSize);
  }
}

TEST_F(LaunchShowLogTest, KeepsTheLast200LinesWithoutTheirStackInReleaseBuildsToo) {
  const bool debug = engine::Application::isDebugBuild();
  engine::Application::set_isDebugBuild(false);
  LaunchShowLog& console = Console();
  EXPECT_TRUE(console.filterStack());
  // The lines are numbered so that the two ends of the list show which line was dropped.
  for (int i = 1; i <= 201; ++i) engine::Log::Error("line " + std::to_string(i));
  host_.Step(1);
  auto texts = Texts();
  ASSERT_EQ(texts.size(), 200u);
  EXPECT_EQ(texts.front(), "line 2");  // the 201st dropped the first
  EXPECT_EQ(texts.back(), "line 201");

  // With the filter on, a message is cut at its first line break. With it off, the whole message
  // is kept and the stack follows on a line of its own.
  engine::Log::Write(engine::LogType::Warning, "first\nsecond\nthird");
  host_.Step(1);
  EXPECT_EQ(Texts().back(), "first");
  console.set_filterStack(false);
  engine::Log::Write(engine::LogType::Warning, "first\nsecond\nthird", "at somewhere");
  host_.Step(1);
  EXPECT_EQ(Texts().back(), "first\nsecond\nthird\nat somewhere");

  // A destroyed console collects nothing more.
  engine::DestroyImmediate(console.sceneObject());
  engine::Log::Error("after");
  host_.Step(1);
  // The list is static and can be read after its console is gone. Its last entry is still the
  // four-line text from above.
  EXPECT_NE(Texts().back(), "after");
  engine::Application::set_isDebugBuild(debug);
}

TEST_F(LaunchShowLogTest, CreatedByTheLaunchConfigurationItIsHiddenAndStillCollects) {
  // game.xml switches the launch log on.
  SingleManager::Singleton().Init("Mirvex");
  ASSERT_TRUE(SingleManager::Singleton().GetGameConfig()->Init("Mirvex"));
  // Nothing here creates a console by hand; the configuration's Init has done it.
  LaunchShowLog* console = LaunchShowLog::Singleton();
  ASSERT_NE(console, nullptr);
  EXPECT_FALSE(console->sceneObject().activeSelf());
  engine::Log::Error("while hidden");
  host_.Step(2);
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts().back(), "while hidden");
  EXPECT_TRUE(engine::Gui::controls().empty());  // it draws nothing
  console->sceneObject().SetActive(true);
  host_.Step(1);
  // A single button means that the console comes up folded.
  EXPECT_EQ(Controls(engine::Gui::Kind::Button).size(), 1u);
}

TEST_F(LaunchShowLogTest, TheLauncherHidesItsDebugConsoleWithoutTheDispatcher) {
  const bool debug = engine::Application::isDebugBuild();
  engine::Application::set_isDebugBuild(true);
  ASSERT_TRUE(host_.LoadScene("Launch"));
  ClientMessageDisPatcher* dispatcher = ClientMessageDisPatcher::Singleton();
  ASSERT_NE(dispatcher, nullptr);
  // The true argument takes inactive objects into the search, which is needed because the console
  // is hidden.
  auto* console = dispatcher->sceneObject().GetComponentInChildren<LaunchShowLog>(true);
  ASSERT_NE(console, nullptr);
  // The console sits on a child object, so hiding it leaves the dispatcher active.
  EXPECT_NE(&console->sceneObject(), &dispatcher->sceneObject());
  EXPECT_EQ(LaunchShowLog::Singleton(), console);
  EXPECT_FALSE(console->sceneObject().activeSelf());  // the log switch of game.xml is on
  EXPECT_TRUE(dispatcher->sceneObject().activeInHierarchy());
  // The launcher's adapter feeds the console from the crash kit.
  host_.crash().EmitLog("after the launcher's set-up", "at the kit", engine::LogType::Error);
  host_.Step(1);
  ASSERT_FALSE(Texts().empty());
  // The filter is on, so the stack "at the kit" is not part of the stored text.
  EXPECT_EQ(Texts().back(), "after the launcher's set-up");
  engine::Application::set_isDebugBuild(debug);
}

TEST_F(LaunchShowLogTest, UnfoldedItListsTheLinesByLevelFollowsTheFingerClearsAndFolds) {
  // This height selects the 90 by 63 buttons from which the rectangles below are worked out.
  host_.SetScreen(1920, 1080);
  Console();
  host_.Step(1);
  // Folded: the one button at the top right.
  auto buttons = Controls(engine::Gui::Kind::Button);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].text, "ShowLog");
  EXPECT_EQ(buttons[0].rect, engine::Rect(1920 - 90, 0, 90, 63));
  EXPECT_TRUE(Controls(engine::Gui::Kind::Label).empty());

  engine::Log::Error("an error");
  engine::Log::Write(engine::LogType::Warning, "a warning");
  engine::Log::Debug("a line");
  // Together with the three lines above this makes 153, below the limit of 200, so none of them is
  // dropped.
  for (int i = 0; i < 150; ++i) engine::Log::Debug("more " + std::to_string(i));
  TapGui(buttons[0].rect);
  host_.Step(1);
  buttons = Controls(engine::Gui::Kind::Button);
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0].text, "HideLog");
  EXPECT_EQ(buttons[1].text, "Clear");
  EXPECT_EQ(buttons[1].rect, engine::Rect(0, 0, 90, 63));
  EXPECT_EQ(buttons[2].text, "X");
  // The unfolded console takes the left half of the screen, 960 of 1920. The square X button ends
  // 10 pixels before that edge, at x = 887.
  EXPECT_EQ(buttons[2].rect, engine::Rect(960 - 63 - 10, 0, 63, 63));
  const auto views = Controls(engine::Gui::Kind::ScrollView);
  ASSERT_EQ(views.size(), 1u);
  // The list begins under the button row and leaves 50 pixels free at the bottom, so it is 967
  // high.
  EXPECT_EQ(views[0].rect, engine::Rect(0, 63, 960, 1080 - 63 - 50));
  const auto labels = Controls(engine::Gui::Kind::Label);
  ASSERT_GE(labels.size(), 153u);
  // Counted from the end, because other lines may stand before these 153. The first debug line is
  // therefore at size - 151.
  EXPECT_EQ(labels[labels.size() - 153].text, "an error");
  EXPECT_EQ(labels[labels.size() - 153].color, engine::Color::red());
  EXPECT_EQ(labels[labels.size() - 152].text, "a warning");
  EXPECT_EQ(labels[labels.size() - 152].color, engine::Color(1, 0.92f, 0.016f, 1));
  EXPECT_EQ(labels[labels.size() - 151].color, engine::Color::green());

  // The list follows the finger: up by 120 pixels scrolls down by 120; sideways
  // it stays, the lines being narrower than the view.
  LaunchShowLog* console = engine::SceneObject::FindObjectOfType<LaunchShowLog>();
  // Touch y grows upwards, so going from 500 to 620 moves the finger up by 120, while x changes by
  // 40.
  host_.Press({300, 500});
  host_.MoveTo({260, 620}, 0.2);
  host_.Release();
  EXPECT_FLOAT_EQ(console->scrollPosition().y, 120);
  EXPECT_FLOAT_EQ(console->scrollPosition().x, 0);

  TapGui(buttons[1].rect);  // Clear
  EXPECT_TRUE(LaunchShowLog::logs().empty());
  // This rectangle was recorded before the clear; emptying the list does not move the button.
  TapGui(buttons[2].rect);  // X
  host_.Step(1);
  EXPECT_FALSE(console->isShowLog());
  buttons = Controls(engine::Gui::Kind::Button);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].text, "ShowLog");
}
