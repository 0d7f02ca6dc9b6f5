/*
 * Drives taps, drags and mouse moves through a test host and checks which objects the event system
 * reaches and in what order. The fixture supplies the canvas, the event object and the log.
 * Targets write "name:event" lines into that log, and a test steps the host once after building
 * its objects, then makes a gesture and compares the lines. Other tests ask EventSystem::RaycastAt
 * directly, to see sorting, masks, groups and cameras without a gesture. The last ones switch off
 * the event object or destroy a target while an event is being delivered.
 */
#include "UiFixture.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiCamera.h"

namespace engine::test {
namespace {

// Runs each gesture against the same three objects and compares the whole sequence of events. The
// cases share one scene, so a gesture has to leave the pointer outside: the next one expects a
// fresh enter.
TEST_F(UiTest, GestureSequences) {
  // A plain button-like target that takes presses and clicks but no drags.
  struct Pressable : SceneBehaviour, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler,
                     IPointerUpHandler, IPointerClickHandler {
    explicit Pressable(EventLog* l) : log(l) {}
    void OnPointerEnter(PointerEventData&) override { log->push_back(name() + ":enter"); }
    void OnPointerExit(PointerEventData&) override { log->push_back(name() + ":exit"); }
    void OnPointerDown(PointerEventData&) override { log->push_back(name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(name() + ":click"); }
    EventLog* log;
  };
  Transform& root = canvasObject_->transform();
  MakeTarget("a", root, {-300, 0}, {100, 100});
  SceneObject& button = MakeRect("b", root, {0, 200}, {100, 100});
  button.AddComponent<Image>();
  // The component keeps the address of the log, which belongs to the fixture and is emptied
  // between cases rather than replaced.
  button.AddComponent<Pressable>(&log_);
  MakeTarget("t", root, {300, 0}, {100, 100});
  host_->Step(1);

  struct Case {
    const char* name;
    std::function<void()> gesture;
    EventLog expected;
  };
  const Vec2 a = Screen({-300, 0}), b = Screen({0, 200}), t = Screen({300, 0});
  // A click needs the release to be over the pressed object, even after a drag: the 40 pixel drag
  // ends inside a and gives click and drop on a itself, while the drag to t gives no click. A move
  // of 5 pixels stays below the threshold and begins no drag. The button has no drag handlers, so
  // sliding off it logs exit and up alone.
  const std::vector<Case> cases = {
      {"tap", [&] { host_->Tap(a); }, {"a:enter", "a:down", "a:initDrag", "a:up", "a:click", "a:exit"}},
      {"long press", [&] { host_->LongPress("Canvas/a", 2.0); },
       {"a:enter", "a:down", "a:initDrag", "a:up", "a:click", "a:exit"}},
      {"drag past the threshold onto another target", [&] { host_->Drag(a, t, 0.3); },
       {"a:enter", "a:down", "a:initDrag", "a:beginDrag", "a:drag", "a:exit", "a:drag", "t:enter", "a:drag", "a:up",
        "t:drop", "a:endDrag", "t:exit"}},
      {"drag back onto the start", [&] { host_->Drag(a, a + Vec2(40, 0), 0.1); host_->Drag(a, a, 0.0); },
       {"a:enter", "a:down", "a:initDrag", "a:beginDrag", "a:drag", "a:up", "a:click", "a:drop", "a:endDrag",
        "a:exit", "a:enter", "a:down", "a:initDrag", "a:up", "a:click", "a:exit"}},
      {"tiny move below the threshold", [&] { host_->Drag(a, a + Vec2(5, 0), 0.1); },
       {"a:enter", "a:down", "a:initDrag", "a:up", "a:click", "a:exit"}},
      {"sliding off a pressed button", [&] { host_->Drag(b, b + Vec2(200, 0), 0.2); },
       {"b:enter", "b:down", "b:exit", "b:up"}},
  };
  for (const auto& c : cases) {
    log_.clear();
    c.gesture();
    // A drag lasts many frames, yet the expected lists name one drag line between two other
    // events, hence Collapse before the comparison.
    EXPECT_EQ(Collapse(log_), c.expected) << c.name;
  }
}

TEST_F(UiTest, DropLandsOnTargetUnderCarriedObjectThatStopsBlocking) {
  Transform& root = canvasObject_->transform();
  MakeTarget("target", root, {200, 0}, {150, 150});
  SceneObject& carried = MakeTarget("carried", root, {-200, 0}, {80, 80});
  auto& group = carried.AddComponent<CanvasGroup>();
  auto* rec = carried.GetComponent<Recorder>();
  // From here on rays pass through the carried object. It is the later sibling and lies under the
  // pointer, so if it went on blocking, the target would get neither enter nor drop.
  rec->onBeginDrag = [&](PointerEventData&) { group.set_blocksRaycasts(false); };
  rec->onDrag = [&](PointerEventData& e) {
    // Keeps the object at the pointer, so that it really covers the target when the drag is
    // released.
    carried.transform().set_position(Vec3(e.position().x, e.position().y, 0));
  };
  host_->Step(1);
  host_->Drag(Screen({-200, 0}), Screen({200, 0}), 0.3);
  EXPECT_EQ(Collapse(log_), (EventLog{"carried:enter", "carried:down", "carried:initDrag", "carried:beginDrag",
                                      "carried:drag", "carried:exit", "carried:drag", "target:enter", "carried:drag", "carried:up",
                                      "target:drop", "carried:endDrag", "target:exit"}));
}

TEST_F(UiTest, RaycastOrderAndFilters) {
  Transform& root = canvasObject_->transform();
  MakeTarget("under", root, {0, 0}, {200, 200});
  MakeTarget("over", root, {0, 0}, {100, 100});  // later sibling: on top
  // Hits come sorted with the topmost first; "-" stands for no hit.
  auto topName = [&](Vec2 p) {
    auto hits = EventSystem::RaycastAt(p);
    return hits.empty() ? std::string("-") : hits.front().gameObject->name();
  };
  host_->Step(1);
  EXPECT_EQ(topName(Screen({0, 0})), "over");
  // 80 is within the 100 that "under" reaches from its centre, but beyond the 50 of "over".
  EXPECT_EQ(topName(Screen({80, 0})), "under");
  EXPECT_EQ(EventSystem::RaycastAt(Screen({0, 0})).size(), 2u);

  // A second canvas with a higher sorting order wins although it came first.
  SceneObject& front = SceneObject::Create("Front");
  front.AddComponent<RectTransform>();
  front.AddComponent<Canvas>().set_sortingOrder(5);
  front.AddComponent<GraphicRaycaster>();
  MakeTarget("popup", front.transform(), {0, 0}, {50, 50});
  // As the first root, this canvas would lose if hierarchy order decided; the sorting order has to
  // outweigh it.
  front.transform().SetSiblingIndex(0);
  EXPECT_EQ(topName(Screen({0, 0})), "popup");
  // Switched off so that the popup does not cover the centre in the checks below.
  front.SetActive(false);

  // Non-blocking groups and masked-out graphics are skipped.
  SceneObject* over = root.Find("over") ? &root.Find("over")->sceneObject() : nullptr;
  ASSERT_NE(over, nullptr);
  over->AddComponent<CanvasGroup>().set_blocksRaycasts(false);
  EXPECT_EQ(topName(Screen({0, 0})), "under");
  SceneObject& clip = MakeRect("clip", root, {300, 0}, {50, 50});
  clip.AddComponent<RectMask>();
  MakeTarget("inner", clip.transform(), {0, 0}, {200, 200});
  EXPECT_EQ(topName(Screen({300, 0})), "inner");
  // The clip spans 275 to 325 and "inner" 200 to 400, so 370 is on the graphic but cut away by the
  // mask.
  EXPECT_EQ(topName(Screen({370, 0})), "-");
  // Now the other filter works alone: the group blocks again, but the image takes no rays, and
  // "under" is still the one hit.
  over->GetComponent<Image>()->set_raycastTarget(false);
  over->GetComponent<CanvasGroup>()->set_blocksRaycasts(true);
  EXPECT_EQ(topName(Screen({0, 0})), "under");
}

// A camera that shows a world unit as two pixels, looking down +z from the origin.
class FlatCamera : public Component, public UiCamera {
 public:
  // The world origin lands in the middle of the 1334 by 750 screen, and x = 10 lands on pixel 687.
  // ScreenToWorldPoint must stay the exact inverse, and UnitsPerPixelAt must stay one over the
  // factor 2.
  Vec3 WorldToScreenPoint(Vec3 w) const override { return {w.x * 2 + 667, w.y * 2 + 375, w.z}; }
  Vec3 ScreenToWorldPoint(Vec3 s) const override { return {(s.x - 667) / 2, (s.y - 375) / 2, s.z}; }
  Rect pixelRect() const override { return {0, 0, 1334, 750}; }
  float UnitsPerPixelAt(float) const override { return 0.5f; }
  Quat viewRotation() const override { return Quat::identity(); }
  bool usableForUi() const override { return true; }
};

// A canvas in front of that camera: hits are found through the camera at
// every level, in nested canvases too.
TEST_F(UiTest, RaycastThroughTheCanvasCamera) {
  auto& camera = SceneObject::Create("camera").AddComponent<FlatCamera>();
  canvas_->set_renderMode(RenderMode::ScreenSpaceCamera);
  canvas_->set_worldCamera(&camera);
  Transform& root = canvasObject_->transform();
  SceneObject& off = MakeRect("off", root, {-200, 0}, {300, 300});
  // The switched-off canvas must not take its children out of reach: "left" below it is still
  // expected to be hit.
  off.AddComponent<Canvas>().set_enabled(false);
  MakeTarget("left", off.transform(), {0, 100}, {100, 100});
  SceneObject& nested = MakeRect("nested", root, {200, 0}, {300, 300});
  nested.AddComponent<Canvas>();
  MakeTarget("right", nested.transform(), {0, -100}, {100, 100});
  host_->Step(1);
  auto topName = [&](Vec2 p) {
    auto hits = EventSystem::RaycastAt(p);
    return hits.empty() ? std::string("-") : hits.front().gameObject->name();
  };
  EXPECT_EQ(topName(Screen({-200, 100})), "left");
  EXPECT_EQ(topName(Screen({200, -100})), "right");
  // "right" is centred at -100 and reaches down to -150, so this point misses it by 10.
  EXPECT_EQ(topName(Screen({200, -160})), "-");
  // Through the camera the canvas stands at its plane, half a unit a pixel:
  // screen pixels taken as world units would have missed both.
  EXPECT_FLOAT_EQ(root.lossyScale().x, 0.5f);
}

TEST_F(UiTest, InactiveEventObjectDeliversNothingUntilReactivated) {
  SceneObject& o = MakeRect("btn", canvasObject_->transform(), {0, 0}, {100, 100});
  o.AddComponent<Image>();
  auto& button = o.AddComponent<Button>();
  int clicks = 0;
  button.onClick().AddListener([&] { ++clicks; });
  host_->Step(1);
  eventObject_->SetActive(false);
  // Tap returns true although no click arrives, so its result says nothing about delivery; the
  // counter does.
  EXPECT_TRUE(host_->Tap("Canvas/btn"));
  EXPECT_EQ(clicks, 0);
  eventObject_->SetActive(true);
  EXPECT_TRUE(host_->Tap("Canvas/btn"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, EventObjectSwitchedOffByClickHandlerIsSafe) {
  SceneObject& o = MakeRect("btn", canvasObject_->transform(), {0, 0}, {100, 100});
  o.AddComponent<Image>();
  auto& button = o.AddComponent<Button>();
  int clicks = 0;
  button.onClick().AddListener([&] {
    ++clicks;
    // This switches the event system off in the middle of its own delivery. The steps that follow
    // run with it off, and the second tap shows that no half-finished press is left behind.
    eventObject_->SetActive(false);  // a panel blocking input while it animates
  });
  host_->Step(1);
  host_->Tap("Canvas/btn");
  host_->Step(2);
  EXPECT_EQ(clicks, 1);
  eventObject_->SetActive(true);
  host_->Tap("Canvas/btn");
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, HandlersThatDestroyTheirObjectAtOnceEndTheGestureSafely) {
  // A handler that destroys its own object at once (a pop-up closing itself)
  // leaves the rest of the gesture with nothing to deliver to.
  struct SelfDestroying : SceneBehaviour, IPointerEnterHandler, IPointerDownHandler, IPointerClickHandler {
    // Inside the parentheses the name means the parameter, which hides the member, so the argument
    // is moved into the member.
    explicit SelfDestroying(std::string when) : when(std::move(when)) {}
    void OnPointerEnter(PointerEventData&) override { Maybe("enter"); }
    void OnPointerDown(PointerEventData&) override { Maybe("down"); }
    void OnPointerClick(PointerEventData&) override { Maybe("click"); }
    void Maybe(const char* what) {
      // This must stay the last thing done here: the call ends the life of this object, and the
      // member it was compared with goes too.
      if (when == what) DestroyImmediate(sceneObject());
    }
    std::string when;
  };
  auto& mouse = *dynamic_cast<ScriptedInput*>(Input::source());
  for (const char* when : {"enter", "down", "click"}) {
    for (const bool touch : {true, false}) {
      SceneObject& panel = MakeRect("panel", canvasObject_->transform(), {0, 0}, {300, 300});
      SceneObject& b = MakeRect("b", panel.transform(), {0, 0}, {100, 100});
      b.AddComponent<Image>();
      b.AddComponent<SelfDestroying>(when);
      host_->Step(1);
      if (touch) {
        host_->Tap(Screen({0, 0}));
      } else {
        // A mouse hovers without a press, so enter comes from the move alone, whereas a touch
        // enters and presses in one gesture.
        mouse.MouseMove(Screen({0, 0}));
        mouse.MouseButton(0, true);
        mouse.MouseButton(0, false);
        host_->Step(3);
        // Moves the pointer off the 300 wide panel, so that it does not already rest on the
        // objects of the next round.
        mouse.MouseMove(Screen({400, 300}));
        host_->Step(1);
      }
      EXPECT_EQ(host_->Find("Canvas/panel/b"), nullptr) << when << (touch ? " touch" : " mouse");
      // Gone at once, so the path looked up in the next round cannot lead into this panel.
      DestroyImmediate(panel);
    }
  }
  host_->Tap(Screen({0, 0}));  // and the event system goes on
}

}  // namespace
}  // namespace engine::test
