// The title bar in a test window: which buttons each parameter shows, the
// counters following the growth numbers, the life countdown on the timed
// tasks, the explanation bubble while a counter is held, the clicks, and the
// listeners after repeated shows.

#include <memory>
#include <string>
#include <vector>

#include "adventure/AdventureWindowsRoad.h"
#include "config/data/GameData.h"
#include "core/TimeTaskManager.h"
#include "engine/fakes/FakeAnalyticsKit.h"
#include "engine/fakes/FakeHttp.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "net/messages/CommonNetRequest.h"
#include "ui/UIEventTrigger.h"
#include "ui/UITitleBarPanel.h"
#include "UiFrameworkFixture.h"

namespace Client::test {

namespace {
// Drives one title bar inside a shown test window and reads the results back through scene paths,
// recorded requests and analytics events. SetUp empties the timed tasks, life data and growth
// numbers before it shows the window, because that state belongs to the program and not to a
// single test. The tests then show the bar with a need type and a back type, change the data or
// touch a button, and compare labels, active flags and listener counts. Frames are stepped by
// hand, so a check right after a change, with no step between, also proves that the change arrives
// at once.
const char* kBarWindow = "Kelmarks/UI/Test/UITestTitleBarWindow";
// Scene path of the bar with its closing slash, so a button name such as "coinBtn" can be appended
// directly.
const std::string kBar = "UIWindowRoot/UITestTitleBarWindow/UITitleBarPanel/";
}  // namespace

class TitleBarTest : public UiFrameworkTest {
 protected:
  void SetUp() override {
    UiFrameworkTest::SetUp();
    // The clock exists after the base SetUp has made the host. The step of 1/45 s matches the
    // target frame rate of 45 set there.
    host().clock().set_frameStep(1.0 / 45.0);
    TimeTaskManager::Reset();
    // A fresh response leaves no countdown or life data of an earlier test for the bar to read
    // when it is shown.
    GameData::lifeData().set_MylifeResData(std::make_shared<LifeRsp>());
    auto& growth = GameData::growthNumData();
    growth.set_GoldCoins(0);
    growth.set_LifeCount(0);
    growth.set_LearningCard(0);
    window = UIManager::ShowWindow(kBarWindow);
    ASSERT_NE(window, nullptr) << host().log().Dump();
    host().Step(1);
    bar = window->GetComponentInChildren<UITitleBarPanel>(true);
    ASSERT_NE(bar, nullptr);
  }
  void TearDown() override {
    // The timed tasks go before the base TearDown destroys the host and the windows, so none is
    // left to run into the next test.
    TimeTaskManager::Reset();
    GameData::lifeData().set_MylifeResData(std::make_shared<LifeRsp>());
    UiFrameworkTest::TearDown();
  }

  // Reads activeInHierarchy, so a button that is on itself but sits under a hidden bar counts as
  // not shown.
  bool Shown(const std::string& button) const { return host_->Find(kBar + button)->activeInHierarchy(); }
  std::string Label(const std::string& button) const { return host_->TextOf(kBar + button + "/Text"); }
  engine::SceneObject* CountDownBox() const { return host_->Find(kBar + "lifeBtn/countDown"); }
  // Needs the scripted source to be the current input source, since the result of the cast is
  // dereferenced unchecked.
  static engine::ScriptedInput& Input() { return *dynamic_cast<engine::ScriptedInput*>(engine::Input::source()); }

