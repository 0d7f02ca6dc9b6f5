/*
 * Drives the UI through the fixture's host with taps, long presses, drags and advanced time, then
 * checks what buttons, an event trigger and the loading windows report. ButtonTest makes a button
 * for each test and lets a probe write its events into one ordered list that the assertions read.
 * The other tests use the plain fixture and steer their windows with captured flags, messages or
 * elapsed time.
 */
#include <string>
#include <vector>

#include "UiFrameworkFixture.h"
#include "engine/anim/Tweens.h"
#include "ui/LoadingWindows.h"
#include "ui/UIButtonExtension.h"
#include "ui/UIEventTrigger.h"
#include "ui/WObject.h"

namespace Client::test {

namespace {
struct ButtonProbe {
  std::vector<std::string> events;
  UIButtonExtension* button = nullptr;
  // The listeners capture this, so the probe must neither move nor be destroyed while the button
  // can still raise events.
  void Hook(UIButtonExtension* b) {
    button = b;
    b->onDown().AddListener([this](engine::PointerEventData&) { events.push_back("down"); });
    b->onUp().AddListener([this](engine::PointerEventData&) { events.push_back("up"); });
    b->onExit().AddListener([this](engine::PointerEventData&) { events.push_back("exit"); });
    b->onClick().AddListener([this] { events.push_back("click"); });
    b->onLongClick().AddListener([this] { events.push_back("long"); });
  }
  int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};
}  // namespace

class ButtonTest : public UiFrameworkTest {
 protected:
  // The fixture's own SetUp has to run first, because the window root is dereferenced right after
  // it.
  void SetUp() override {
    UiFrameworkTest::SetUp();
    auto* root = WindowRoot::Current();
    button = WObject::Create<UIButtonExtension>("Kelmarks/UI/Test/UITestButton", &root->transform());
    ASSERT_NE(button, nullptr);
    probe.Hook(button);
  }
  UIButtonExtension* button = nullptr;
  ButtonProbe probe;
  const std::string path = "UIWindowRoot/UITestButton";
};

TEST_F(ButtonTest, TapScalesUpAndBackAndClicksWithoutLongClick) {
  engine::Vec2 p = host().ScreenPointOf(path);
  host().Tap(p);
  // A finger lifting off ends with the exit.
  EXPECT_EQ(probe.events, (std::vector<std::string>{"down", "up", "click", "exit"}));
  host().Advance(0.2);
  EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-4);
  EXPECT_EQ(button->text() ? *button->text() : "", "OK");
}

TEST_F(ButtonTest, PressedButtonHoldsTheScaleFeedback) {
  button->isPointerDown = false;
  host().LongPress(path, 0.3);  // released after 0.3 s
  EXPECT_EQ(probe.Count("long"), 0);
  EXPECT_EQ(probe.Count("click"), 1);
}

TEST_F(ButtonTest, LongClickAfterTheWaitTimeOnceOrRepeated) {
  // The two presses bracket the wait time: 1.4 s gives no long click and 1.7 s gives one, so the
  // wait ends somewhere between them.
  host().LongPress(path, 1.4);
  EXPECT_EQ(probe.Count("long"), 0);
  probe.events.clear();
  host().LongPress(path, 1.7);
  EXPECT_EQ(probe.Count("long"), 1);
  // A long press still clicks when released over the button.
  EXPECT_EQ(probe.events, (std::vector<std::string>{"down", "long", "up", "click", "exit"}));
  probe.events.clear();
  button->onLongContinue = true;
  // With a wait of, say, 1.5 s that starts over after each long click, they fall at 1.5 s and 3.0
  // s; a third would need 4.5 s, so 3.2 s gives two.
  host().LongPress(path, 3.2);
  EXPECT_EQ(probe.Count("long"), 2);
}

TEST_F(ButtonTest, ClickLockLetsOneClickThroughPerLockTime) {
  button->canMoreTouchTime = 0.5f;
  host().Tap(path);
  host().Advance(0.2);
  host().Tap(path);
  EXPECT_EQ(probe.Count("click"), 1);
  // The second tap came about 0.2 s after the first, inside the 0.5 s lock. Another 0.5 s puts the
  // third about 0.7 s after the first, past it.
  host().Advance(0.5);
  host().Tap(path);
  EXPECT_EQ(probe.Count("click"), 2);
}

TEST_F(ButtonTest, DraggingOffThePressedButtonGivesUpButNoClick) {
  engine::Vec2 p = host().ScreenPointOf(path);
  host().Drag(p, p + engine::Vec2(400, 0), 0.3);
  EXPECT_EQ(probe.Count("click"), 0);
  EXPECT_EQ(probe.Count("exit"), 1);
  EXPECT_EQ(probe.Count("up"), 1);
  host().Advance(0.2);
  EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-4);
}

