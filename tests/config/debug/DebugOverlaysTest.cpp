// The debug overlays, drawn headless through the GUI wrapper and driven by taps:
// sizes by screen height, the client console's line limit and levels, the
// two-finger gesture, the debug panel's buttons and the frame-rate display.

#include <gtest/gtest.h>

#include <memory>

#include "base/LogManager.h"
#include "base/LogUtils.h"
#include "config/data/GameData.h"
#include "config/data/PrefsSystem.h"
#include "config/debug/ClientDebug.h"
#include "config/debug/DebugSetting.h"
#include "config/debug/DebugSizes.h"
#include "config/debug/ShowLog.h"
#include "config/debug/WFPS.h"
#include "core/SingletonComponentBase.h"
#include "core/messaging/BusKeys.h"
#include "core/messaging/MessageBusManager.h"
#include "engine/device/Application.h"
#include "engine/imgui/ImGuiControls.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/TestHost.h"
#include "puzzle/map/MapData.h"
#include "puzzle/map/MapMgr.h"
#include "ui/WindowRoot.h"

namespace Client {
namespace {

using engine::ImGuiControls;
using engine::ImGuiItem;
using engine::ImGuiItemKind;

// Static state such as the console lines and the input blocks outlives a test, so the fixture
// clears it at both ends. Tests read what the last frame drew through ImGuiControls and act on it
// through taps.
class DebugOverlaysTest : public ::testing::Test {
 protected:
  // The host is a member, so it is built before this body runs, and the resets happen with the
  // engine already up. The frame step can only be chosen here, which is why derived fixtures pass
  // it along.
  explicit DebugOverlaysTest(double frameStep = 1.0 / 45.0) : host(Options(frameStep)) {
    SingletonComponentBase::ResetAllSingletons();
    ShowLog::_ClearLogs();
  }
  // The body runs before the host member is destroyed, so the lines and blocks are dropped while
  // the engine still exists.
  ~DebugOverlaysTest() override {
    LogUtils::Clear();
    WindowRoot::ResetInputBlocks();
  }
  static engine::TestHostOptions Options(double frameStep) {
    engine::TestHostOptions o;
    o.frameStep = frameStep;
    return o;
  }
  static engine::ScriptedInput& Input() { return *dynamic_cast<engine::ScriptedInput*>(engine::Input::source()); }

  // Gives a reference into the list of drawn items, so look an item up again after a step. A
  // missing caption records a failure and yields a static empty item, which lets the test run on
  // without a null pointer.
  const ImGuiItem& Item(ImGuiItemKind kind, const std::string& caption) {
    const ImGuiItem* item = ImGuiControls::Find(kind, caption);
    if (!item) {
      ADD_FAILURE() << "no item " << caption;
      static const ImGuiItem none;
      return none;
    }
    return *item;
  }
  // Finds the button where it was last drawn, so a caption that has just changed needs a
  // host.Step() before it can be tapped.
  void TapButton(const std::string& caption) { host.Tap(Item(ImGuiItemKind::Button, caption).rect.center()); }