  WWindow* window = nullptr;
  UITitleBarPanel* bar = nullptr;
  // The life requests the catalogue sent (the host's scripted HTTP records them).
  int LifeRequests() const {
    // The count runs over the whole test, as nothing here clears the record. The match is on the
    // end of the address, so the server in front of it does not matter.
    int n = 0;
    for (const auto& r : host_->http().requests())
      if (r.url.ends_with("/user/life")) ++n;
    return n;
  }
};

// The need type is a set of bits, as the cases show: 17 = 16 + 1 gives the rule and card buttons,
// 6 = 4 + 2 the life and coin buttons, and 46 = 32 + 8 + 6 adds back and star to those two. 64
// lies outside these bits and shows nothing.
TEST_F(TitleBarTest, NeedTypeChoosesTheButtons) {
  struct Case {
    std::any param;
    std::vector<std::string> shown;
  };
  const std::vector<std::string> all{"cardBtn", "lifeBtn", "coinBtn", "starBtn", "ruleBtn", "backBtn"};
  // The parameter may come by value or in a shared_ptr. One of another type must leave the buttons
  // hidden and not throw.
  const std::vector<Case> cases{
      {TitleBarParam(46, UIBACKTYPE::MAINMAP), {"lifeBtn", "coinBtn", "starBtn", "backBtn"}},
      {TitleBarParam(6, UIBACKTYPE::MAINHUD), {"lifeBtn", "coinBtn"}},
      {std::make_shared<TitleBarParam>(17, UIBACKTYPE::LEVELLIST), {"cardBtn", "ruleBtn"}},
      {TitleBarParam(64, UIBACKTYPE::MAINMAP), {}},
      {TitleBarParam(0, UIBACKTYPE::MAINMAP), {}},
      {std::string("not a parameter"), {}},
  };
  for (const Case& c : cases) {
    bar->Show(c.param);
    host().Step(1);
    for (const std::string& b : all) {
      // Compares all six buttons in both directions, so a button too many fails just as a missing
      // one does.
      const bool expected = std::find(c.shown.begin(), c.shown.end(), b) != c.shown.end();
      // A parameter of the wrong type may leave titleBarParam null, which the message prints as
      // -1.
      EXPECT_EQ(Shown(b), expected) << b << " with need type " << (bar->titleBarParam ? bar->titleBarParam->NeedType : -1);
    }
    bar->Hide();
    host().Step(1);
  }
  // The bar has been hidden by now, so activeInHierarchy would be false in any case. activeSelf
  // tells whether the mark itself was switched off.
  EXPECT_FALSE(host().Find(kBar + "cardBtn/add")->activeSelf()) << "the card button's add mark is hidden by Init";
}

TEST_F(TitleBarTest, CountersFollowTheGrowthNumbers) {
  GameData::growthNumData().set_GoldCoins(7);
  GameData::growthNumData().set_LifeCount(3);
  GameData::mapData();  // no stars stored: 0
  bar->Show(TitleBarParam(46, UIBACKTYPE::MAINMAP));
  host().Step(1);
  EXPECT_EQ(Label("coinBtn"), "7");
  EXPECT_EQ(Label("lifeBtn"), "3");
  EXPECT_EQ(Label("starBtn"), "0");

  // Neither a show nor a frame follows these setters, so the labels must change inside the calls.
  // The card label follows too, although 46 lacks bit 1 and its button is hidden.
  GameData::growthNumData().set_GoldCoins(120);
  GameData::growthNumData().set_LifeCount(4);
  GameData::growthNumData().set_LearningCard(9);
  EXPECT_EQ(Label("coinBtn"), "120");
  EXPECT_EQ(Label("lifeBtn"), "4");
  EXPECT_EQ(Label("cardBtn"), "9");
}

TEST_F(TitleBarTest, LifeCountdownTicksEachSecondOnTheTimedTasks) {
  // With a frame step of 0 the clock moves just by the explicit Advance calls, which makes the
  // number of elapsed seconds exact.
  host().clock().set_frameStep(0);
  auto life = std::make_shared<LifeRsp>();
  life->lifeCountDown = 5;
  GameData::lifeData().set_MylifeResData(life);
  bar->Show(TitleBarParam(46, UIBACKTYPE::MAINMAP));
  EXPECT_TRUE(CountDownBox()->activeSelf());
  GameData::lifeData().StartLifeCountDown();
  // The first tick already takes a second off without any time having passed: 5 becomes "00:04".
  // The three seconds below then give 3, 2 and 1.
  TimeTaskManager::Tick();
  EXPECT_EQ(host().TextOf(kBar + "lifeBtn/countDown/Text"), "00:04");
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    host().clock().Advance(1.0);  // a second passes
    TimeTaskManager::Tick();
    seen.push_back(host().TextOf(kBar + "lifeBtn/countDown/Text"));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"00:03", "00:02", "00:01"}));
}

