// The pause menu over a running or edited level: game time and sound stand
// still while it is open; every way out (continue, the back key, restart,
// quit) gives back the time scale it found.

#include <algorithm>

#include "CodingWindowFixture.h"
#include "config/data/DataRecord.h"
#include "core/Scene.h"
#include "engine/fakes/FakeAnalyticsKit.h"
#include "editor/UIGameExitMenuWindow.h"

namespace Client::test {
namespace {

class PauseMenuTest : public CodingWindowTest {
 protected:
  UIGameExitMenuWindow* Open() {
    window_->OnPauseClick();
    host().Step(2);
    return dynamic_cast<UIGameExitMenuWindow*>(UIManager::GetWWindow(UIGameExitMenuWindow::kPath));
  }
  static bool Shown(UIGameExitMenuWindow* menu) { return menu && menu->sceneObject().activeInHierarchy(); }
};

TEST_F(PauseMenuTest, ContinueGivesBackTheSpeedAndTheTimerSkipsThePause) {
  ASSERT_NE(EnterLevel(1, 4), nullptr);
  host().Advance(1.05);
  UIGameExitMenuWindow* menu = Open();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  host().Advance(3.0);
  EXPECT_EQ(window_->timeText->text(), "00:01");
  menu->ContinueClick();
  host().Step(2);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  const std::vector<std::string> events = host().analytics().events();
  auto paused = std::find(events.begin(), events.end(), DataRecord::EventId(DATA_RECORD_TYPE::CODE_LEVEL_PAUSE_CLICK));
  ASSERT_NE(paused, events.end());
  EXPECT_NE(std::find(paused, events.end(), DataRecord::EventId(DATA_RECORD_TYPE::CODE_LEVEL_PAUSE_CONTINUE_CLICK)),
            events.end());
  EXPECT_FALSE(Shown(menu));
  host().Advance(1.0);
  EXPECT_EQ(window_->timeText->text(), "00:02");

  // A run at speed 2: the menu and the back key bring 2 back.
  window_->OnButton1XClick();
  TapRun();
  ASSERT_EQ(engine::Time::timeScale(), 2.0f);
  menu = Open();
  ASSERT_TRUE(Shown(menu));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  UIManager::Singleton().OnEscPress();
  host().Step(2);
  EXPECT_FALSE(Shown(menu));
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
  window_->OnButton2XClick();
}

// Restart and quit close the menu like continue: the time scale found when it
// opened comes back after the coding window has restarted (at speed 1) or
// started leaving the level.
TEST_F(PauseMenuTest, RestartAndQuitDuringA2xRunGiveBackTheSpeedFound) {
  ASSERT_NE(EnterLevel(1, 4), nullptr);
  window_->OnButton1XClick();
  TapRun();
  ASSERT_TRUE(window_->beginExecution());
  UIGameExitMenuWindow* menu = Open();
  ASSERT_TRUE(Shown(menu));
  menu->OnReStartClick();
  host().Step(2);
  EXPECT_FALSE(window_->beginExecution());
  EXPECT_EQ(window_->timeText->text(), "00:00");
  EXPECT_EQ(Statements(*window_->mainFunc()).size(), 1u);
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
  EXPECT_FALSE(Shown(menu));

  // Quit from a menu opened while editing at speed 2.
  menu = Open();
  ASSERT_TRUE(Shown(menu));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  menu->OnExitClick();
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
  ASSERT_TRUE(host().RunUntil([] { return Scene::Singleton().SceneName() == "Begin"; }, 20));
}

}  // namespace
}  // namespace Client::test
