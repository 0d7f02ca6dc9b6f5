/*
 * Turns SDL's event queue into one input snapshot per frame. Pump moves the waiting events into
 * its own queue, starts a new frame from what is still held, and hands events to Handle in order
 * until one has to wait for the next frame. Handle offers an event to the claim first, then
 * updates the snapshot, the fingers or the window handler. The sets of changed sources and keys
 * decide what must wait, and StartFrame empties them. Poll hands out the finished frame.
 */
#include "engine/window/WindowInput.h"

#include <algorithm>
#include <climits>

#include "engine/window/SdlHandles.h"
#include "engine/window/Window.h"

namespace engine {
namespace {

// The mouse as a source: its buttons are "fingers" of a device no touch screen has.
constexpr int64_t kMouse = INT64_MIN;

// Gives the index into mouseHeld, or -1 for other buttons, which callers must rule out before
// indexing.
int ButtonIndex(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Finds a finger that is still down; ended and cancelled touches stay in the list until the next
// frame but no longer match. The pointer goes stale when a touch is added.
Touch* TouchWithId(InputSnapshot& s, int id) {
  for (Touch& t : s.touches)
    if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

}  // namespace

WindowInput::WindowInput(std::shared_ptr<Window> window, WindowEventHandler handler)
    : window_(std::move(window)), handler_(std::move(handler)) {}

WindowInput::~WindowInput() = default;

KeyCode WindowInput::KeyOf(int k) {
  // Letters, digits and function keys are mapped by offset, so SDLK_c becomes KeyCode::A + 2. This
  // relies on both enumerations keeping these runs unbroken and in the same order.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;  // a device's back key is the back key
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_MENU:
    case SDLK_APPLICATION: return KeyCode::Menu;
    default: return KeyCode::None;
  }
}

Vec2 WindowInput::MousePoint(int x, int y) const {
  // Window points to pixels, the lower left as the origin, at the pixel's centre.
  const float s = window_->pixelScale();
  // With a scale of 2 and a drawable height of 1440, window point (0, 0) becomes pixel (1, 1439).
  return {(static_cast<float>(x) + 0.5f) * s, static_cast<float>(window_->pixelHeight()) - (static_cast<float>(y) + 0.5f) * s};
}

// SDL gives finger positions as fractions of the window from the upper left, so no pixel scale is
// needed. In a 1280 by 720 drawable, (0.25, 0.25) becomes (320, 540).
Vec2 WindowInput::TouchPoint(float x, float y) const {
  const float w = static_cast<float>(window_->pixelWidth()), h = static_cast<float>(window_->pixelHeight());
  return {x * w, (1.0f - y) * h};
}

// A touch that ended this frame still occupies its id, so one snapshot does not use an id for two
// fingers. If finger 0 has just lifted, a new press gets 1.
int WindowInput::FreeFingerId() const {
  for (int id = 0;; ++id) {
    const bool used = std::any_of(frame_.touches.begin(), frame_.touches.end(), [&](const Touch& t) { return t.fingerId == id; });
    if (!used) return id;
  }
}

// Carries over what lasts (held keys and buttons, the mouse position, fingers still down) and
// leaves out what belongs to one frame, such as scrolling, typed text and ended touches. Clearing
// the changed sets is what lets an event held back in the last frame go through.
void WindowInput::StartFrame() {
  InputSnapshot next;
  next.keysHeld = frame_.keysHeld;
  std::copy(std::begin(frame_.mouseHeld), std::end(frame_.mouseHeld), std::begin(next.mouseHeld));
  next.mousePosition = frame_.mousePosition;
  next.mousePresent = frame_.mousePresent;
  for (Touch t : frame_.touches) {
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
    next.touches.push_back(t);
  }
  frame_ = std::move(next);
  changed_.clear();
  changedKeys_.clear();
}

void WindowInput::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) waiting_.push_back(e);
  StartFrame();
  while (!waiting_.empty()) {
    // The event stays at the front, and those behind it wait too, so order is kept. A left press,
    // release and press arriving together are spread over three frames.
    if (Handle(waiting_.front()) == Apply::NextFrame) break;
    waiting_.pop_front();
  }
  pumped_ = true;
}

