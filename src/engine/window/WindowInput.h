#pragma once
// The input of a window, read from SDL's event queue once per frame (Pump,
// before the engine's frame; the engine's input poll then takes the frame):
//  - the left mouse button and the mouse's motion are the primary touch: a
//    finger (the lowest free id, 0 when no other finger is down) that begins,
//    moves, stays and ends as a finger does; all three buttons, the position
//    and the wheel are also the mouse's own state;
//  - touches the system reports are fingers of their own;
//  - key presses go into the held keys, text input (IME text included) into
//    the typed text;
//  - the window's close, resize, focus and minimise go to the handler.
// Pointer, wheel, key and text events are first offered to the claim (a page
// shown over the game); what it claims the game does not see.
// Positions are screen pixels with (0, 0) at the lower left.
//
// A frame never holds two edges of one thing: a press and a release of the
// same button, finger or key that arrive in one frame are given out in two
// frames (the rest of the queue waits for the next one), so no tap is lost.

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <utility>

#include "engine/input/IInputSource.h"
#include "engine/input/InputClaim.h"

union SDL_Event;

namespace engine {

class Window;

struct WindowEventHandler {
  std::function<void()> onClose;
  std::function<void(int width, int height)> onResize;  // the new drawable size in pixels
  std::function<void(bool focused)> onFocus;
  std::function<void(bool minimised)> onMinimise;
};

class WindowInput final : public IInputSource {
 public:
  WindowInput(std::shared_ptr<Window> window, WindowEventHandler handler);
  ~WindowInput() override;

  // Reads the waiting events into the next frame's input.
  void Pump();
  // The frame built by the last Pump (the resting state when nothing came).
  InputSnapshot Poll() override;

  // The layer that may claim raw events first (empty: none).
  void SetClaim(InputClaim claim) { claim_ = std::move(claim); }

  // Maps an SDL key code to the engine's (None for keys the client has no name for).
  static KeyCode KeyOf(int sdlKey);

 private:
  enum class Apply { Done, NextFrame };
  Apply Handle(const SDL_Event& e);
  bool Claimed(const SDL_Event& e);
  using Source = std::pair<int64_t, int64_t>;  // an SDL touch device and finger, or the mouse and a button
  Apply Press(Source source, Vec2 at);
  void Move(Source source, Vec2 at);
  Apply Release(Source source, Vec2 at);
  Vec2 MousePoint(int x, int y) const;
  Vec2 TouchPoint(float x, float y) const;
  int FreeFingerId() const;
  void StartFrame();

  std::shared_ptr<Window> window_;
  WindowEventHandler handler_;
  InputClaim claim_;
  std::deque<SDL_Event> waiting_;
  InputSnapshot frame_;
  bool pumped_ = false;
  bool minimised_ = false;
  // The engine's finger id of each source that is down.
  std::map<Source, int> fingers_;
  // Sources and keys that were pressed or released this frame.
  std::set<Source> changed_;
  std::set<KeyCode> changedKeys_;
};

}  // namespace engine
