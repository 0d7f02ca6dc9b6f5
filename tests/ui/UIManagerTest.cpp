/*
 * Drives the window manager on a headless host: windows are shown by template path, mostly with an
 * int parameter, the clock is advanced past their tweens, and the back stack, the list of shown
 * windows, the saved parameters and the input block count are compared. Going back is tried both
 * through the manager's OnEscPress and through a window's own ToBack. Because the manager and the
 * block count are shared by the whole process, the fixture clears both before and after each test.
 * Checks placed before an Advance see a tween still playing, so moving the advance changes what
 * they prove.
 */
#include <any>
#include <string>

#include "UiFrameworkFixture.h"
#include "engine/input/KeyCode.h"
#include "ui/WWindow.h"

namespace Client::test {

namespace {
class OtherWindow : public WWindow {};
// Gives -1 for a null window, an empty parameter or one of another type, since the pointer form of
// any_cast returns null instead of throwing. No test here passes -1, so it can't be mistaken for a
// real parameter.
int IntParam(WWindow* w) {
  const int* v = w ? std::any_cast<int>(&w->param()) : nullptr;
  return v ? *v : -1;
}
}  // namespace

TEST_F(UiFrameworkTest, BackKeyReturnsThroughTheStackWithSavedParametersAndInputComesBack) {
  UIManager& ui = UIManager::Singleton();
  WWindow* a = UIManager::ShowWindow(Test("UITestWindowA"), 1);
  WWindow* b = UIManager::ShowWindow(Test("UITestWindowB"), 2);
  WWindow* c = UIManager::ShowWindow(Test("UITestWindowC"), 3);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->sceneObject().name(), "UITestWindowA");
  EXPECT_EQ(WindowRoot::BlockCount(), 3u);  // each shows with a 0.3 s tween
  EXPECT_FALSE(InputOn());
  // 0.4 s is longer than the 0.3 s tween, so all three shows end and the count goes from 3 to 0.
  host().Advance(0.4);
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
  EXPECT_TRUE(InputOn());
  EXPECT_EQ(ui.backStack().size(), 3u);
  EXPECT_TRUE(host().log().Contains("ShowWindow path=Kelmarks/UI/Test/UITestWindowC"));

  b->m_Param_ = 99;  // the saved parameter, not the last one, comes back
  ui.OnEscPress();
  // C is still playing its hide tween here while B is already active; C's object goes off only
  // after the next advance.
  EXPECT_TRUE(c->Hiding());
  EXPECT_TRUE(b->sceneObject().activeSelf());
  EXPECT_EQ(IntParam(b), 2);
  // B's saved parameter is used up by its return, so a later look-up must not find it.
  EXPECT_FALSE(ui.HasParam(Test("UITestWindowB")));
  ASSERT_EQ(ui.backStack().size(), 2u);
  EXPECT_EQ(ui.backStack().back(), Test("UITestWindowB"));
  host().Advance(0.4);
  EXPECT_FALSE(c->sceneObject().activeSelf());
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
  EXPECT_TRUE(InputOn());

  // B going back now shows A with its saved parameter.
  ui.OnEscPress();
  host().Advance(0.4);
  EXPECT_FALSE(b->sceneObject().activeSelf());
  EXPECT_TRUE(a->sceneObject().activeSelf());
  EXPECT_EQ(IntParam(a), 1);
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
}

TEST_F(UiFrameworkTest, GoingBackFromBelowTheTopPopsDownToIt) {
  UIManager& ui = UIManager::Singleton();
  WWindow* a = UIManager::ShowWindow(Test("UITestWindowA"), 1);
  WWindow* b = UIManager::ShowWindow(Test("UITestWindowB"), 2);
  WWindow* c = UIManager::ShowWindow(Test("UITestWindowC"), 3);
  host().Advance(0.4);
  b->ToBack();
  host().Advance(0.4);
  // The stack was A, B, C. B's entry goes and C's above it too, which leaves A alone.
  ASSERT_EQ(ui.backStack().size(), 1u);
  EXPECT_EQ(ui.backStack().back(), Test("UITestWindowA"));
  EXPECT_TRUE(a->sceneObject().activeSelf());
  EXPECT_TRUE(c->sceneObject().activeSelf());  // C stays visible
  EXPECT_FALSE(b->sceneObject().activeSelf());
}

