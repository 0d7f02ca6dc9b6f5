// What a window's events become, frame by frame: the mouse as finger 0,
// touches, buttons, wheel, keys and typed text, and the window's own events.

#include <functional>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "engine/input/Input.h"
#include "engine/window/WindowInput.h"

namespace engine::test {
namespace {

// One letter for each phase, to keep the expected frames in the table short. A value outside the
// enum falls through the switch and gives "?".
const char* PhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "B";
    case TouchPhase::Moved: return "M";
    case TouchPhase::Stationary: return "S";
    case TouchPhase::Ended: return "E";
    case TouchPhase::Canceled: return "C";
  }
  return "?";
}

// "0B" per touch, "L"/"R"/"M" per held button, "k27" per held key, "t<text>", "w<x>,<y>"; "-" for nothing.
std::string Describe(const InputSnapshot& s) {
  std::string out;
  // Puts a space before each part but the first, so a pressed mouse reads "0B L". The parts come
  // in a fixed order (touches, buttons, keys, text, wheel), and the expected strings must follow
  // it.
  auto add = [&](const std::string& part) { out += (out.empty() ? "" : " ") + part; };
  for (const Touch& t : s.touches) add(std::to_string(t.fingerId) + PhaseName(t.phase));
  // The order matches the indices of mouseHeld: 0 is left, 1 right and 2 middle.
  static const char* kButtons[] = {"L", "R", "M"};
  for (int b = 0; b < 3; ++b)
    if (s.mouseHeld[b]) add(kButtons[b]);
  for (KeyCode k : s.keysHeld) add("k" + std::to_string(static_cast<int>(k)));
  if (!s.typed.empty()) add("t" + s.typed);
  if (s.scrollDelta.x != 0 || s.scrollDelta.y != 0) {
    char buf[48];
    // With %g whole steps print without decimals, so two wheel events of 1 and 2 read "w0,3".
    std::snprintf(buf, sizeof buf, "w%g,%g", s.scrollDelta.x, s.scrollDelta.y);
    add(buf);
  }
  return out.empty() ? "-" : out;
}

// The number of expected frames decides how many frames are run. The pushes may be fewer, and an
// empty one stands for a frame without events, as in the hold of the drag case.
struct Case {
  const char* name;
  // One entry per frame: the events pushed before that frame's pump.
  std::vector<std::function<void(WindowTest&)>> pushes;
  std::vector<std::string> frames;  // what each frame's poll gives
};

class WindowInputTest : public WindowTest {
 protected:
  std::vector<std::string> Run(const Case& c) {
    std::vector<std::string> seen;
    for (size_t f = 0; f < c.frames.size(); ++f) {
      // Calling an empty std::function would throw, so missing and null entries are passed over.
      if (f < c.pushes.size() && c.pushes[f]) c.pushes[f](*this);
      // Each frame is one pump, which takes in the queued events, and one poll, which gives the
      // snapshot. No session frame is run here, so the scene takes no part.
      session_->input().Pump();
      seen.push_back(Describe(session_->input().Poll()));
    }
    return seen;
  }
};

const Vec2 kA{100, 100}, kB{140, 120};

TEST_F(WindowInputTest, EventsBecomeFramesOfTouchesButtonsKeysAndText) {
  // A click within one frame is spread over two snapshots, "0B L" and then "0E", so that neither
  // edge is lost. In the last case the new press waits in the same way: frame two shows only the
  // release and frame three the press at the new place. Most cases end with "-" to show that
  // nothing stays behind.
  const std::vector<Case> cases = {
      {"a click in one frame is a press, then a release",
       {[](WindowTest& t) { t.PushButton(true, kA);
         t.PushButton(false, kA); }},
       {"0B L", "0E", "-"}},
      {"a press, a drag and a hold",
       {[](WindowTest& t) { t.PushButton(true, kA); },
        [](WindowTest& t) { t.PushMotion(kB); }, nullptr,
        [](WindowTest& t) { t.PushButton(false, kB); }},
       {"0B L", "0M L", "0S L", "0E", "-"}},
      {"the other buttons are the mouse's only",
       {[](WindowTest& t) { t.PushButton(true, kA, SDL_BUTTON_RIGHT),
                   t.PushButton(false, kA, SDL_BUTTON_RIGHT); }},
       {"R", "-"}},
      {"wheel steps of one frame add up",
       {[](WindowTest& t) { t.PushWheel(0, 1), t.PushWheel(0, 2); }},
       {"w0,3", "-"}},
      {"typed text, IME text included, in one frame",
       {[](WindowTest& t) { t.PushText("你好"), t.PushText("a"); }},
       {"t你好a", "-"}},
      {"a key pressed and released in one frame is held for one frame",
       {[](WindowTest& t) { t.PushKey(true, SDLK_ESCAPE), t.PushKey(false, SDLK_ESCAPE); }},
       {"k27", "-"}},
      {"a touch beside the mouse takes the next free finger",
       {[](WindowTest& t) { t.PushButton(true, kA); },
        [](WindowTest& t) { t.PushFinger(SDL_FINGERDOWN, 100, 0.5f, 0.5f); },
        [](WindowTest& t) { t.PushButton(false, kA), t.PushFinger(SDL_FINGERMOTION, 100, 0.6f, 0.5f); },
        [](WindowTest& t) { t.PushFinger(SDL_FINGERUP, 100, 0.6f, 0.5f); }},
       {"0B L", "0S 1B L", "0E 1M", "1E", "-"}},
      {"a release and a new press in one frame keep both",
       {[](WindowTest& t) { t.PushButton(true, kA); },
        [](WindowTest& t) { t.PushButton(false, kA), t.PushButton(true, kB); }},
       {"0B L", "0E", "0B L"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c), c.frames);
    // Back to rest for the next case.
    PushButton(false, kA);
    // The cases share one input, so a button left down would show in the next case's first frame.
    // The poll uses up the ended touch that such a release gives.
    session_->input().Pump();
    session_->input().Poll();
  }
}

