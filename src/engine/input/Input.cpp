/*
 * Keeps two snapshots of the input source, this frame's and the last one's, and answers queries by
 * comparing them. Poll shifts the current snapshot into the last and reads a new one, so it must
 * run once per frame for the edges to last exactly one frame. Most queries go through Now and
 * Last, which give an empty snapshot while input is disabled.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/scene/Engine.h"

namespace engine {

namespace {
struct State {
  std::shared_ptr<IInputSource> source;
  InputSnapshot now, last;
  std::vector<Touch> touches;
  bool multiTouch = true;
  bool enabled = true;
};
State& S() {
  static State s;
  return s;
}
const InputSnapshot& Idle() {
  static const InputSnapshot idle;
  return idle;
}
// Polling goes on while disabled, so a key pressed during the block and still held later reads as
// held, not as newly pressed, once a further poll has passed.
const InputSnapshot& Now() { return S().enabled ? S().now : Idle(); }
const InputSnapshot& Last() { return S().enabled ? S().last : Idle(); }
}  // namespace

int Input::Install(Engine& engine, std::shared_ptr<IInputSource> source) {
  SetSource(std::move(source));
  return engine.AddStageHook(Stage::Input, [] { Poll(); });
}

void Input::Uninstall(Engine& engine, int hookId) {
  engine.RemoveStageHook(hookId);
  SetSource(nullptr);
}

// The reset comes first so that keys held by the old source give no release edge under the new
// one.
void Input::SetSource(std::shared_ptr<IInputSource> source) {
  Reset();
  S().source = std::move(source);
}

IInputSource* Input::source() { return S().source.get(); }

void Input::Reset() {
  S().now = {};
  S().last = {};
  S().touches.clear();
}

void Input::Poll() {
  State& s = S();
  // The old snapshot must be moved away before the poll overwrites it. Without a source the new
  // one is empty, so keys held until then read as released for one frame.
  s.last = std::move(s.now);
  s.now = s.source ? s.source->Poll() : InputSnapshot{};
  // A separate copy, so the single-touch limit trims what callers see and leaves the snapshot
  // whole.
  s.touches = s.now.touches;
  if (!s.multiTouch && s.touches.size() > 1) s.touches.resize(1);
}

bool Input::GetKey(KeyCode key) { return Now().keysHeld.count(key) > 0; }
// For a key held in frames 5 to 7, this is true in frame 5 only, and GetKeyUp in frame 8 only.
bool Input::GetKeyDown(KeyCode key) { return Now().keysHeld.count(key) && !Last().keysHeld.count(key); }
bool Input::GetKeyUp(KeyCode key) { return !Now().keysHeld.count(key) && Last().keysHeld.count(key); }
bool Input::anyKey() {
  const auto& n = Now();
  return !n.keysHeld.empty() || n.mouseHeld[0] || n.mouseHeld[1] || n.mouseHeld[2];
}
bool Input::anyKeyDown() {
  const auto& n = Now();
  for (KeyCode k : n.keysHeld)
    if (!Last().keysHeld.count(k)) return true;
  for (int b = 0; b < 3; ++b)
    if (GetMouseButtonDown(b)) return true;
  return false;
}
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && Now().mouseHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && Now().mouseHeld[b] && !Last().mouseHeld[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && !Now().mouseHeld[b] && Last().mouseHeld[b]; }
// Reads the snapshot directly, so the position keeps following the pointer while input is
// disabled.
Vec3 Input::mousePosition() { return Vec3(S().now.mousePosition.x, S().now.mousePosition.y, 0); }
bool Input::mousePresent() { return S().now.mousePresent; }
Vec2 Input::mouseScrollDelta() { return Now().scrollDelta; }
int Input::touchCount() { return S().enabled ? static_cast<int>(S().touches.size()) : 0; }
Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) return {};
  return S().touches[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() {
  // Static, because the caller gets a reference that must outlive the call.
  static const std::vector<Touch> none;
  return S().enabled ? S().touches : none;
}
bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::set_multiTouchEnabled(bool on) { S().multiTouch = on; }
const std::string& Input::inputString() { return Now().typed; }
bool Input::enabled() { return S().enabled; }
void Input::set_enabled(bool on) { S().enabled = on; }

}  // namespace engine
