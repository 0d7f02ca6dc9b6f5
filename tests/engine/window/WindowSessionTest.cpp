// The client's scenes in a window: scripted clicks and drags through the same
// event system as headless, the window's pixels against the software frame,
// resizing, closing, focus and minimising.

#include <algorithm>
#include <cstdlib>

#include "WindowFixture.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/window/WindowRenderer.h"

namespace engine::test {
namespace {

// Counts the application notifications a scene's behaviours receive.
class Notified : public SceneBehaviour {
 public:
  // Focus and pause are kept as lists rather than last values, so a test can check the order and
  // catch a notification sent twice.
  void OnApplicationQuit() override { ++quits; }
  void OnApplicationFocus(bool f) override { focus.push_back(f); }
  void OnApplicationPause(bool p) override { pause.push_back(p); }
  int quits = 0;
  std::vector<bool> focus, pause;
};

class WindowSessionTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // GTEST_SKIP in the base class returns only from the base SetUp. Without this check the scene
    // would be built although no host, window or session exists.
    if (IsSkipped()) return;
    // Leads the application's quit to the engine, so that closing the window can end the session's
    // run.
    Application::set_quitHandler([](int) { Engine::Get().Quit(); });
    SceneObject& cam = SceneObject::Create("Main Camera");
    camera_ = &cam.AddComponent<Camera>();
    camera_->set_orthographic(true);
    // The pixel test looks for these same three bytes to tell background from drawn content, so
    // the two must change together.
    camera_->set_backgroundColor(Color::FromBytes(0x17, 0x16, 0x50, 255));
    SceneObject& ev = SceneObject::Create("EventSystem");
    ev.set_tag("event");
    ev.AddComponent<EventSystem>();
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas_ = &canvas.AddComponent<Canvas>();
    scaler_ = &canvas.AddComponent<CanvasScaler>();
    canvas.AddComponent<GraphicRaycaster>();
    notified_ = &canvas.AddComponent<Notified>();
  }
  void TearDown() override {
    // gtest calls this even after a skipped SetUp, so nothing here may use the scene pointers,
    // which are then still null.
    Application::Reset();
    WindowTest::TearDown();
  }

