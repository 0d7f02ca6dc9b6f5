// The per-frame hooks a behaviour is called for: those its class overrides,
// in switch-on order, as behaviours come, go and come back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/FrameHooks.h"
#include "engine/testing/TestHost.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// Writes "id:what" into a log that several behaviours share, so one list shows the order of calls
// across objects. Until Make has set out it is null, and Say drops the line.
struct Logged : SceneBehaviour {
  Lines* out = nullptr;
  std::string id;
  void Say(const char* what) {
    if (out) out->push_back(id + ":" + what);
  }
};

struct StartOnly : Logged {
  void OnStart() override { Say("start"); }
};
struct FrameOnly : Logged {
  void OnFrame() override { Say("frame"); }
};
struct FromOverrider : FrameOnly {};
// One frame call logs two lines here, "frame" from the base and then "frame+". The gui call logs
// one, as SceneBehaviour::OnGui writes nothing to the log.
struct CallsBase : FrameOnly {
  void OnFrame() override {
    FrameOnly::OnFrame();
    Say("frame+");
  }
  void OnGui() override {
    SceneBehaviour::OnGui();
    Say("gui");
  }
};
// A private override still replaces the virtual function, so its hook has to count although code
// outside the class cannot name it.
class PrivateLate : public Logged {
  void OnLateFrame() override { Say("late"); }
};
struct Every : Logged {
  void OnFrame() override { Say("frame"); }
  void OnLateFrame() override { Say("late"); }
  void OnGui() override { Say("gui"); }
  void OnPhysicsStep() override { Say("physics"); }
};
// A behaviour that is not the first base of its class.
struct Elsewhere {
  virtual ~Elsewhere() = default;
  virtual int Other() { return 1; }
  int pad = 0;
};
// With Elsewhere first, the SceneBehaviour part usually does not lie at the start of the object
// and has a virtual table of its own. Code that read the object's first table would meet Other
// where it expects hooks.
struct SecondBase : Elsewhere, Logged {
  void OnLateFrame() override { Say("late"); }
};
struct SecondBaseNone : Elsewhere, Logged {};

// The behaviour keeps the address of the log, so the log must live for as long as the behaviour
// can still be called.
template <class T>
T& Make(const char* id, Lines& log) {
  auto& b = SceneObject::Create(id).AddComponent<T>();
  b.out = &log;
  b.id = id;
  return b;
}

constexpr uint8_t kFrame = FrameHookBit(FrameHook::Frame);
constexpr uint8_t kLate = FrameHookBit(FrameHook::LateFrame);
constexpr uint8_t kGui = FrameHookBit(FrameHook::Gui);
constexpr uint8_t kPhysics = FrameHookBit(FrameHook::PhysicsStep);

}  // namespace

TEST(BehaviourHooks, AClassCountsTheHooksItOrABaseOverrides) {
  TestHost host;
  Lines log;
  struct Case {
    const char* name;
    const SceneBehaviour& b;
    uint8_t hooks;
  };
  const Case cases[] = {
      {"start only", Make<StartOnly>("a", log), 0},
      {"frame only", Make<FrameOnly>("b", log), kFrame},
      {"inherited override", Make<FromOverrider>("c", log), kFrame},
      {"override calling the base", Make<CallsBase>("d", log), kFrame | kGui},
      {"private override", Make<PrivateLate>("e", log), kLate},
      {"every hook", Make<Every>("f", log), kFrame | kLate | kGui | kPhysics},
      {"second base", Make<SecondBase>("g", log), kLate},
      {"second base, no hooks", Make<SecondBaseNone>("h", log), 0},
  };
  // The first case overrides OnStart alone, which is no per-frame hook, so a table that can be
  // read gives 0. With all bits set here, the exact masks below could not hold.
  if (detail::OverriddenFrameHooks(cases[0].b) == kAllFrameHooks)
    GTEST_SKIP() << "this compiler's tables are not read: every behaviour is called for every hook";
  FrameHookCache cache;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(detail::OverriddenFrameHooks(c.b), c.hooks);
    EXPECT_EQ(cache.Of(c.b), c.hooks);
    EXPECT_EQ(cache.Of(c.b), c.hooks) << "kept";
  }
}

TEST(BehaviourHooks, OverridesRunInSwitchOnOrderAsBehavioursGoAndComeBack) {
  Lines log;  // outlives the host
  TestHost host;
  auto& a = Make<CallsBase>("a", log);
  Make<StartOnly>("quiet", log);
  auto& b = Make<PrivateLate>("b", log);
  auto& c = Make<FromOverrider>("c", log);
  Make<SecondBase>("d", log);
  Make<Every>("e", log);
  host.Step(1);  // physics steps come before the first starts
  EXPECT_EQ(log, (Lines{"quiet:start", "a:frame", "a:frame+", "c:frame", "e:frame", "b:late", "d:late", "e:late",
                        "a:gui", "e:gui"}));

  // Off and on again: at the end of the order. A destroyed behaviour drops out of every hook.
  a.set_enabled(false);
  // The order is now c, e, a for frame, d, e for late and e, a for gui. Going off and on between
  // two steps is enough to cost a its place.
  a.set_enabled(true);
  b.set_enabled(false);
  Destroy(&c.sceneObject());
  log.clear();
  host.Step(1);  // c goes at the end of this frame
  EXPECT_EQ(log, (Lines{"e:physics", "c:frame", "e:frame", "a:frame", "a:frame+", "d:late", "e:late", "e:gui", "a:gui"}));
  // b joins the late pass behind d and e, although it was made before both.
  b.set_enabled(true);
  log.clear();
  host.Step(1);
  EXPECT_EQ(log, (Lines{"e:physics", "e:frame", "a:frame", "a:frame+", "d:late", "e:late", "b:late", "e:gui", "a:gui"}));
}

TEST(BehaviourHooks, ABehaviourSwitchedOffByAnEarlierOneInTheSamePassIsNotCalled) {
  struct Switcher : Logged {
    SceneBehaviour* other = nullptr;
    void OnFrame() override {
      Say("frame");
      // Flips the other behaviour at each call: off in the first step, on again in the second.
      if (other) other->set_enabled(!other->enabled());
    }
  };
  Lines log;
  TestHost host;
  auto& s = Make<Switcher>("s", log);
  auto& f = Make<Every>("f", log);
  s.other = &f;
  host.Step(1);
  EXPECT_EQ(log, (Lines{"s:frame"})) << "f is switched off before its turn";
  log.clear();
  host.Step(1);  // switched on again: started already, so called in the same pass
  // There is no f:physics, because physics steps run before the frame pass, when f was still off.
  EXPECT_EQ(log, (Lines{"s:frame", "f:frame", "f:late", "f:gui"}));
}