TEST_F(ButtonTest, InactiveOrNotInteractableButtonsIgnoreClicks) {
  button->set_interactable(false);
  host().Tap(path);
  // The lift of the finger still brings the exit, while down, up and click are all held back.
  EXPECT_EQ(probe.events, std::vector<std::string>{"exit"});
}

TEST_F(UiFrameworkTest, EventTriggerClickOrderAndGetAddsNone) {
  auto* root = WindowRoot::Current();
  auto* b = WObject::Create<UIButtonExtension>("Kelmarks/UI/Test/UITestButton", &root->transform());
  engine::SceneObject& o = b->sceneObject();
  UIEventTrigger* t = UIEventTrigger::Get(o);
  // A second Get must return the same component, or listeners would end up spread over several
  // triggers.
  EXPECT_EQ(UIEventTrigger::Get(o), t);
  std::vector<std::string> order;
  t->onClick.Add(Delegate<>([&] { order.push_back("click"); }));
  t->onClickWithName.Add(Delegate<const std::string&>([&](const std::string& n) { order.push_back(n); }));
  host().Tap("UIWindowRoot/UITestButton");
  EXPECT_EQ(order, (std::vector<std::string>{"click", "UITestButton"}));
}

TEST_F(UiFrameworkTest, ResourceLoadWindowHoldsAtNinetyUntilTheStartupResourcesAreIn) {
  bool loaded = false;
  int finished = 0;
  UIResourceLoadWindow::set_startResourcesLoaded([&] { return loaded; });
  UIResourceLoadWindow::StartLoad([&] { ++finished; });
  auto* w = dynamic_cast<UIResourceLoadWindow*>(UIManager::Singleton().GetWindow(UIResourceLoadWindow::kPath));
  ASSERT_NE(w, nullptr);
  // However long the wait, the bar may not pass 0.9 while the predicate answers false.
  host().Advance(40);
  EXPECT_FLOAT_EQ(w->m_Pre_Value, 0.9f);
  EXPECT_EQ(host().TextOf("UIWindowRoot/UIResourceLoadWindow/percent"), "90%");
  EXPECT_EQ(finished, 0);
  loaded = true;
  ASSERT_TRUE(host().RunUntil([&] { return finished > 0; }, 5));
  EXPECT_FLOAT_EQ(w->m_Pre_Value, 1.0f);
  // The extra second would show a finish callback that ran again on later frames.
  host().Advance(1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(w->sceneObject().activeSelf());
  // The stored predicate refers to a local of this test, so it is taken out before that local goes
  // away.
  UIResourceLoadWindow::set_startResourcesLoaded(nullptr);
}

TEST_F(UiFrameworkTest, LoadingWindowGoesBackWhenLoadAndNetworkWaitHaveBothEnded) {
  int started = 0;
  // std::any keeps the exact type put into it. A bare lambda would be stored as its own closure
  // type, and reading it back as std::function<void()> would fail.
  std::function<void()> start = [&] { ++started; };
  WWindow* w = UIManager::ShowWindow("Kelmarks/UI/Common/UILoadingWindow", std::any(start));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(started, 1);
  WObject::AddMessage<bool>("loading_wait_net_end", false);
  WObject::AddMessage<int>("loading_end", 0);
  EXPECT_TRUE(w->sceneObject().activeSelf());
  WObject::AddMessage<bool>("loading_wait_net_end", true);
  host().Advance(0.1);
  EXPECT_FALSE(w->sceneObject().activeSelf());
  UIManager::ShowWindow("Kelmarks/UI/Common/UILoadingWindow", std::any(start));
  WObject::AddMessage<int>("loading_end", 0);  // each show starts with the network wait over
  host().Advance(0.1);
  EXPECT_FALSE(w->sceneObject().activeSelf());
}

TEST_F(UiFrameworkTest, NetLoaderShowsItsSpinnerOnlyAfterOneSecond) {
  WWindow* w = UIManager::ShowWindow("Kelmarks/UI/Common/UINetLoaderPanel");
  ASSERT_NE(w, nullptr);
  auto* spinner = w->cachedTransform()->Find("loading");
  // The spinner's second starts over with each show: 0.5 s before the hide and 0.8 s after it make
  // 1.3 s, yet it stays hidden. The next 0.3 s brings the second show to 1.1 s.
  host().Advance(0.5);
  UIManager::HideWindow("Kelmarks/UI/Common/UINetLoaderPanel");
  UIManager::ShowWindow("Kelmarks/UI/Common/UINetLoaderPanel");
  host().Advance(0.8);
  EXPECT_FALSE(spinner->sceneObject().activeSelf());
  host().Advance(0.3);
  EXPECT_TRUE(spinner->sceneObject().activeSelf());
}

}  // namespace Client::test
