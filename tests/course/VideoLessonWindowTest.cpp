// The lesson video in a real window on the tests' private X server: clicks
// at the shown places open the lesson from the hub, the window shows the
// video's moving picture, a 15 s jump and pause work, and a screenshot of the
// window shows a frame of the video.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "../support/VirtualDisplay.h"
#include "course/CourseFixture.h"
#include "course/UICodeEntrancePanel.h"
#include "course/UIVideoPanel.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/FileRead.h"
#include "engine/device/Screen.h"
#include "engine/ui/RectUtil.h"
#include "engine/video/FfmpegVideo.h"
#include "engine/window/Window.h"
#include "engine/window/WindowSession.h"

namespace Client::test {
namespace {

namespace fs = std::filesystem;

// The real window sits on top of the host made by CourseFixture, and game time moves through
// session_->Frame(). Steps are fixed and not paced, so 45 calls are one second of game time
// however long they take on the clock.
class VideoLessonWindowTest : public CourseFixture {
 protected:
  void SetUp() override {
    auto& display = mirvex::test::VirtualDisplay::Get();
    // GTEST_SKIP returns from SetUp right here, before the base SetUp has run. That is why
    // TearDown asks IsSkipped() before it calls the base TearDown.
    if (!display.ready()) GTEST_SKIP() << display.reason();
    // SDL reads its driver names when its video and audio parts start, so both are set before the
    // window exists. The last argument overwrites a value already in the environment.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    CourseFixture::SetUp();
    engine::video::FfmpegVideoOptions options;
    options.lockstep = true;
    engine::VideoDecoder::Install(std::make_shared<engine::video::FfmpegVideoDecoder>(options));
    engine::WindowOptions wo;
    // The window has the size of the engine's screen, so Click can use screen points without
    // scaling and VideoPart can address the screenshot's pixels by screen rectangles.
    wo.width = engine::Screen::width();
    wo.height = engine::Screen::height();
    window_ = std::make_shared<engine::Window>(wo);
    engine::WindowSessionOptions so;
    so.fixedStep = true;
    so.pace = false;
    so.sound = true;  // the dummy sound device: the video's sound is mixed by the device's thread
    session_ = std::make_unique<engine::WindowSession>(host().engine(), window_, so);
  }
  void TearDown() override {
    // The session was built on the window and the host's engine, so it goes first. After a skip
    // both pointers are null and the resets do nothing.
    session_.reset();
    window_.reset();
    if (!IsSkipped()) CourseFixture::TearDown();
  }

  // The condition is asked before a frame runs, so one that already holds costs no frame. The
  // default limit of 900 frames is 20 s of game time.
  bool Until(const std::function<bool()>& pred, int frames = 900) {
    for (int i = 0; i < frames; ++i) {
      if (pred()) return true;
      session_->Frame();
      SDL_Delay(1);  // answers of the peer come in real time
    }
    // The last frame of the loop may have made the condition true, so it is asked once more.
    return pred();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) session_->Frame();
  }
  // Walks up to the root and puts each parent's name in front: an object C under B under A gives
  // "A/B/C".
  static std::string PathOf(engine::SceneObject* o) {
    std::string path;
    for (engine::Transform* t = &o->transform(); t; t = t->parent())
      path = t->sceneObject().name() + (path.empty() ? "" : "/" + path);
    return path;
  }
  // A mouse click at the object's place in the window.
  void Click(engine::SceneObject* o) {
    // A failed ASSERT returns from Click only; the calling test goes on.
    ASSERT_NE(o, nullptr);
    const engine::Vec2 p = host().ScreenPointOf(PathOf(o));
    // The engine counts y from the bottom and SDL from the top: at a height of 1080, y 0 becomes
    // 1079 and y 1079 becomes 0.
    const int x = static_cast<int>(p.x), y = engine::Screen::height() - 1 - static_cast<int>(p.y);
    // The motion comes first, so the pointer is in place before the press. With two frames after
    // each of the three events, a click lasts six frames, about 133 ms of game time.
    for (Uint32 type : {Uint32{SDL_MOUSEMOTION}, Uint32{SDL_MOUSEBUTTONDOWN}, Uint32{SDL_MOUSEBUTTONUP}}) {
      SDL_Event e{};
      e.type = type;
      if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = window_->id();
        e.motion.x = x;
        e.motion.y = y;
      } else {
        e.button.windowID = window_->id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
      }
      SDL_PushEvent(&e);
      Frames(2);
    }
  }
  // The screenshot's pixels inside the video picture, above the control bar
  // (whose buttons fade after a click).
  static std::vector<uint8_t> VideoPart(const engine::Texture2D& shot, UIVideoPanel* w) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&w->VideoObj->transform());
    const engine::Rect box = engine::RectUtil::ScreenRectOf(*rect);
    std::vector<uint8_t> out;
    // For a box from y 100 with a height of 500, the rows run from 300 to 597. The margin of two
    // pixels keeps the picture's edges out of the comparison.
    for (int y = static_cast<int>(box.y + box.height * 0.4f); y < static_cast<int>(box.yMax()) - 2; ++y)
      for (int x = static_cast<int>(box.x) + 2; x < static_cast<int>(box.xMax()) - 2; ++x) {
        const engine::Color c = shot.GetPixel(x, y);
        for (float v : {c.r, c.g, c.b}) out.push_back(static_cast<uint8_t>(v * 255));
      }
    return out;
  }
  // The window's pixels, written to build/test/screenshots/<name> and read back.
  std::unique_ptr<engine::Texture2D> Screenshot(const std::string& name) {
    const fs::path file = fs::path(MIRVEX_BINARY_DIR) / "screenshots" / name;
    fs::create_directories(file.parent_path());
    // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(session_->SaveWindowPixels(file));
    auto shot = std::make_unique<engine::Texture2D>();
    EXPECT_TRUE(shot->LoadImage(engine::ReadFileBytes(file.string()).value_or(std::vector<uint8_t>{})));
    return shot;
  }
  static size_t Colours(const std::vector<uint8_t>& rgb) {
    std::set<uint32_t> seen;
    // Takes one pixel in 31, so the result is a lower bound of the colours present. The step of 93
    // bytes stays on the red byte of a pixel, and the i + 2 test also covers an empty list, which
    // gives 0.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3 * 31) seen.insert(uint32_t{rgb[i]} << 16 | uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
    return seen.size();
  }

  std::shared_ptr<engine::Window> window_;
  std::unique_ptr<engine::WindowSession> session_;
};