TEST_F(TitleBarTest, CountdownHidesUnderTheLifePanelAndShowsZero) {
  bar->Show(TitleBarParam(46, UIBACKTYPE::MAINMAP));
  // A show with a stored countdown of 0 keeps the countdown hidden...
  EXPECT_FALSE(CountDownBox()->activeSelf());
  // ...while the countdown message shows it as clock text for zero seconds.
  WObject::AddMessage<int>("update_lifeCountDown", 1);
  // The message carries 1, yet the text reads "00:00": the time comes from the stored life data
  // and not from the message.
  EXPECT_TRUE(CountDownBox()->activeSelf());
  EXPECT_EQ(host().TextOf(kBar + "lifeBtn/countDown/Text"), "00:00");

  ASSERT_NE(UIManager::ShowWindow(UITitleBarPanel::kLifePanel), nullptr);
  host().Step(1);
  // The same message that switched the box on above must switch it off while the life panel is
  // open.
  WObject::AddMessage<int>("update_lifeCountDown", 1);
  EXPECT_FALSE(CountDownBox()->activeSelf()) << "the life panel shows the countdown itself";
}

TEST_F(TitleBarTest, DeactivatingTheBarEmptiesTheCountdown) {
  auto life = std::make_shared<LifeRsp>();
  // 65 seconds are one minute and five seconds, so both halves of the clock text are exercised.
  life->lifeCountDown = 65;
  GameData::lifeData().set_MylifeResData(life);
  bar->Show(TitleBarParam(46, UIBACKTYPE::MAINMAP));
  WObject::AddMessage<int>("update_lifeCountDown", 1);
  EXPECT_EQ(host().TextOf(kBar + "lifeBtn/countDown/Text"), "01:05");
  // The object is switched off directly and not through Hide, and the text must be empty without a
  // further frame.
  bar->sceneObject().SetActive(false);
  EXPECT_EQ(host().TextOf(kBar + "lifeBtn/countDown/Text"), "");
}

TEST_F(TitleBarTest, HoldingTheCoinCounterShowsTheBubble) {
  bar->Show(TitleBarParam(46, UIBACKTYPE::MAINMAP));
  host().Step(1);
  // Without the press scale the bubble keeps the place it was given.
  bar->coinBtn->type = UIButtonExtension::BTNTYPE::NONE;
  const engine::Vec2 at = host().ScreenPointOf(kBar + "coinBtn");
  Input().TouchBegin(0, at);
  host().Step(2);
  engine::SceneObject* tips = bar->tipsObject.get();
  ASSERT_NE(tips, nullptr) << host().log().Dump();
  EXPECT_TRUE(tips->activeInHierarchy());
  EXPECT_EQ(tips->transform().parent(), &bar->coinBtn->transform());
  // The offset is in world units from the button's own position, hence position() on both sides;
  // the tolerance absorbs float rounding.
  const engine::Vec3 expected = bar->coinBtn->transform().position() + engine::Vec3(-1.53f, -1.1f, 0);
  const engine::Vec3 got = tips->transform().position();
  EXPECT_NEAR(got.x, expected.x, 1e-3);
  EXPECT_NEAR(got.y, expected.y, 1e-3);
  EXPECT_EQ(tips->GetComponentInChildren<engine::Text>(true)->text(), UITitleBarPanel::kCoinTips);
  Input().TouchEnd(0, at);
  host().Step(2);
  // Release hides the bubble but must not destroy it: the pointer is used again below.
  EXPECT_FALSE(tips->activeSelf());

  // The star counter reuses the same bubble with its own text.
  const engine::Vec2 star = host().ScreenPointOf(kBar + "starBtn");
  Input().TouchBegin(0, star);
  host().Step(2);
  // The same pointer proves that the bubble was moved under the star button and not created a
  // second time.
  EXPECT_EQ(bar->tipsObject.get(), tips);
  EXPECT_EQ(tips->transform().parent(), &bar->starBtn->transform());
  EXPECT_EQ(tips->GetComponentInChildren<engine::Text>(true)->text(), UITitleBarPanel::kStarTips);
  Input().TouchEnd(0, star);
  host().Step(2);
}