  engine::TestHost host;
};

TEST_F(DebugOverlaysTest, SizesFollowTheScreenHeight) {
  struct Case {
    int height;
    float scale;
    int width, buttonHeight, font;
  };
  // The rows fit 100, 70 and 14 times the scale, cut to whole numbers: 0.9 gives 90, 63 and 12
  // (from 12.6), 1.5 gives 150, 105 and 21. A height of 600 gives scale 0, and with it sizes of 0.
  const Case cases[] = {{600, 0, 0, 0, 0}, {640, 0.9f, 90, 63, 12}, {1080, 0.9f, 90, 63, 12}, {2160, 1.5f, 150, 105, 21}};
  auto& console = engine::SceneObject::Create("console").AddComponent<ShowLog>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    EXPECT_FLOAT_EQ(DebugSizes::ScreenScale(c.height), c.scale);
    host.SetScreen(c.height * 16 / 9, c.height);
    EXPECT_EQ(ShowLog::buttonWidth(), c.width);
    EXPECT_EQ(ShowLog::buttonHeight(), c.buttonHeight);
    EXPECT_EQ(ShowLog::fontSize(), c.font);
    host.Step();
    // The folded console's button at the top-right corner, a size below 1 drawn as 1.
    const ImGuiItem& button = Item(ImGuiItemKind::Button, "ShowLog");
    EXPECT_EQ(button.rect.width, std::max(1, c.width));
    EXPECT_EQ(button.rect.height, std::max(1, c.buttonHeight));
    // One pixel of play leaves room for the width of 0 that is drawn as 1. In y the values grow
    // upwards, so the top edge is the screen height itself.
    EXPECT_NEAR(button.rect.xMax(), c.height * 16 / 9, 1);
    EXPECT_EQ(button.rect.yMax(), c.height);
  }
  (void)console;
}

TEST_F(DebugOverlaysTest, TheClientConsoleKeepsTheLast100LinesColouredByLevel) {
  host.SetScreen(1920, 1080);
  engine::SceneObject::Create("console").AddComponent<ShowLog>();
  for (int i = 1; i <= 101; ++i) LogManager::Log("line " + std::to_string(i));
  ASSERT_EQ(ShowLog::logs().size(), 100u);
  EXPECT_NE(ShowLog::logs().front().log.find("line 2"), std::string::npos);
  LogManager::LogError("broken");
  LogManager::LogWarning("careful");
  EXPECT_EQ(ShowLog::logs().size(), 100u);

  host.Step();
  EXPECT_EQ(ImGuiControls::Find(ImGuiItemKind::Label, ShowLog::logs().back().log), nullptr);  // folded
  TapButton("ShowLog");
  host.Step();
  EXPECT_NE(ImGuiControls::Find(ImGuiItemKind::Button, "HideLog"), nullptr);
  EXPECT_EQ(Item(ImGuiItemKind::Label, ShowLog::logs().back().log).color, engine::Color(1, 0.92f, 0.016f, 1));
  EXPECT_EQ(Item(ImGuiItemKind::Label, ShowLog::logs()[98].log).color, engine::Color::red());
  EXPECT_EQ(Item(ImGuiItemKind::Label, ShowLog::logs()[0].log).color, engine::Color::green());
  // "X" at half the width less its side less 10; "Clear" at the top-left corner.
  EXPECT_EQ(Item(ImGuiItemKind::Button, "X").rect.x, 1920 / 2 - 63 - 10);
  EXPECT_EQ(Item(ImGuiItemKind::Button, "Clear").rect.x, 0);

  TapButton("Clear");
  EXPECT_TRUE(ShowLog::logs().empty());
  TapButton("X");
  host.Step();
  EXPECT_NE(ImGuiControls::Find(ImGuiItemKind::Button, "ShowLog"), nullptr);

  // Release builds keep no lines.
  engine::Application::set_isDebugBuild(false);
  ShowLog::AddLogInConsole({LogLevel::Error, "release"});
  EXPECT_TRUE(ShowLog::logs().empty());
}

// Frames of 0.1 s make the tap spacings whole numbers of frames, so the gesture's time limit can
// be met or missed exactly.
class DebugGestureTest : public DebugOverlaysTest {
 protected:
  DebugGestureTest() : DebugOverlaysTest(0.1) {}
  // Two fingers down, then both released: one counted tap (2 frames, 0.2 s), then
  // still frames up to the spacing.
  void TwoFingerTaps(int taps, double spacing) {
    // Adding 0.5 rounds to the nearest frame: 0.3 / 0.1 comes out just under 3 in doubles and
    // would be cut to 2. So 0.3 gives 3 - 2 = 1 still frame and 0.5 gives 3. The spacing must be
    // at least 0.2, the length of the tap itself.
    const int rest = static_cast<int>(spacing / 0.1 + 0.5) - 2;
    for (int i = 0; i < taps; ++i) {
      engine::InputSnapshot down;
      down.touches = {Touch(0, engine::TouchPhase::Began), Touch(1, engine::TouchPhase::Began)};
      Input().Queue(down);
      engine::InputSnapshot up;
      up.touches = {Touch(0, engine::TouchPhase::Ended), Touch(1, engine::TouchPhase::Ended)};
      Input().Queue(up);
      host.Step(2 + rest);
    }
  }
  // The fingers differ in id and stand 50 apart, at x 100 and 150, so a snapshot holds two
  // separate touches.
  static engine::Touch Touch(int finger, engine::TouchPhase phase) {
    engine::Touch t;
    t.fingerId = finger;
    t.position = {100.0f + 50 * finger, 100};
    t.phase = phase;
    return t;
  }
  // ClientDebug puts the three overlays on its own object; the tests add none of them. This is not
  // the opposite of OverlaysOff(): if only some are enabled, both return false, so a partial
  // switch fails either check.
  bool OverlaysOn() const {
    return debug->sceneObject().GetComponent<ShowLog>()->enabled() &&
           debug->sceneObject().GetComponent<DebugSetting>()->enabled() &&
           debug->sceneObject().GetComponent<WFPS>()->enabled();
  }
  bool OverlaysOff() const {
    return !debug->sceneObject().GetComponent<ShowLog>()->enabled() &&
           !debug->sceneObject().GetComponent<DebugSetting>()->enabled() &&
           !debug->sceneObject().GetComponent<WFPS>()->enabled();
  }
  // Set by each test once it has made the component; the two checks above dereference it.
  ClientDebug* debug = nullptr;
};

TEST_F(DebugGestureTest, ElevenQuickTwoFingerTapsFlipTheOverlaysSlowOnesDoNot) {
  host.Step();  // start-up time above 0
  debug = &engine::SceneObject::Create("App").AddComponent<ClientDebug>();
  // The state starts true while the overlays are hidden, so it takes two flips to show them: the
  // first makes it false, the second true.
  EXPECT_TRUE(debug->m_DebugDisplayState);
  EXPECT_TRUE(OverlaysOff());

  // The eleventh tap starts 10 * 0.3 = 3 s after the first, inside the 4 seconds.
  TwoFingerTaps(11, 0.3);
  EXPECT_FALSE(debug->m_DebugDisplayState);  // the first flip: still hidden
  EXPECT_TRUE(OverlaysOff());
  // A flip starts the count anew: ten more taps change nothing and the next one flips.
  TwoFingerTaps(10, 0.3);
  EXPECT_TRUE(OverlaysOff());
  TwoFingerTaps(1, 0.3);
  EXPECT_TRUE(debug->m_DebugDisplayState);
  EXPECT_TRUE(OverlaysOn());
  host.Step();
  EXPECT_NE(ImGuiControls::Find(ImGuiItemKind::Button, "OpenSetting"), nullptr);

  // At this spacing the tenth tap starts 9 * 0.5 = 4.5 s after the first. Eleven taps therefore
  // leave a count of 1 and no flip.
  TwoFingerTaps(11, 0.5);  // the tenth comes after the 4 seconds: the count starts again
  EXPECT_TRUE(debug->m_DebugDisplayState);
  EXPECT_EQ(debug->clickCount, 1);

  // One finger's taps are not counted.
  const int before = debug->clickCount;
  host.Tap(engine::Vec2(100, 100));
  EXPECT_EQ(debug->clickCount, before);
}

TEST_F(DebugGestureTest, AReleaseBuildLooksForNoGestureAndStaysOff) {
  // The flag has to change before the component is added, because the state is already false right
  // after that.
  engine::Application::set_isDebugBuild(false);
  host.Step();
  debug = &engine::SceneObject::Create("App").AddComponent<ClientDebug>();
  EXPECT_FALSE(debug->m_DebugDisplayState);
  // A direct call is refused too, not just the gesture.
  debug->SetDebugActive(true);
  EXPECT_TRUE(OverlaysOff());
  TwoFingerTaps(11, 0.3);
  EXPECT_EQ(debug->clickCount, 0);
  EXPECT_TRUE(OverlaysOff());
}

// Each test starts with the settings window open and drawn. The event system object is handed over
// before the panel opens, since opening switches it off. The first step draws "OpenSetting" so
// that it can be tapped, the second draws the window's own buttons.
class DebugPanelTest : public DebugOverlaysTest {
 protected:
  DebugPanelTest() {
    host.SetScreen(1920, 1080);
    events = &engine::SceneObject::Create("EventSystem");
    WindowRoot::set_eventSystemObject(events);
    panel = &engine::SceneObject::Create("App").AddComponent<DebugSetting>();
    host.Step();
    TapButton("OpenSetting");
    host.Step();
  }
  engine::SceneObject* events = nullptr;
  DebugSetting* panel = nullptr;
};

TEST_F(DebugPanelTest, OpenTheWindowBlocksTheGamesInputUntilClosed) {
  EXPECT_TRUE(panel->m_IsShowWindow);
  EXPECT_EQ(WindowRoot::BlockCount(), 1u);
  EXPECT_FALSE(events->activeSelf());
  const ImGuiItem& window = Item(ImGuiItemKind::Window, "DebugSetting");
  // A strip one button high (63 at this screen height) stays free above and below, which leaves
  // 1080 - 126 = 954 for the window.
  EXPECT_EQ(window.rect, engine::Rect(0, 63, 1920, 1080 - 2 * 63));
  EXPECT_EQ(window.color, engine::Color::white());
  TapButton("CloseSetting");
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
  EXPECT_TRUE(events->activeSelf());
  // Closing takes effect with the tap, but the list of drawn items changes only with a new frame.
  host.Step();
  EXPECT_EQ(ImGuiControls::Find(ImGuiItemKind::Window, "DebugSetting"), nullptr);
}

TEST_F(DebugPanelTest, TimeScaleButtonsAndTheMultipleThatAdvances) {
  // The button's caption comes from this value, hence the step before "X4" can be found.
  panel->m_Multiple = 4;
  host.Step();
  TapButton("X4");
  EXPECT_EQ(engine::Time::timeScale(), 4);
  // A tap applies the multiple shown and then moves on to the next; after 4 it goes back to 2.
  host.Step();
  EXPECT_NE(ImGuiControls::Find(ImGuiItemKind::Button, "X2"), nullptr);
  TapButton("Pause");
  EXPECT_EQ(engine::Time::timeScale(), 0);
  TapButton("Reset");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  host.Step();
  // The slider's caption is the time scale with two decimals, so finding "1.00" shows that it
  // followed the reset.
  EXPECT_EQ(Item(ImGuiItemKind::Slider, "1.00").kind, ImGuiItemKind::Slider);
  TapButton("X2");
  EXPECT_EQ(engine::Time::timeScale(), 2);
  EXPECT_EQ(DebugSetting::NextMultiple(3), 4);
}

TEST_F(DebugPanelTest, FillCodePostsTheLevelsAnswerAndClearRecordEmptiesThePreferences) {
  auto level = std::make_shared<MapListData>();
  level->Scenesid = 2;
  level->Mapno = 3;
  level->Rightanswer = R"([{"id":7,"full_name":"Move","param":{}},{"id":8,"full_name":"Turn","param":{}}])";
  // The list shares the level object, so the later changes to Rightanswer reach what FillCode
  // reads.
  GameData::mapData().AddMapLevel(2, std::make_shared<GameMapData::LevelList>(GameMapData::LevelList{level}));
  Game::Map::MapMgr::Singleton().set_section(2);
  Game::Map::MapMgr::Singleton().set_level(3);
  using Messaging::Bus::MessageBusManager;
  auto subscription = MessageBusManager::Subscribe<Game::Map::CmdSerializeDataList>("coding_initcmd");
  Game::Map::CmdSerializeDataList received;
  int posts = 0;
  // The callback writes to locals by reference, so the subscription is taken back before they go
  // out of scope.
  subscription->OnMessageReceived.Add(Delegate<const std::string&, const Game::Map::CmdSerializeDataList&>(
      [&](const std::string&, const Game::Map::CmdSerializeDataList& list) {
        received = list;
        ++posts;
      }));
  TapButton("FillCode");
  // The posted message reaches the callback with the next frame.
  host.Step();
  ASSERT_EQ(posts, 1);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0]->id, 7);
  EXPECT_EQ(received[1]->fullName, "Turn");

  // No answer, or one that is not a program: nothing posted.
  level->Rightanswer = "";
  TapButton("FillCode");
  level->Rightanswer = "{broken";
  TapButton("FillCode");
  // The step gives a wrongly posted message the time to arrive; without it the unchanged count
  // would prove nothing.
  host.Step();
  EXPECT_EQ(posts, 1);
  EXPECT_TRUE(host.log().Contains(engine::LogType::Error, "not a program"));
  MessageBusManager::Unsubscribe<Game::Map::CmdSerializeDataList>(subscription, "coding_initcmd");

  // Set first, so that its absence afterwards is the button's doing.
  PrefsSystem::Singleton().SetInt("firstStart", 1, true);
  TapButton("ClearRecord");
  EXPECT_FALSE(PrefsSystem::Singleton().HasPref("firstStart"));
}

