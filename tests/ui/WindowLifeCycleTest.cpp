#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "UiFrameworkFixture.h"
#include "ui/WWindow.h"

namespace Client::test {

namespace {
// Records the framework's calls into a window, and what the manager has
// done with it when OnShow runs.
class RecordingWindow : public WWindow {
 public:
  std::vector<std::string> calls;
  bool listedAtOnShow = false;
  bool keepBackKey = false;

  void Init() override {
    calls.push_back("Init");
    WWindow::Init();
  }
  void Show(std::any param) override {
    calls.push_back("Show(param)");
    WWindow::Show(std::move(param));
  }
  void Show() override {
    calls.push_back("Show");
    WWindow::Show();
  }
  void TweenStartShow() override {
    calls.push_back("TweenStartShow");
    WWindow::TweenStartShow();
  }
  void TweenEndShow() override {
    calls.push_back("TweenEndShow");
    WWindow::TweenEndShow();
  }
  void OnShow() override {
    calls.push_back("OnShow");
    for (WWindow* w : UIManager::Singleton().shownWindows()) listedAtOnShow |= w == this;
  }
  void ToBack() override {
    calls.push_back("ToBack");
    WWindow::ToBack();
  }
  void Hide() override {
    calls.push_back("Hide");
    WWindow::Hide();
  }
  void TweenEndHide() override {
    calls.push_back("TweenEndHide");
    WWindow::TweenEndHide();
  }
  void OnHide() override {
    calls.push_back("OnHide");
    WWindow::OnHide();
  }
  bool OnEscPress() override {
    calls.push_back("OnEscPress");
    return !keepBackKey;
  }
};

using Calls = std::vector<std::string>;
}  // namespace

TEST_F(UiFrameworkTest, WindowLifeCycleRunsInTheFrameworkOrder) {
  UIManager& ui = UIManager::Singleton();
  auto* w = UIManager::ShowWindow<RecordingWindow>(Test("UITestNoWindow"), 7);
  ASSERT_NE(w, nullptr);
  // Init when the manager deactivates the new window; without tweens the show
  // ends inside the call, before the manager lists the window.
  EXPECT_EQ(w->calls, (Calls{"Init", "Show(param)", "Show", "TweenStartShow", "TweenEndShow", "OnShow"}));
  EXPECT_FALSE(w->listedAtOnShow);
  ASSERT_EQ(ui.shownWindows().size(), 1u);
  EXPECT_EQ(std::any_cast<int>(w->param()), 7);

  w->calls.clear();
  w->keepBackKey = true;
  ui.OnEscPress();  // the window keeps the key
  EXPECT_EQ(w->calls, Calls{"OnEscPress"});
  EXPECT_TRUE(w->sceneObject().activeSelf());

  w->calls.clear();
  w->keepBackKey = false;
  ui.OnEscPress();
  EXPECT_EQ(w->calls, (Calls{"OnEscPress", "ToBack", "Hide", "TweenEndHide", "OnHide"}));
  EXPECT_FALSE(w->sceneObject().activeSelf());
  EXPECT_TRUE(ui.shownWindows().empty());

  // Show() alone keeps the last parameter.
  w->Show();
  EXPECT_EQ(std::any_cast<int>(w->param()), 7);
}

TEST_F(UiFrameworkTest, InputBlockIsCountedWhoeverReleasesIt) {
  int a = 0, b = 0;
  WindowRoot::SetEventSystemEnabled(nullptr, false);  // ignored
  EXPECT_TRUE(InputOn());
  WindowRoot::SetEventSystemEnabled(&a, false);
  WindowRoot::SetEventSystemEnabled(&b, false);
  WindowRoot::SetEventSystemEnabled(&b, true);
  EXPECT_FALSE(InputOn());
  WindowRoot::SetEventSystemEnabled(&b, true);  // the second release, by anyone
  EXPECT_TRUE(InputOn());
  WindowRoot::SetEventSystemEnabled(&a, true);  // nothing outstanding: input stays on
  EXPECT_TRUE(InputOn());
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
  WindowRoot::SetEventSystemEnabled(&a, false);
  EXPECT_FALSE(InputOn());
  WindowRoot::SetEventSystemEnabled(&a, true);
  EXPECT_TRUE(InputOn());
}

TEST_F(UiFrameworkTest, ParkedPanelComesBackToWhereInitFoundIt) {
  WWindow* w = UIManager::ShowWindow(Test("UITestPlainWindow"));
  ASSERT_NE(w, nullptr);
  const engine::Vec3 start = w->m_Position_;
  w->cachedTransform()->set_localPosition({5, 6, 0});
  w->SetActiveForPosition(false);
  EXPECT_TRUE(w->sceneObject().activeSelf());
  EXPECT_FLOAT_EQ(w->cachedTransform()->localPosition().x, 32767.0f);
  EXPECT_FLOAT_EQ(w->cachedTransform()->localPosition().z, 32767.0f);
  w->SetActiveForPosition(true);
  EXPECT_FLOAT_EQ(w->cachedTransform()->localPosition().x, start.x);
  EXPECT_FLOAT_EQ(w->cachedTransform()->localPosition().y, start.y);
}

TEST_F(UiFrameworkTest, ShowAndHideCancelEachOthersPendingEnd) {
  UIManager& ui = UIManager::Singleton();
  // A recording window on window A's template, playing its 0.3 s tween on show and on hide.
  auto* w = ui.AddWindow<RecordingWindow>(Test("UITestWindowA"), true);
  ASSERT_NE(w, nullptr);
  w->m_ShowTweens = {engine::Ref<engine::TweenAnimation>(w->GetComponent<engine::TweenAnimation>())};
  w->m_PlayHideTween = true;
  w->m_MaxShowTimeTweenerTime_ = WPanel::GetMaxTweenTime(w->m_ShowTweens);
  ASSERT_GT(w->m_MaxShowTimeTweenerTime_, 0.2f);
  UIManager::ShowWindow(Test("UITestWindowA"), 1);
  host().Advance(0.4);

  // Shown again while its hide is still playing: the old hide end must not switch it off.
  w->Hide();
  host().Advance(0.1);
  UIManager::ShowWindow(Test("UITestWindowA"), 2);
  host().Advance(0.5);
  EXPECT_TRUE(w->sceneObject().activeSelf());
  EXPECT_FALSE(w->Hiding());
  EXPECT_EQ(ui.shownWindows().size(), 2u);  // one entry per show; the cancelled hide never ended

  // Hidden while its show is still playing: no OnShow comes after the hide.
  w->calls.clear();
  UIManager::ShowWindow(Test("UITestWindowA"), 3);
  host().Advance(0.1);
  w->Hide();
  host().Advance(0.5);
  EXPECT_EQ(std::count(w->calls.begin(), w->calls.end(), "OnShow"), 0) << ::testing::PrintToString(w->calls);
  EXPECT_FALSE(w->sceneObject().activeSelf());
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
  EXPECT_TRUE(InputOn());
}

}  // namespace Client::test
