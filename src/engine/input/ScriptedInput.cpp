/*
 * Plays back a queue of complete input snapshots, one per poll. Each helper copies the tail,
 * changes one thing and queues the result, so a call normally costs one frame and consecutive
 * calls build on each other. Rest turns a snapshot into the quiet frame that follows it, and
 * serves both the tail and polls on an empty queue.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

// Drops what belongs to a single frame: typed text, scrolling, touch movement and finished
// touches. Keys, mouse buttons and the pointer position carry over.
InputSnapshot ScriptedInput::Rest(const InputSnapshot& s) {
  InputSnapshot r = s;
  r.typed.clear();
  r.scrollDelta = {};
  r.touches.clear();
  for (Touch t : s.touches) {
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
    r.touches.push_back(t);
  }
  return r;
}

InputSnapshot ScriptedInput::Poll() {
  if (!frames_.empty()) {
    // Kept as well as returned, since later quiet frames and the tail of an empty queue derive
    // from it.
    held_ = std::move(frames_.front());
    frames_.pop_front();
    return held_;
  }
  held_ = Rest(held_);
  return held_;
}

InputSnapshot ScriptedInput::Tail() const { return Rest(frames_.empty() ? held_ : frames_.back()); }

namespace {
Touch* FindTouch(InputSnapshot& s, int finger) {
  for (auto& t : s.touches)
    if (t.fingerId == finger) return &t;
  return nullptr;
}
}  // namespace

void ScriptedInput::TouchBegin(int finger, Vec2 at) {
  InputSnapshot f = Tail();
  // Beginning a finger that is already down replaces its touch, so a finger id stays unique within
  // the frame.
  f.touches.erase(std::remove_if(f.touches.begin(), f.touches.end(), [&](const Touch& t) { return t.fingerId == finger; }),
                  f.touches.end());
  Touch t;
  t.fingerId = finger;
  t.position = at;
  t.phase = TouchPhase::Began;
  f.touches.push_back(t);
  Queue(std::move(f));
}

void ScriptedInput::TouchMove(int finger, Vec2 to) {
  InputSnapshot f = Tail();
  // For a finger that is not down nothing changes, but the frame is still queued and takes up a
  // poll.
  if (Touch* t = FindTouch(f, finger)) {
    // The delta must be taken before the position is overwritten: from (10, 10) to (40, 10) it is
    // (30, 0).
    t->deltaPosition = to - t->position;
    t->position = to;
    t->phase = TouchPhase::Moved;
  }
  Queue(std::move(f));
}

void ScriptedInput::TouchHold(int /*finger*/, int frames) {
  // Holds the whole tail, not one finger; a count of zero or less queues nothing.
  for (int i = 0; i < frames; ++i) Queue(Tail());
}

void ScriptedInput::TouchEnd(int finger, Vec2 at) {
  InputSnapshot f = Tail();
  if (Touch* t = FindTouch(f, finger)) {
    t->deltaPosition = at - t->position;
    t->position = at;
    t->phase = TouchPhase::Ended;
  }
  Queue(std::move(f));
}

void ScriptedInput::KeyDown(KeyCode k) {
  InputSnapshot f = Tail();
  f.keysHeld.insert(k);
  Queue(std::move(f));
}

void ScriptedInput::KeyUp(KeyCode k) {
  InputSnapshot f = Tail();
  f.keysHeld.erase(k);
  Queue(std::move(f));
}

void ScriptedInput::Type(const std::string& text) {
  InputSnapshot f = Tail();
  f.typed = text;
  Queue(std::move(f));
}

void ScriptedInput::MouseMove(Vec2 to) {
  InputSnapshot f = Tail();
  f.mousePresent = true;
  f.mousePosition = to;
  Queue(std::move(f));
}

void ScriptedInput::MouseButton(int button, bool down) {
  InputSnapshot f = Tail();
  f.mousePresent = true;
  if (button >= 0 && button < 3) f.mouseHeld[button] = down;
  Queue(std::move(f));
}

void ScriptedInput::Scroll(Vec2 delta) {
  InputSnapshot f = Tail();
  f.scrollDelta = delta;
  Queue(std::move(f));
}

}  // namespace engine