TEST_F(UiFrameworkTest, ShowingAStackedWindowAgainUnwindsAndListsItTwice) {
  UIManager& ui = UIManager::Singleton();
  UIManager::ShowWindow(Test("UITestWindowA"), 1);
  UIManager::ShowWindow(Test("UITestWindowB"), 2);
  UIManager::ShowWindow(Test("UITestWindowC"), 3);
  WWindow* a = UIManager::ShowWindow(Test("UITestWindowA"), 4);
  host().Advance(0.4);
  // Showing A again unwinds A, B, C down to one entry for A, but the shown list is not unwound: A,
  // B, C and A again make 4.
  ASSERT_EQ(ui.backStack().size(), 1u);
  EXPECT_EQ(ui.GetParam(Test("UITestWindowA")).has_value(), true);
  EXPECT_FALSE(ui.HasParam(Test("UITestWindowB")));
  EXPECT_EQ(ui.shownWindows().size(), 4u);
  a->Hide();
  host().Advance(0.4);
  // One hide takes out one entry, 4 to 3, though A is listed twice.
  EXPECT_EQ(ui.shownWindows().size(), 3u);
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
}

TEST_F(UiFrameworkTest, BackKeyIsRefusedByDontBackAndByTheWindowItself) {
  UIManager& ui = UIManager::Singleton();
  WWindow* w = UIManager::ShowWindow(Test("UITestDontBackWindow"));
  ASSERT_NE(w, nullptr);
  ui.OnEscPress();
  EXPECT_TRUE(w->sceneObject().activeSelf());

  WWindow* plain = UIManager::ShowWindow(Test("UITestPlainWindow"));
  ui.OnEscPress();  // Normal: only hides, stack untouched
  EXPECT_FALSE(plain->sceneObject().activeSelf());
  EXPECT_TRUE(ui.backStack().empty());
  ui.OnEscPress();  // the DontBack window is last again
  EXPECT_TRUE(w->sceneObject().activeSelf());
}

TEST_F(UiFrameworkTest, NeedBackRootStaysOnTheStackUntilTheSceneIsLeft) {
  UIManager& ui = UIManager::Singleton();
  WWindow* root = UIManager::ShowWindow(Test("UITestRootWindow"));
  root->ToBack();
  // The root is hidden, yet its path stays listed until CleanCurSceneWindow empties the stack.
  EXPECT_FALSE(root->sceneObject().activeSelf());
  ASSERT_EQ(ui.backStack().size(), 1u);
  ui.CleanCurSceneWindow();
  EXPECT_TRUE(ui.backStack().empty());
}

TEST_F(UiFrameworkTest, CleanCurSceneWindowDestroysAllButTheWindowsMarkedToStay) {
  UIManager& ui = UIManager::Singleton();
  // Ref turns false once its object is destroyed, so these can be tested after the clean-up where
  // raw pointers would dangle.
  engine::Ref<WWindow> a(UIManager::ShowWindow(Test("UITestWindowA"), 1));
  engine::Ref<WWindow> plain(UIManager::ShowWindow(Test("UITestPlainWindow")));
  engine::Ref<WWindow> stay(UIManager::ShowWindow(Test("UITestStayWindow")));
  host().Advance(0.4);
  EXPECT_EQ(ui.cantBackWindows().size(), 1u);
  ui.CleanCurSceneWindow();
  host().Step();
  EXPECT_FALSE(a);
  EXPECT_FALSE(plain);
  ASSERT_TRUE(stay);
  EXPECT_EQ(ui.GetWindow(Test("UITestStayWindow")), stay.get());
  EXPECT_EQ(ui.GetWindow(Test("UITestWindowA")), nullptr);
  ASSERT_EQ(ui.shownWindows().size(), 1u);
  EXPECT_EQ(ui.backStack().size(), 1u);  // kept: shown again from its template later
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);

  // The stacked path is made again from its template when shown.
  WWindow* again = UIManager::ShowWindow(Test("UITestWindowA"), 5);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(IntParam(again), 5);
}