TEST_F(TitleBarTest, ClicksRecordTheirEventsAskForLivesAndGoBack) {
  bar->Show(TitleBarParam(46, UIBACKTYPE::MAINMAP));
  host().Step(1);
  // Drops the events recorded while the window and the bar opened, so the list below starts with
  // the first tap.
  host().analytics().Clear();
  host().http().Reply("", 200, R"({"code":99999,"msg":"","lifeCount":2})");
  ASSERT_TRUE(host().Tap(kBar + "lifeBtn"));
  EXPECT_EQ(LifeRequests(), 1);
  host().Advance(1);  // the answer comes and the busy indicator goes
  EXPECT_NE(host().log().Dump().find("ShowWindow path=Kelmarks/UI/Main/LifeInfoPanel"), std::string::npos)
      << "the life panel's request (not the plain refresh)";
  // The panel is closed and given a second to go, so that the next tap can reach the bar.
  UIManager::HideWindow(AdventureWindowsRoad::kLifeInfoPanel);
  host().Advance(1);
  ASSERT_TRUE(host().Tap(kBar + "coinBtn"));
  // The lives window records its load when it first becomes live and at each opening.
  EXPECT_EQ(host().analytics().events(), (std::vector<std::string>{"code_adventure_life_click", "code_life_load",
                                                                   "code_life_load", "code_adventure_gold_click"}));

  // The same two taps under MAINHUD record names without "adventure": the back type picks the
  // event names as well as the way back.
  bar->Hide();
  bar->Show(TitleBarParam(6, UIBACKTYPE::MAINHUD));
  host().Step(1);
  host().analytics().Clear();
  ASSERT_TRUE(host().Tap(kBar + "lifeBtn"));
  host().Advance(1);
  UIManager::HideWindow(AdventureWindowsRoad::kLifeInfoPanel);
  host().Advance(1);
  ASSERT_TRUE(host().Tap(kBar + "coinBtn"));
  EXPECT_EQ(host().analytics().events(),
            (std::vector<std::string>{"code_life_click", "code_life_load", "code_gold_click"}));

  bar->Hide();
  // 32 | 16 = 48 shows the back and rule buttons and leaves the four counters out.
  bar->Show(TitleBarParam(32 | 16, UIBACKTYPE::LEVELLIST));
  host().Step(1);
  ASSERT_TRUE(host().Tap(kBar + "ruleBtn"));
  host().Step(2);
  EXPECT_TRUE(UIManager::Singleton().GetWindowActive(UITitleBarPanel::kRulePanel));
  UIManager::HideWindow(UITitleBarPanel::kRulePanel);
  host().Step(2);

  // The window must still be up here, or the last check would pass without the back button having
  // done anything.
  ASSERT_TRUE(window->activeInHierarchy());
  ASSERT_TRUE(host().Tap(kBar + "backBtn"));
  host().Advance(1);
  EXPECT_FALSE(window->activeInHierarchy()) << "back sends the holding window back";
}

TEST_F(TitleBarTest, BackWithoutAWindowDoesNothing) {
  engine::SceneObject* loose = host().Find("UIWindowRoot");
  // This bar hangs directly under the window root, so it has no window above it to send back. The
  // handler is called directly, and the fixture's own window must stay open.
  auto* orphan = &ButtonExtensionBase::CreateUIObject("LooseBar", loose)->AddComponent<UITitleBarPanel>();
  orphan->OnBackClick();
  EXPECT_TRUE(window->activeInHierarchy());
}

TEST_F(TitleBarTest, RepeatedShowsKeepOneListenerPerButton) {
  for (int round = 0; round < 3; ++round) {
    // 63 = 32 + 16 + 8 + 4 + 2 + 1 shows all six buttons, so the handlers of each can be counted.
    bar->Show(TitleBarParam(63, UIBACKTYPE::MAINMAP));
    host().Step(1);
    for (UIButtonExtension* b : {bar->coinBtn.get(), bar->starBtn.get(), bar->cardBtn.get()}) {
      // If a show added a listener without removing the previous one, the count would be 2 in
      // round 1 and 3 in round 2. The coin, star and card buttons are checked for press and
      // release as well as for the click.
      EXPECT_EQ(b->onDown().GetListenerCount(), 1) << b->name() << " round " << round;
      EXPECT_EQ(b->onUp().GetListenerCount(), 1) << b->name() << " round " << round;
    }
    for (UIButtonExtension* b : {bar->coinBtn.get(), bar->starBtn.get(), bar->cardBtn.get(), bar->lifeBtn.get(),
                                 bar->ruleBtn.get(), bar->backBtn.get()})
      EXPECT_EQ(UIEventTrigger::Get(*b)->onClick.HandlerCount(), 1u) << b->name() << " round " << round;
    bar->Hide();
    host().Step(1);
  }
}

}  // namespace Client::test
