// The UI and input part of the test host: scripted input and the helpers that
// tap, press, drag, type and read the UI like a user.

#include <algorithm>
#include <cmath>

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Time.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtil.h"
#include "engine/ui/RegisterTypes.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// The host's scripted input, kept for the host's life.
struct UiHostState {
  std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
  // 0 means that no input hook is installed.
  int hookId = 0;
  // Where the finger of a gesture made in steps is now.
  Vec2 finger{};
  bool down = false;
};
// The touch helpers all use this one finger id, so their gestures cannot overlap.
constexpr int kFinger = 0;

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that don't meet give an empty one, not a negative size: x ranges 0 to 10 and 20 to
  // 30 give x0 = 20 and x1 = 10, so the right edge is raised to 20 and the width is 0.
  return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// The part of a rectangle that the masks above it let through (a cell half
// scrolled out of its list is tapped in its visible half).
Rect VisiblePart(const RectTransform& rt) {
  Rect r = RectUtil::ScreenRectOf(rt);
  // Starts at the parent, since a mask on the object itself does not cut the object's own
  // rectangle here.
  for (SceneObject* p = rt.sceneObject().parentObject(); p; p = p->parentObject()) {
    if (auto* m = p->GetComponent<Mask>(); m && m->isActiveAndEnabled() && m->rectTransform())
      r = Intersect(r, RectUtil::ScreenRectOf(*m->rectTransform()));
    // Under an event camera the mask's rectangle is projected to the screen first, so that both
    // sides of the intersection are in screen pixels.
    if (auto* m = p->GetComponent<RectMask>(); m && m->isActiveAndEnabled() && m->rectTransform())
      r = Intersect(r, Canvas::EventCameraOf(*p) ? RectUtil::ScreenRectOf(*m->rectTransform()) : m->clipRect());
  }
  return r;
}
}  // namespace

void TestHost::InstallUi() {
  Screen::SetResolution(options_.screenWidth, options_.screenHeight);
  ui::RegisterTypes();
  auto& ui = Extension<UiHostState>();
  // The returned id is kept because UninstallUi needs it to take the hook out again.
  ui.hookId = Input::Install(*engine_, ui.input);
}

void TestHost::UninstallUi() {
  auto& ui = Extension<UiHostState>();
  // The hook belongs to the engine, so it is removed only while an engine exists; the resets below
  // run either way.
  if (ui.hookId && Engine::Exists()) Input::Uninstall(*engine_, ui.hookId);
  ui.hookId = 0;
  Input::Reset();
  Screen::Reset();
}

void TestHost::SetScreen(int width, int height) {
  Screen::SetResolution(width, height);
  // Refits the canvases at once, so that positions read before the next frame already match the
  // new size.
  Canvas::UpdateCanvases();
}

Vec2 TestHost::ScreenPointOf(const std::string& path) const {
  SceneObject* o = Find(path);
  if (!o) {
    Log::Error("ScreenPointOf: no object at " + path);
    // A point off the screen, so that a touch made there does not land on a real element at the
    // corner.
    return {-1, -1};
  }
  if (auto* rt = dynamic_cast<RectTransform*>(&o->transform())) {
    const Rect visible = VisiblePart(*rt);
    // A partly masked element is aimed at in the middle of its visible part: a cell from y 100 to
    // 200 in a list that starts at 150 gives 175, not 150. An unmasked or wholly hidden one falls
    // through to its own centre.
    if (visible.width > 0 && visible.height > 0 && !(visible == RectUtil::ScreenRectOf(*rt))) return visible.center();
    return RectUtil::CenterOnScreen(*rt);
  }
  const Vec3 p = o->transform().position();
  return {p.x, p.y};
}

bool TestHost::Tap(const std::string& path) {
  // Refuses what a user could not see, but does not check whether something else covers the
  // element.
  if (!IsShown(path)) return false;
  Tap(ScreenPointOf(path));
  return true;
}

void TestHost::Tap(Vec2 screenPoint) {
  auto& in = *Extension<UiHostState>().input;
  in.TouchBegin(kFinger, screenPoint);
  in.TouchEnd(kFinger, screenPoint);
  Step(2);
}

bool TestHost::LongPress(const std::string& path, double seconds) {
  if (!IsShown(path)) return false;
  // The point is fixed before the press, so the finger stays still even if the element moves
  // during the hold.
  const Vec2 p = ScreenPointOf(path);
  auto& in = *Extension<UiHostState>().input;
  in.TouchBegin(kFinger, p);
  Step(1);
  Advance(seconds);
  in.TouchEnd(kFinger, p);
  Step(1);
  return true;
}