TEST_F(UiFrameworkTest, CleaningInTheMiddleOfATweenGivesTheInputBlockBack) {
  UIManager::ShowWindow(Test("UITestWindowA"), 1);
  // The tween is still holding its block. If destroying the window did not release it, input would
  // stay off for good.
  EXPECT_EQ(WindowRoot::BlockCount(), 1u);
  UIManager::Singleton().CleanCurSceneWindow();
  host().Step();
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
  EXPECT_TRUE(InputOn());
}

TEST_F(UiFrameworkTest, ImmediateWindowsAreDestroyedWhenHiddenUnlessShownAgainFirst) {
  UIManager& ui = UIManager::Singleton();
  engine::Ref<WWindow> w(UIManager::ShowWindow(Test("UITestImmediateWindow")));
  w->Hide();
  // The manager forgets the window inside Hide, one step before the object itself is gone, so the
  // next show makes a new one.
  EXPECT_EQ(ui.GetWindow(Test("UITestImmediateWindow")), nullptr);
  host().Step();
  EXPECT_FALSE(w);
  WWindow* next = UIManager::ShowWindow(Test("UITestImmediateWindow"));
  ASSERT_NE(next, nullptr);
  // Show clears the flag set by a hide whose end has not come yet.
  next->m_ImmediateDestroy_ = true;
  next->Show();
  EXPECT_FALSE(next->immediateDestroy());
}

TEST_F(UiFrameworkTest, MissingTemplatesAndWrongClassesGiveNull) {
  EXPECT_EQ(UIManager::ShowWindow(Test("NoSuchWindow")), nullptr);
  EXPECT_TRUE(host().log().Contains("Kelmarks/UI/Test/NoSuchWindow"));
  EXPECT_EQ(UIManager::ShowWindow(Test("UITestNoWindow")), nullptr);
  EXPECT_TRUE(host().log().Contains("WWindow is not found! path=Kelmarks/UI/Test/UITestNoWindow"));
  UIManager::ShowWindow(Test("UITestPlainWindow"));
  // The window exists but is not an OtherWindow, so the typed call gives null.
  EXPECT_EQ(UIManager::ShowWindow<OtherWindow>(Test("UITestPlainWindow")), nullptr);
  // Unknown paths must simply be ignored; these three calls pass by returning.
  UIManager::HideWindow("Kelmarks/UI/Test/Unknown");
  UIManager::FocusToWindowTop("Kelmarks/UI/Test/Unknown");
  UIManager::Singleton().DeleteWindow("Kelmarks/UI/Test/Unknown");
}

TEST_F(UiFrameworkTest, CreateOnANullObjectLogsTheFullTypeNameAndGivesNull) {
  EXPECT_EQ(WObject::Create<WWindow>(static_cast<engine::SceneObject*>(nullptr)), nullptr);
  EXPECT_TRUE(host().log().Contains(engine::LogType::Error, "Create WObject error! type isClient.WWindow"))
      << host().log().Dump();
}

TEST_F(UiFrameworkTest, BackdropClickGoesBackButAClickOnAChildDoesNot) {
  WWindow* w = UIManager::ShowWindow(Test("UITestBackdropWindow"));
  ASSERT_NE(w, nullptr);
  host().Tap("UIWindowRoot/UITestBackdropWindow/child");
  EXPECT_TRUE(w->sceneObject().activeSelf());
  // The point (917, 375) lies on the backdrop beside the child.
  host().Tap(engine::Vec2(667 + 250, 375));
  EXPECT_FALSE(w->sceneObject().activeSelf());
}

}  // namespace Client::test
