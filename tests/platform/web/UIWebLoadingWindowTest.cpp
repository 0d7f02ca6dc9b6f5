// The web loading window: its reference resolution on phones and tablets, the
// 3 s line before "open", and the animations that the bus plays meanwhile.

#include <gtest/gtest.h>

#include <string>

#include "core/TimerManager.h"
#include "platform/web/RegisterTypes.h"
#include "platform/web/UIWebLoadingWindow.h"
#include "startup/SingleManager.h"
#include "support/FakeAndroidApp.h"
#include "ui/UiFrameworkFixture.h"
#include "ui/WObject.h"

namespace Client::test {
namespace {

// Steps the frame timers as the client's main loop does.
class Timers : public engine::SceneBehaviour {
 public:
  void OnFrame() override {
    if (TimerManager* timers = TimerManager::Singleton()) timers->Update();
  }
};

class UIWebLoadingWindowTest : public UiFrameworkTest {
 protected:
  void SetUp() override {
    UiFrameworkTest::SetUp();
    Web::RegisterTypes();
    SingleManager::Singleton().Init("");
    TimerManager::Clear();
    auto& ticker = engine::SceneObject::Create("Timers");
    ticker.AddComponent<Timers>();
    engine::DontDestroyOnLoad(ticker);
    android = std::make_unique<FakeAndroidApp>(host().java());
  }
  void TearDown() override {
    TimerManager::Clear();
    android.reset();
    UiFrameworkTest::TearDown();
  }

  UIWebLoadingWindow* Open() {
    auto* w = UIManager::ShowWindow<UIWebLoadingWindow>(UIWebLoadingWindow::kPath);
    host().Step();
    return w;
  }
  std::string Playing(UIWebLoadingWindow* w) {
    auto entry = w->mspine->animationState().GetCurrent(0);
    return entry ? entry->animationName() : "";
  }
  static bool Shown(UIWebLoadingWindow* w) { return w->activeInHierarchy() && !w->Hiding(); }
  static void Update(const std::string& name, std::function<void()> callBack) {
    WObject::AddMessage<WebLoadingParam>(UIWebLoadingWindow::kUpdateKey, WebLoadingParam{std::move(callBack), name});
  }

  std::unique_ptr<FakeAndroidApp> android;
};

TEST_F(UIWebLoadingWindowTest, TheReferenceHeightFollowsTheDeviceAndTheScreen) {
  struct Case {
    bool tablet;
    int width, height;
    float referenceHeight;
  };
  const Case cases[] = {
      {true, 2048, 1536, 750},   // narrower than 2:1
      {true, 2400, 1080, 1000},  // 2:1 or wider
      {false, 2400, 1080, 750},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.tablet ? " tablet" : " phone"));
    UIManager::Singleton().DeleteWindow(UIWebLoadingWindow::kPath);
    host().Step();
    android->platformAnswers["IsPad"] = c.tablet;
    host().SetScreen(c.width, c.height);
    host().Step();
    UIWebLoadingWindow* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->mspine);
    EXPECT_FLOAT_EQ(w->ReferenceResolutionx, 1334);
    EXPECT_FLOAT_EQ(w->ReferenceResolutiony, c.referenceHeight);
    const float canvasScale = WindowRoot::Current()->canvas->scaleFactor();
    const float scale = (static_cast<float>(c.height) / c.referenceHeight) / canvasScale;
    const engine::Vec3 s = w->mspine->transform().localScale();
    EXPECT_FLOAT_EQ(s.x, scale);
    EXPECT_FLOAT_EQ(s.y, scale);
    EXPECT_FLOAT_EQ(s.z, 0);
  }
}

TEST_F(UIWebLoadingWindowTest, OpenPlaysAfterThreeSecondsAndTheWindowGoesBackWhenItEnds) {
  UIWebLoadingWindow* w = Open();
  ASSERT_NE(w, nullptr);
  host().Advance(2.9);
  EXPECT_EQ(Playing(w), "");
  host().Advance(0.2);
  EXPECT_EQ(Playing(w), "open");
  EXPECT_TRUE(Shown(w));
  host().Advance(0.7);  // "open" lasts 0.6 s
  EXPECT_FALSE(Shown(w));
  EXPECT_EQ(Playing(w), "") << "going back clears the tracks";
}

TEST_F(UIWebLoadingWindowTest, TheBusPlaysAnimationsWhoseEndRunsTheCallbackUnlessItIsOpen) {
  UIWebLoadingWindow* w = Open();
  int called = 0;
  // Another name: its callback runs when it ends, and the window stays.
  Update("close", [&] { ++called; });
  EXPECT_EQ(Playing(w), "close");
  host().Advance(0.6);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(Shown(w));

  // "open" from the bus: the window goes back when it ends, without the callback.
  Update("open", [&] { ++called; });
  host().Advance(0.7);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(Shown(w));
}

TEST_F(UIWebLoadingWindowTest, OpenFromTheLineDropsAPendingCallbackAndASecondShowingRestartsTheLine) {
  UIWebLoadingWindow* w = Open();
  int called = 0;
  host().Advance(2.0);
  Update("loading", [&] { ++called; });  // lasts 1 s; the line starts "open" at 3 s
  host().Advance(1.1);
  EXPECT_EQ(Playing(w), "open");
  host().Advance(0.7);
  EXPECT_EQ(called, 0);
  EXPECT_FALSE(Shown(w));

  // Shown again 2 s into a showing: "open" comes 3 s after the second one, once.
  w = Open();
  host().Advance(2.0);
  ASSERT_EQ(UIManager::ShowWindow<UIWebLoadingWindow>(UIWebLoadingWindow::kPath), w);
  host().Advance(2.0);
  EXPECT_EQ(Playing(w), "") << "the first line was cancelled";
  host().Advance(1.1);
  EXPECT_EQ(Playing(w), "open");
  // One complete handler however often it was shown: the window goes back once.
  int backs = 0;
  w->onToBackAction() += [&](WWindow*) { ++backs; };
  host().Advance(0.7);
  EXPECT_EQ(backs, 1);
}

}  // namespace
}  // namespace Client::test