void TestHost::Drag(Vec2 from, Vec2 to, double seconds) {
  auto& in = *Extension<UiHostState>().input;
  const double step = clock().frameStep() > 0 ? clock().frameStep() : 1.0 / 45.0;
  // At least one move, so that a drag of zero seconds still arrives. At 1/45 s a frame, 0.2 s
  // gives 9 moves; with the press and release frames the drag takes 11 frames.
  const int moves = std::max(1, static_cast<int>(std::lround(seconds / step)));
  in.TouchBegin(kFinger, from);
  Step(1);
  for (int i = 1; i <= moves; ++i) {
    // Ends at exactly 1, so the last move is on the target before the finger lifts.
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    in.TouchMove(kFinger, from + (to - from) * t);
    Step(1);
  }
  in.TouchEnd(kFinger, to);
  Step(1);
}

void TestHost::MouseDown(int button, Vec2 at) {
  auto& in = *Extension<UiHostState>().input;
  // The pointer is moved first, so that the button changes at the given point and not at the last
  // one.
  in.MouseMove(at);
  in.MouseButton(button, true);
  Step(2);
}

void TestHost::MouseUp(int button, Vec2 at) {
  auto& in = *Extension<UiHostState>().input;
  in.MouseMove(at);
  in.MouseButton(button, false);
  Step(2);
}

void TestHost::MouseMove(Vec2 to) {
  Extension<UiHostState>().input->MouseMove(to);
  Step(1);
}

void TestHost::Press(Vec2 screenPoint) {
  auto& ui = Extension<UiHostState>();
  ui.input->TouchBegin(kFinger, screenPoint);
  // Remembered for MoveTo, which starts from here, and for Release, which lifts here.
  ui.finger = screenPoint;
  ui.down = true;
  Step(1);
}

void TestHost::MoveTo(Vec2 screenPoint, double seconds) {
  auto& ui = Extension<UiHostState>();
  // Without a Press before it, a move does nothing and runs no frames.
  if (!ui.down) return;
  const double step = clock().frameStep() > 0 ? clock().frameStep() : 1.0 / 45.0;
  const int moves = std::max(1, static_cast<int>(std::lround(seconds / step)));
  // The start is copied once, so each step is a share of the whole way and rounding errors do not
  // add up.
  const Vec2 from = ui.finger;
  for (int i = 1; i <= moves; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    ui.input->TouchMove(kFinger, from + (screenPoint - from) * t);
    Step(1);
  }
  // Written only after the last step, so a following MoveTo or Release continues from the target.
  ui.finger = screenPoint;
}

void TestHost::Release() {
  auto& ui = Extension<UiHostState>();
  if (!ui.down) return;
  ui.input->TouchEnd(kFinger, ui.finger);
  // Cleared so that a second Release sends nothing.
  ui.down = false;
  Step(1);
}

void TestHost::HoldDrag(Vec2 from, Vec2 to, double holdSeconds, double moveSeconds) {
  Press(from);
  // Frames run with the finger down and no move, so a long press can be recognised before the drag
  // begins.
  Advance(holdSeconds);
  MoveTo(to, moveSeconds);
  Release();
}

void TestHost::Key(KeyCode key) {
  auto& in = *Extension<UiHostState>().input;
  in.KeyDown(key);
  in.KeyUp(key);
  Step(2);
}

void TestHost::Type(const std::string& text) {
  Extension<UiHostState>().input->Type(text);
  Step(1);
}

void TestHost::EndEdit() {
  if (InputField* f = InputField::focusedField()) {
    EventSystem* es = EventSystem::current();
    // A field that is the current selection is left by clearing the selection, so the event system
    // does not go on holding a field that is no longer edited. Any other focused field is closed
    // directly.
    if (es && es->currentSelectedGameObject() == &f->sceneObject()) es->SetSelectedGameObject(nullptr);
    else f->DeactivateInputField();
  }
  Step(1);
}

std::string TestHost::TextOf(const std::string& path) const {
  SceneObject* o = Find(path);
  if (!o) return {};
  // The input field comes first, so its own value wins over a Text on the same object or below it.
  // A missing object and one without text both give an empty string.
  if (auto* f = o->GetComponent<InputField>()) return f->text();
  if (auto* t = o->GetComponent<Text>()) return t->text();
  if (auto* t = o->GetComponentInChildren<Text>(true)) return t->text();
  return {};
}

bool TestHost::IsShown(const std::string& path) const {
  SceneObject* o = Find(path);
  if (!o || !o->activeInHierarchy()) return false;
  // Alpha is the product over the enabled groups, so a single group at 0 hides the object however
  // opaque the others are.
  if (CanvasGroup::AlphaOf(*o) <= 0) return false;
  if (auto* rt = dynamic_cast<RectTransform*>(&o->transform())) {
    const Rect screen(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const Rect r = RectUtil::ScreenRectOf(*rt);
    // A zero-sized rect counts by its position.
    if (r.width <= 0 || r.height <= 0) return screen.Contains(r.center());
    // Overlapping the screen in part is enough; masks are not looked at here.
    return r.Overlaps(screen);
  }
  // An object without a RectTransform has no rectangle to test, so being active and not
  // transparent is enough.
  return true;
}

}  // namespace engine