TEST_F(DebugOverlaysTest, TheFrameRateLabelAndItsColours) {
  struct Case {
    double rate;
    const char* text;
    engine::Color color;
  };
  // Red marks the highest of these rates and blue the lowest, not the other way round.
  const Case cases[] = {{30, "FPS:30.00", engine::Color::red()},
                        {25, "FPS:25.00", engine::Color(1, 0.92f, 0.016f, 1)},
                        {10, "FPS:10.00", engine::Color::blue()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::SceneObject& o = engine::SceneObject::Create("fps");
    o.AddComponent<WFPS>();
    host.clock().set_frameStep(1.0 / c.rate);
    // More than a second has to pass before the rate is worked out: about 36 frames at 30 a
    // second, 12 at 10.
    host.Advance(1.2);
    const ImGuiItem& label = Item(ImGuiItemKind::Label, c.text);
    EXPECT_EQ(label.color, c.color);
    // The memory line under it, at the bottom of the screen.
    const size_t at = static_cast<size_t>(&label - ImGuiControls::items().data());
    ASSERT_LT(at + 1, ImGuiControls::items().size());
    const ImGuiItem& memory = ImGuiControls::items()[at + 1];
    EXPECT_EQ(memory.caption.rfind("Reserved:", 0), 0u);
    EXPECT_NE(memory.caption.find("MB, Allocated:"), std::string::npos);
    EXPECT_EQ(memory.rect.yMax(), label.rect.y);
    EXPECT_EQ(memory.rect.y, 0);
    // Removed at once, or its labels would still be drawn beside those of the next rate.
    engine::DestroyImmediate(o);
  }
  // Frames of no duration (the game paused) add nothing: the rate stays a number.
  WFPS rate;
  rate.OnStart();
  for (int i = 0; i < 50; ++i) rate.Measure(0, 0);
  // 31 frames of 1/30 s make about 1.03 s, past the full second even with rounding.
  for (int i = 0; i < 31; ++i) rate.Measure(1.0f / 30, 1);
  EXPECT_NEAR(rate.fps, 30, 0.01);
}

}  // namespace
}  // namespace Client
