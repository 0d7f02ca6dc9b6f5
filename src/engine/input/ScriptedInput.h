#pragma once
// An input source driven by a script of frames: each poll takes the next queued
// frame; with the queue empty it repeats the held state (keys and buttons stay
// down, touches that ended are gone, moving touches become stationary).

#include <deque>

#include "engine/input/IInputSource.h"

namespace engine {

class ScriptedInput final : public IInputSource {
 public:
  InputSnapshot Poll() override;

  // Appends one frame.
  void Queue(InputSnapshot frame) { frames_.push_back(std::move(frame)); }
  // The state that the next queued frame starts from (the last queued, or the held one).
  InputSnapshot Tail() const;
  size_t pending() const { return frames_.size(); }
  void Clear() { frames_.clear(); held_ = {}; }

  // Helpers that queue frames from the current tail.
  void TouchBegin(int finger, Vec2 at);
  void TouchMove(int finger, Vec2 to);
  void TouchHold(int finger, int frames);
  void TouchEnd(int finger, Vec2 at);
  void KeyDown(KeyCode k);
  void KeyUp(KeyCode k);
  void Type(const std::string& text);
  void MouseMove(Vec2 to);
  void MouseButton(int button, bool down);
  void Scroll(Vec2 delta);

 private:
  static InputSnapshot Rest(const InputSnapshot& s);
  std::deque<InputSnapshot> frames_;
  InputSnapshot held_;
};

}  // namespace engine