InputSnapshot WindowInput::Poll() {
  // A poll without a pump since the last one sees the resting state, not the last edges again.
  if (!pumped_) StartFrame();
  pumped_ = false;
  return frame_;
}

// The test for a change comes first: a source released this frame is no longer in fingers_, and
// its new press must wait. A second press of a source that is already down is ignored.
WindowInput::Apply WindowInput::Press(Source source, Vec2 at) {
  if (changed_.count(source)) return Apply::NextFrame;
  if (fingers_.count(source)) return Apply::Done;
  Touch t;
  t.fingerId = FreeFingerId();
  t.position = at;
  t.phase = TouchPhase::Began;
  frame_.touches.push_back(t);
  fingers_[source] = t.fingerId;
  changed_.insert(source);
  return Apply::Done;
}

void WindowInput::Move(Source source, Vec2 at) {
  auto it = fingers_.find(source);
  if (it == fingers_.end()) return;
  if (Touch* t = TouchWithId(frame_, it->second)) {
    // Several motions in one frame add up: moving from x 10 to 14 and then to 20 gives a delta of
    // 10.
    t->deltaPosition += at - t->position;
    t->position = at;
    // A finger that went down this frame keeps its Began phase even if it moves, or the game would
    // miss the press.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  }
}

WindowInput::Apply WindowInput::Release(Source source, Vec2 at) {
  auto it = fingers_.find(source);
  // A release without a known press is dropped, for instance when the claim took the press.
  if (it == fingers_.end()) return Apply::Done;
  if (changed_.count(source)) return Apply::NextFrame;
  if (Touch* t = TouchWithId(frame_, it->second)) {
    t->deltaPosition += at - t->position;
    t->position = at;
    t->phase = TouchPhase::Ended;
  }
  // The source is forgotten at once, so later motion does not move the finger, while the touch
  // itself stays in the snapshot as Ended until the next frame.
  fingers_.erase(it);
  changed_.insert(source);
  return Apply::Done;
}

// Translates an event for the claim and returns whether it was taken. Finger and window events are
// not offered, nor are keys and buttons without an engine name, nor the mouse events SDL makes out
// of touches.
bool WindowInput::Claimed(const SDL_Event& e) {
  if (!claim_) return false;
  RawInput in;
  const SDL_Keymod mod = SDL_GetModState();
  in.shift = (mod & KMOD_SHIFT) != 0;
  in.control = (mod & KMOD_CTRL) != 0;
  in.alt = (mod & KMOD_ALT) != 0;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      in.kind = RawInput::Kind::Move;
      in.at = MousePoint(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || ButtonIndex(e.button.button) < 0) return false;
      in.kind = e.type == SDL_MOUSEBUTTONDOWN ? RawInput::Kind::Press : RawInput::Kind::Release;
      in.at = MousePoint(e.button.x, e.button.y);
      in.button = ButtonIndex(e.button.button);
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      in.kind = RawInput::Kind::Wheel;
      // The last position seen in the event stream is preferred; SDL is asked only when the mouse
      // is not known to be over the window.
      in.at = frame_.mousePresent ? frame_.mousePosition : MousePoint(x, y);
      in.wheel = Vec2(e.wheel.preciseX * flip, e.wheel.preciseY * flip);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Key repeats are passed on here, unlike in Handle, so a held key can give the claim several
      // KeyDown events in a row.
      in.kind = e.type == SDL_KEYDOWN ? RawInput::Kind::KeyDown : RawInput::Kind::KeyUp;
      in.key = KeyOf(e.key.keysym.sym);
      if (in.key == KeyCode::None) return false;
      break;
    case SDL_TEXTINPUT:
      in.kind = RawInput::Kind::Text;
      in.text = e.text.text;
      break;
    default:
      return false;
  }
  return claim_(in);
}

