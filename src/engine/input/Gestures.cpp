/*
 * Turns the touches Input reports, or a held mouse button, into fingers that keep their identity
 * from frame to frame. Each update builds a fresh list, finds each finger by index in the previous
 * one to carry over its start and age, then replaces the old list. Reading through allFingers
 * hooks the update to the current engine if needed and also runs it at once. The list, the UI test
 * and the frame guard live in one shared state.
 */
#include "engine/input/Gestures.h"

#include <algorithm>
#include <memory>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

struct State {
  std::vector<Finger> fingers;
  std::function<bool(Vec2)> uiTest;
  int frame = -1;
  bool hooked = false;
};

std::shared_ptr<State>& S() {
  static auto s = std::make_shared<State>();
  return s;
}

// Held by the stage hook's lambda, so it dies with the last copy of the hook. That clears hooked
// and lets the next read attach to a new engine; the weak pointer makes it do nothing if the state
// went first.
struct Token {
  std::weak_ptr<State> state;
  ~Token() {
    if (auto s = state.lock()) {
      s->hooked = false;
      s->fingers.clear();
    }
  }
};

bool OverUi(Vec2 p) {
  auto& test = S()->uiTest;
  return test && test(p);
}

// Follows Input at the input stage of the current engine, once per frame.
void EnsureHooked() {
  auto& s = S();
  if (s->hooked || !Engine::Exists()) return;
  s->hooked = true;
  auto token = std::make_shared<Token>();
  token->state = s;
  Engine::Get().AddStageHook(Stage::Input, [token] { Gestures::Update(Time::unscaledDeltaTime()); });
}

void Track(std::vector<Finger>& next, const std::vector<Finger>& prev, int index, bool isMouse, Vec2 pos,
           float dt) {
  Finger f;
  auto it = std::find_if(prev.begin(), prev.end(), [&](const Finger& p) { return p.index == index; });
  if (it != prev.end()) {
    f = *it;
    // A finger at x = 100 that is now at 130 gets last 100 and current 130, a delta of 30.
    f.lastScreenPosition = f.screenPosition;
    f.screenPosition = pos;
    f.down = false;
    f.age += dt;
  } else {
    f.index = index;
    f.isMouse = isMouse;
    f.startScreenPosition = f.lastScreenPosition = f.screenPosition = pos;
    f.startedOverGui = OverUi(pos);
    f.down = true;
  }
  f.isOverGui = OverUi(pos);
  next.push_back(f);
}

}  // namespace

void Gestures::SetUiTest(std::function<bool(Vec2)> test) { S()->uiTest = std::move(test); }

void Gestures::Reset() { S()->fingers.clear(); }

void Gestures::Update(float dt) {
  auto& s = *S();
  // The hook and allFingers both call this, so only the first call in a frame may shift positions
  // and add to age.
  if (s.frame == Time::frameCount()) return;
  s.frame = Time::frameCount();
  std::vector<Finger> next;
  const auto& touches = Input::touches();
  for (const Touch& t : touches) {
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    Track(next, s.fingers, t.fingerId, false, t.position, dt);
  }
  // A touch that ended this frame was skipped above but still keeps touches non-empty, so it holds
  // the mouse off for this frame.
  if (next.empty() && touches.empty() &&
      (Input::GetMouseButton(0) || Input::GetMouseButton(1) || Input::GetMouseButton(2))) {
    const Vec3 m = Input::mousePosition();
    Track(next, s.fingers, -1, true, Vec2(m.x, m.y), dt);
  }
  s.fingers = std::move(next);
}

const std::vector<Finger>& Gestures::allFingers() {
  EnsureHooked();
  Update(Time::unscaledDeltaTime());
  return S()->fingers;
}

std::vector<Finger> Gestures::GetFingers(bool ignoreStartedOverGui, bool ignoreIsOverGui) {
  std::vector<Finger> out;
  for (const Finger& f : allFingers()) {
    if (ignoreStartedOverGui && f.startedOverGui) continue;
    if (ignoreIsOverGui && f.isOverGui) continue;
    out.push_back(f);
  }
  return out;
}

Vec2 Gestures::GetScreenDelta(const std::vector<Finger>& fingers) {
  if (fingers.empty()) return {};
  Vec2 sum;
  // Opposite moves cancel out: (10, 0) and (-10, 0) average to (0, 0).
  for (const auto& f : fingers) sum += f.screenDelta();
  return sum / static_cast<float>(fingers.size());
}

}  // namespace engine