TEST_F(WindowInputTest, PositionsArePixelsFromTheLowerLeft) {
  PushButton(true, kA);
  session_->input().Pump();
  InputSnapshot s = session_->input().Poll();
  ASSERT_EQ(s.touches.size(), 1u);
  // The helper turns y over when it pushes: 100 from the bottom becomes 360 - 1 - 100 = 259 from
  // the top. The input has to turn it back, and one pixel of tolerance covers the edge.
  EXPECT_NEAR(s.touches[0].position.x, kA.x, 1.0f);
  EXPECT_NEAR(s.touches[0].position.y, kA.y, 1.0f);
  EXPECT_TRUE(s.mousePresent);
  PushMotion(kB);
  session_->input().Pump();
  s = session_->input().Poll();
  // The move from the first point to the second is (40, 20), positive y being upwards.
  EXPECT_NEAR(s.touches[0].deltaPosition.x, kB.x - kA.x, 1.0f);
  EXPECT_NEAR(s.touches[0].deltaPosition.y, kB.y - kA.y, 1.0f);
  PushFinger(SDL_FINGERDOWN, 5, 0.25f, 0.25f);
  session_->input().Pump();
  s = session_->input().Poll();
  // The mouse is still held, so it stays the first touch and the finger comes second.
  ASSERT_EQ(s.touches.size(), 2u);
  EXPECT_NEAR(s.touches[1].position.x, kWidth * 0.25f, 1e-3f);
  // Finger positions are fractions of the window from its top left and are pushed as they are:
  // 0.25 down is 0.75 up, 270 of 360 pixels.
  EXPECT_NEAR(s.touches[1].position.y, kHeight * 0.75f, 1e-3f);
}

TEST_F(WindowInputTest, KeysMapToTheClientsNames) {
  EXPECT_EQ(WindowInput::KeyOf(SDLK_ESCAPE), KeyCode::Escape);
  // The Back key of a touch device gives the same code as Escape, so a scene needs to handle just
  // one.
  EXPECT_EQ(WindowInput::KeyOf(SDLK_AC_BACK), KeyCode::Escape);
  EXPECT_EQ(WindowInput::KeyOf(SDLK_a), KeyCode::A);
  EXPECT_EQ(WindowInput::KeyOf(SDLK_z), KeyCode::Z);
  EXPECT_EQ(WindowInput::KeyOf(SDLK_7), KeyCode::Alpha7);
  EXPECT_EQ(WindowInput::KeyOf(SDLK_F12), KeyCode::F12);
  EXPECT_EQ(WindowInput::KeyOf(SDLK_BACKSPACE), KeyCode::Backspace);
  EXPECT_EQ(WindowInput::KeyOf(SDLK_KP_ENTER), KeyCode::KeypadEnter);
  EXPECT_EQ(WindowInput::KeyOf(SDLK_LEFT), KeyCode::LeftArrow);
  // A key without a mapping gives None.
  EXPECT_EQ(WindowInput::KeyOf(SDLK_CAPSLOCK), KeyCode::None);
}

TEST_F(WindowInputTest, EscapeIsTheBackKeyOfTheFrame) {
  PushKey(true, SDLK_ESCAPE);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  PushKey(false, SDLK_ESCAPE);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  // The release shows as an edge in the frame before; one more frame is run to see that the key is
  // no longer held.
  Frames(1);
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

}  // namespace
}  // namespace engine::test