// Applies one event. NextFrame is returned before anything in frame_ has been altered, so the same
// event can be run again from the start in the next frame; new cases must keep to this.
WindowInput::Apply WindowInput::Handle(const SDL_Event& e) {
  if (Claimed(e)) return Apply::Done;
  switch (e.type) {
    // SDL also sends SDL_QUIT after the last window's close event, so onClose may run twice for
    // one close and must bear that.
    case SDL_QUIT:
      if (handler_.onClose) handler_.onClose();
      return Apply::Done;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != window_->id()) return Apply::Done;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          if (handler_.onClose) handler_.onClose();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // The event carries the size in window points, so the size in pixels is asked of the
          // window.
          if (handler_.onResize) handler_.onResize(window_->pixelWidth(), window_->pixelHeight());
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (handler_.onFocus) handler_.onFocus(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED: {
          const bool minimised = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
          // SDL also reports a restore when a maximised window returns to its normal size.
          // Comparing with the last state means the handler hears only real changes.
          if (minimised != minimised_) {
            minimised_ = minimised;
            if (handler_.onMinimise) handler_.onMinimise(minimised);
          }
          break;
        }
        case SDL_WINDOWEVENT_LEAVE:
          frame_.mousePresent = false;
          break;
        default:
          break;
      }
      return Apply::Done;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return Apply::Done;
      const Vec2 at = MousePoint(e.motion.x, e.motion.y);
      frame_.mousePresent = true;
      frame_.mousePosition = at;
      // Without the left button down there is no such finger, and only the mouse's own position
      // changes.
      Move({kMouse, 0}, at);
      return Apply::Done;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int b = ButtonIndex(e.button.button);
      if (b < 0 || e.button.which == SDL_TOUCH_MOUSEID) return Apply::Done;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const Source source{kMouse, b};
      const Vec2 at = MousePoint(e.button.x, e.button.y);
      if (changed_.count(source)) return Apply::NextFrame;
      // Only the left button is also a finger. Its touch and mouseHeld must change in the same
      // frame, so if the touch has to wait, the button does too.
      if (b == 0 && (down ? Press(source, at) : Release(source, at)) == Apply::NextFrame) return Apply::NextFrame;
      // Press and Release record the left button themselves; the right and middle buttons are
      // recorded only here.
      changed_.insert(source);
      frame_.mouseHeld[b] = down;
      frame_.mousePresent = true;
      frame_.mousePosition = at;
      return Apply::Done;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return Apply::Done;
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // Wheel steps add up within a frame and need no waiting. A flipped direction is turned back,
      // so the sign does not depend on the system's scrolling setting.
      frame_.scrollDelta += Vec2(e.wheel.preciseX * flip, e.wheel.preciseY * flip);
      return Apply::Done;
    }
    case SDL_FINGERDOWN:
      return Press({e.tfinger.touchId, e.tfinger.fingerId}, TouchPoint(e.tfinger.x, e.tfinger.y));
    case SDL_FINGERMOTION:
      Move({e.tfinger.touchId, e.tfinger.fingerId}, TouchPoint(e.tfinger.x, e.tfinger.y));
      return Apply::Done;
    case SDL_FINGERUP:
      return Release({e.tfinger.touchId, e.tfinger.fingerId}, TouchPoint(e.tfinger.x, e.tfinger.y));
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // The key is already in the held set, so the system's repeats would add nothing, and letting
      // them past this point would hold up the queue for a frame each time.
      if (e.key.repeat) return Apply::Done;
      const KeyCode k = KeyOf(e.key.keysym.sym);
      if (k == KeyCode::None) return Apply::Done;
      if (changedKeys_.count(k)) return Apply::NextFrame;
      changedKeys_.insert(k);
      if (e.type == SDL_KEYDOWN)
        frame_.keysHeld.insert(k);
      else
        frame_.keysHeld.erase(k);
      return Apply::Done;
    }
    case SDL_TEXTINPUT:
      frame_.typed += e.text.text;
      return Apply::Done;
    default:
      return Apply::Done;
  }
}

}  // namespace engine