  SceneObject& Rect(const std::string& name, Transform& parent, Vec2 pos, Vec2 size) {
    SceneObject& o = SceneObject::Create(name, &parent);
    // Anchors and pivot are all at the centre, so pos is the offset from the middle of the parent
    // to the middle of the new rectangle, in canvas units.
    o.AddComponent<RectTransform>().SetAll({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return o;
  }

  // These point to components made in SetUp and are not owned here; they must not be used once the
  // host is gone.
  Camera* camera_ = nullptr;
  Canvas* canvas_ = nullptr;
  CanvasScaler* scaler_ = nullptr;
  Notified* notified_ = nullptr;
};

TEST_F(WindowSessionTest, AClickOfTheMouseClicksAButtonOnce) {
  SceneObject& o = Rect("btn", canvas_->transform(), {0, 0}, {300, 160});
  o.AddComponent<Image>();
  int clicks = 0;
  o.AddComponent<Button>().onClick().AddListener([&] { ++clicks; });
  // Frames come first so that the canvas has its scale before the button's place on the screen is
  // asked for.
  Frames(2);
  const Vec2 at = host_->ScreenPointOf("Canvas/btn");
  // Press, small move and release are all queued before a single frame runs. The input spreads
  // them over several frames, so more than one has to follow before the click is counted.
  PushMotion(at);
  PushButton(true, at);
  PushMotion(at + Vec2(2, 1));
  PushButton(false, at + Vec2(2, 1));
  Frames(4);
  EXPECT_EQ(clicks, 1);
  // Off the button, nothing.
  PushButton(true, {5, 5});
  // At a scale of 640 / 1334, about 0.48, the button covers some 144 by 77 pixels around the
  // middle of the window, far from this corner.
  PushButton(false, {5, 5});
  Frames(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowSessionTest, APressMoveAndReleaseScrollsAScrollView) {
  SceneObject& view = Rect("view", canvas_->transform(), {0, 0}, {600, 600});
  view.AddComponent<Image>();
  auto& scroll = view.AddComponent<ScrollRect>();
  SceneObject& content = SceneObject::Create("content", &view.transform());
  auto& rt = content.AddComponent<RectTransform>();
  // The content hangs from the top of the view and is 3000 units high against 600, which leaves
  // 2400 to scroll, so the clamping does not cut the drag short.
  rt.SetAll({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 3000});
  scroll.set_content(&rt);
  scroll.set_horizontal(false);
  scroll.set_movementType(ScrollRect::MovementType::Clamped);
  // With inertia the content would go on moving after the release and the bounds below would not
  // hold.
  scroll.set_inertia(false);
  Frames(2);
  const Vec2 start = host_->ScreenPointOf("Canvas/view") - Vec2(0, 100);
  PushButton(true, start);
  Frames(1);
  for (int i = 1; i <= 10; ++i) {
    // One move of 20 pixels in each frame, as a real drag comes in, up to 200 in the end. Start
    // and end both lie inside the view, which is about 288 pixels high.
    PushMotion(start + Vec2(0, 20.0f * i));
    Frames(1);
  }
  PushButton(false, start + Vec2(0, 200));
  Frames(2);
  // Up to 200 screen pixels up, in canvas units, less the drag threshold's first step.
  EXPECT_GT(rt.anchoredPosition().y, 170 / canvas_->scaleFactor());
  // At a scale of about 0.48 the 200 pixels are some 417 units; the bounds work out at about 354
  // and 419.
  EXPECT_LT(rt.anchoredPosition().y, 201 / canvas_->scaleFactor());
  EXPECT_LT(scroll.verticalNormalizedPosition(), 1);
}

TEST_F(WindowSessionTest, TypedTextAndBackspaceReachAnInputField) {
  SceneObject& o = Rect("field", canvas_->transform(), {0, 0}, {400, 80});
  o.AddComponent<Image>();
  auto& label = Rect("Text", o.transform(), {0, 0}, {400, 80}).AddComponent<Text>();
  // The label covers the whole field and would otherwise be what the click hits.
  label.set_raycastTarget(false);
  auto& field = o.AddComponent<InputField>();
  field.set_textComponent(&label);
  Frames(2);
  const Vec2 at = host_->ScreenPointOf("Canvas/field");
  PushButton(true, at);
  PushButton(false, at);
  Frames(3);
  // Text goes to the focused field, so without focus the rest of the test would say nothing.
  ASSERT_TRUE(field.isFocused());
  PushText("学编程");
  PushText("ab");
  // The text is taken in before Backspace is pushed, so the key has a finished "ab" to work on and
  // removes just the "b".
  Frames(1);
  PushKey(true, SDLK_BACKSPACE);
  PushKey(false, SDLK_BACKSPACE);
  Frames(3);
  EXPECT_EQ(field.text(), "学编程a");
}

TEST_F(WindowSessionTest, TheWindowShowsTheSoftwareFrame) {
  SceneObject& panel = Rect("panel", canvas_->transform(), {-200, 0}, {500, 400});
  panel.AddComponent<Image>().set_color(Color(0.9f, 0.3f, 0.2f, 1));
  panel.AddComponent<Mask>();
  // The child reaches beyond the panel by 150 units on the right and 100 at the top, so the mask
  // has something to cut. Its alpha of 0.5 makes blending part of the comparison too.
  SceneObject& inner = Rect("inner", panel.transform(), {200, 150}, {400, 300});
  inner.AddComponent<Image>().set_color(Color(0.1f, 0.8f, 0.3f, 0.5f));
  SceneObject& label = Rect("label", canvas_->transform(), {300, 100}, {500, 80});
  auto& text = label.AddComponent<Text>();
  text.set_fontSize(48);
  text.set_text("Mirvex 你好");
  Frames(3);
  const std::vector<uint8_t> shown = window_->ReadPixels();
  auto& renderer = session_->renderer();
  ASSERT_EQ(renderer.screenWidth(), window_->pixelWidth());
  ASSERT_EQ(renderer.screenHeight(), window_->pixelHeight());
  const std::vector<uint8_t>& frame = renderer.screenPixels();
  ASSERT_EQ(shown.size(), frame.size());
  // Colour channels within 2 steps of 255 (a renderer may round); alpha is the window's own.
  size_t off = 0, notBackground = 0;
  // Four bytes make a pixel. The first count is of single colour channels that differ, the second
  // of whole pixels that are not background.
  for (size_t i = 0; i < frame.size(); i += 4) {
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(shown[i + c]) - int(frame[i + c])) > 2) ++off;
    if (shown[i] != 0x17 || shown[i + 1] != 0x16 || shown[i + 2] != 0x50) ++notBackground;
  }
  EXPECT_EQ(off, 0u);
  // Two empty pictures would also be equal, so at least a tenth of the pixels must show content:
  // 23040 of the 230400 in a 640 by 360 window.
  EXPECT_GT(notBackground, frame.size() / 4 / 10);  // the panel, the mask's child and the text show
}

TEST_F(WindowSessionTest, ResizingChangesTheCanvasScaleOnTheNextFrame) {
  Frames(2);
  const float before = canvas_->scaleFactor();
  // The scale follows the width: 640 / 1334 is about 0.48, and after the resize 1000 / 1334 is
  // about 0.75.
  EXPECT_NEAR(before, kWidth / 1334.0f, 1e-4f);
  window_->Resize(1000, 500);
  // The window manager answers with a size change event.
  bool changed = false;
  // The answer comes at a time the test cannot set, so frames are run until the screen has the new
  // width, at most 50 of them with 10 ms between.
  for (int i = 0; i < 50 && !changed; ++i) {
    Frames(1);
    changed = Screen::width() == 1000;
    if (!changed) SDL_Delay(10);
  }
  ASSERT_TRUE(changed) << "no size change reached the screen";
  EXPECT_EQ(Screen::height(), 500);
  Frames(1);
  EXPECT_NEAR(canvas_->scaleFactor(), 1000 / 1334.0f, 1e-4f);
  EXPECT_EQ(session_->renderer().screenWidth(), 1000);
}

TEST_F(WindowSessionTest, ClosingTheWindowRunsTheQuitPathOnce) {
  Frames(1);
  // SDL sends both events when its last window is closed. Both are counted as closes, yet the
  // scene may be told to quit only once.
  PushWindow(SDL_WINDOWEVENT_CLOSE);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  session_->Run(20);
  EXPECT_TRUE(host_->engine().quitRequested());
  EXPECT_EQ(notified_->quits, 1);
  EXPECT_EQ(session_->closes(), 2);
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(WindowSessionTest, FocusAndMinimiseReachTheScenes) {
  Frames(1);
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  Frames(1);
  PushWindow(SDL_WINDOWEVENT_RESTORED);
  PushWindow(SDL_WINDOWEVENT_RESTORED);  // a restore from a maximised window is no resume
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frames(1);
  // Comparing whole lists shows that the second restore added no further pause notification.
  EXPECT_EQ(notified_->focus, (std::vector<bool>{false, true}));
  EXPECT_EQ(notified_->pause, (std::vector<bool>{true, false}));
}

TEST_F(WindowSessionTest, TheEngineGoesOnAfterTheWindowCloses) {
  Frames(2);
  // The session goes before the host, as in TearDown, whose own reset then finds an empty pointer
  // and does nothing.
  session_.reset();
  // The clock keeps the device's zone, the screen draws in software again.
  const int64_t now = host_->clock().WallClockMillis();
  EXPECT_EQ(host_->clock().UtcOffsetSeconds(now), SystemClock().UtcOffsetSeconds(now));
  // Stepping the host shows that the engine no longer leans on anything the session owned.
  host_->Step(2);
  EXPECT_EQ(dynamic_cast<WindowRenderer*>(&Graphics::renderer()), nullptr);
}

}  // namespace
}  // namespace engine::test