TEST_F(VideoLessonWindowTest, TheLessonVideoPlaysInTheWindow) {
  Login();
  UIManager::ShowWindow(UICodeEntrancePanel::kPath);
  auto* hub = Window<UICodeEntrancePanel>(UICodeEntrancePanel::kPath);
  ASSERT_TRUE(Until([&] { return hub->_singleLessonList.size() == 2 && Active(hub->LessonObj); }));
  Frames(30);
  Click(&hub->_singleLessonList[1]->sceneObject());
  auto* w = Window<UIVideoPanel>(UIVideoPanel::kPath);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Until([&] { return w->_sectionDataList.size() == 3 && w->MediaPlayer->texture(); }))
      << host().log().Dump();
  Frames(10);
  EXPECT_TRUE(w->MediaPlayer->Control()->IsPlaying());

  // VideoPart copies the bytes out, so the temporary texture may go at the end of the statement.
  const std::vector<uint8_t> a = VideoPart(*Screenshot("lesson-video-1.png"), w);
  EXPECT_GT(Colours(a), 8u) << "a frame of the test picture in the window";
  const int64_t t0 = w->MediaPlayer->Control()->GetCurrentTimeMs();
  Frames(45);  // one second of game time
  // A frame is about 22 ms, so the tolerance of 50 ms is a little over two frames.
  EXPECT_NEAR(w->MediaPlayer->Control()->GetCurrentTimeMs() - t0, 1000, 50);
  EXPECT_NE(VideoPart(*Screenshot("lesson-video-2.png"), w), a) << "the picture moved";

  const int64_t before = w->MediaPlayer->Control()->GetCurrentTimeMs();
  Click(&w->transform().Find("VideoRoot/VideoKuang/ControlObj/Forward15")->sceneObject());
  // The video plays on during the click: 15000 ms plus up to about 133 ms stays inside the 200 ms
  // allowed.
  EXPECT_NEAR(w->MediaPlayer->Control()->GetCurrentTimeMs() - before, 15000, 200) << "the click takes six frames";

  Click(w->PlayBtn.get());
  EXPECT_FALSE(w->MediaPlayer->Control()->IsPlaying());
  const std::vector<uint8_t> paused = VideoPart(*Screenshot("lesson-video-paused.png"), w);
  Frames(45);
  EXPECT_EQ(VideoPart(*Screenshot("lesson-video-paused-later.png"), w), paused) << "pause holds the picture";
  // The panel reports a player error by a toast, so an empty list also says that the video loaded
  // without one.
  EXPECT_TRUE(ToastTexts().empty());
}

}  // namespace
}  // namespace Client::test
