/*
 * Checks in which order and how often the hooks of behaviours run, from creation to destruction,
 * and then the engine's posts, physics steps, clock and scene loads. Most lifecycle tests attach a
 * Recorder, act on the object, step the TestHost and compare the whole log, so an extra or missing
 * hook fails as surely as a wrong order. Switching on or off and immediate destruction run their
 * hooks inside the call, while start, frame and late hooks and queued destruction wait for Step.
 * Several tests clear the log halfway to look at one phase only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

#include <atomic>
#include <limits>
#include <stdexcept>
#include <thread>
#include "engine/testing/TestHost.h"

using namespace engine;

namespace {

// Writes "id:hook" lines to `out` and stays silent while `out` is null. On an object that is
// already active, create and enabled run inside AddComponent, before the caller can set `out`, so
// those two do not show up in such logs.
struct Recorder : SceneBehaviour {
  std::vector<std::string>* out = nullptr;
  std::string id;
  void Say(const char* what) {
    if (out) out->push_back(id + ":" + what);
  }
  void OnCreate() override { Say("create"); }
  void OnEnabled() override { Say("enabled"); }
  void OnStart() override { Say("start"); }
  void OnFrame() override { Say("frame"); }
  void OnLateFrame() override { Say("late"); }
  void OnDisabled() override { Say("disabled"); }
  void OnDestroyed() override { Say("destroyed"); }
};

}  // namespace

TEST(Lifecycle, ObjectCreatedActiveRunsHooksInOrder) {
  std::vector<std::string> log;  // outlives the host: hooks run at shutdown
  TestHost host;
  // A detached object runs no hooks yet. That leaves time to set `out` and `id`, so that Attach
  // logs create and enabled as well.
  auto detached = SceneObject::CreateDetached("a");
  auto& r = detached->AddComponent<Recorder>();
  r.out = &log;
  r.id = "a";
  SceneObject& a = SceneObject::Attach(std::move(detached));
  host.Step(1);
  // Runs disabled and destroyed inside the call, so the log is complete without another frame.
  DestroyImmediate(a);
  EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enabled", "a:start", "a:frame", "a:late", "a:disabled",
                                           "a:destroyed"}));
}

TEST(Lifecycle, HookOrderTable) {
  struct Case {
    const char* name;
    bool startActive;
    bool underInactiveParent;
  };
  // In the first case the child's own flag is off; in the second it is on but the parent is off.
  // Both must stay silent until the object becomes active in the hierarchy.
  const Case cases[] = {{"created inactive, activated later", false, false},
                        {"activated under an inactive parent, parent activated later", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;  // outlives the host: hooks run at shutdown
    TestHost host;
    SceneObject& parent = SceneObject::Create("parent");
    if (c.underInactiveParent) parent.SetActive(false);
    auto detached = SceneObject::CreateDetached("child");
    detached->SetActive(c.startActive);
    auto& r = detached->AddComponent<Recorder>();
    r.out = &log;
    r.id = "c";
    SceneObject& child = SceneObject::Attach(std::move(detached), &parent.transform());
    host.Step(2);
    EXPECT_TRUE(log.empty());
    if (c.underInactiveParent) parent.SetActive(true);
    else child.SetActive(true);
    // Activation runs create and enabled within SetActive itself. Start waits for the next frame,
    // where it comes before that frame's own hooks.
    EXPECT_EQ(log, (std::vector<std::string>{"c:create", "c:enabled"}));
    host.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"c:create", "c:enabled", "c:start", "c:frame", "c:late"}));
  }
}

TEST(Lifecycle, SwitchingParentOffSwitchesSubtreeOff) {
  std::vector<std::string> log;  // outlives the host: hooks run at shutdown
  TestHost host;
  SceneObject& parent = SceneObject::Create("parent");
  SceneObject& child = SceneObject::Create("child", &parent.transform());
  SceneObject& grandchild = SceneObject::Create("grandchild", &child.transform());
  auto& r = grandchild.AddComponent<Recorder>();
  r.out = &log;
  r.id = "g";
  host.Step(1);
  log.clear();
  parent.SetActive(false);
  // A parent's state changes only the combined value. The child's own flag stays on, which is why
  // switching the parent back on is enough to revive the grandchild.
  EXPECT_FALSE(grandchild.activeInHierarchy());
  EXPECT_TRUE(grandchild.activeSelf());
  EXPECT_EQ(log, (std::vector<std::string>{"g:disabled"}));
  host.Step(1);
  EXPECT_EQ(log.size(), 1u);  // no frame hooks while off
  parent.SetActive(true);
  host.Step(1);
  // No second create or start appears: switching off and on again repeats only the disabled and
  // enabled hooks.
  EXPECT_EQ(log, (std::vector<std::string>{"g:disabled", "g:enabled", "g:frame", "g:late"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  std::vector<std::string> log;  // outlives the host: hooks run at shutdown
  TestHost host;
  SceneObject& a = SceneObject::Create("a");
  auto& r = a.AddComponent<Recorder>();
  r.out = &log;
  r.id = "a";
  Ref<SceneObject> ref(a);
  Ref<Recorder> compRef(r);
  host.Step(1);
  // Queues the object only. It still takes part in the next Step, so frame and late come before
  // disabled and destroyed in the log.
  Destroy(a);
  EXPECT_TRUE(ref);  // still there until the frame ends
  log.clear();
  host.Step(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(log, (std::vector<std::string>{"a:frame", "a:late", "a:disabled", "a:destroyed"}));
  host.Step(2);
  EXPECT_EQ(log.size(), 4u);  // no hooks after destruction
  EXPECT_EQ(SceneObject::Find("a"), nullptr);
}

TEST(Lifecycle, DestroyImmediateAndComponentRemoval) {
  std::vector<std::string> log;  // outlives the host: hooks run at shutdown
  TestHost host;
  SceneObject& a = SceneObject::Create("a");
  SceneObject& child = SceneObject::Create("child", &a.transform());
  Ref<SceneObject> childRef(child);
  auto& r = a.AddComponent<Recorder>();
  r.out = &log;
  r.id = "a";
  Ref<Recorder> compRef(r);
  // Unlike Destroy, this ends the component inside the call, while the object itself lives on. No
  // frame has run yet, so the component goes without having started.
  a.RemoveComponent(r);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(log, (std::vector<std::string>{"a:disabled", "a:destroyed"}));
  EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
  DestroyImmediate(a);
  EXPECT_FALSE(childRef);
}

// A hook run by a destruction may itself destroy objects of the dying tree at once.
TEST(Lifecycle, DestroyedHooksMayDestroyPartsOfTheirOwnTreeAtOnce) {
  // Destroys a child from inside the destruction of its parent, so one teardown runs nested in the
  // other. `child` is a Ref and not a plain reference, because the child may be gone by the time
  // the hook runs.
  struct TakesChildAlong : SceneBehaviour {
    Ref<SceneObject> child;
    void OnDestroyed() override { engine::DestroyImmediate(child.get()); }
  };
  std::vector<std::string> log;  // outlives the host: hooks run at shutdown
  TestHost host;
  SceneObject& parent = SceneObject::Create("parent");
  SceneObject& child = SceneObject::Create("child", &parent.transform());
  auto& r = child.AddComponent<Recorder>();
  r.out = &log;
  r.id = "c";
  parent.AddComponent<TakesChildAlong>().child = Ref<SceneObject>(child);
  Ref<SceneObject> childRef(child);
  host.Step(1);
  log.clear();
  DestroyImmediate(parent);
  EXPECT_FALSE(childRef);
  // Exactly one pair: the child is reached both by the hook and by the teardown of its parent, yet
  // its hooks may run only once.
  EXPECT_EQ(log, (std::vector<std::string>{"c:disabled", "c:destroyed"}));
  host.Step(1);
}

TEST(Lifecycle, ADestructionAskedForAgainFromItsOwnHooksHappensOnce) {
  // Asks for its own destruction again while it is being destroyed. Without a guard in the engine
  // the hook would call itself without end, and `calls` would pass 1.
  struct AgainOnDestroyed : SceneBehaviour {
    bool whole = true;  // the object, else only this component
    int* calls = nullptr;
    void OnDestroyed() override {
      ++*calls;
      if (whole) engine::DestroyImmediate(sceneObject());
      else engine::DestroyImmediate(*this);
    }
  };
  // {destroy the object (else the component), the hook destroys the whole object}
  const std::pair<bool, bool> cases[] = {{true, true}, {false, false}, {false, true}};
  for (auto [destroyObject, hookDestroysObject] : cases) {
    SCOPED_TRACE(std::to_string(destroyObject) + std::to_string(hookDestroysObject));
    TestHost host;
    int calls = 0;
    SceneObject& o = SceneObject::Create("o");
    auto& b = o.AddComponent<AgainOnDestroyed>();
    b.whole = hookDestroysObject;
    b.calls = &calls;
    Ref<SceneObject> ref(o);
    if (destroyObject) DestroyImmediate(o);
    else DestroyImmediate(b);
    EXPECT_EQ(calls, 1);
    // The object survives only in the {false, false} case, where both requests name just the
    // component. In {false, true} the component goes first and its hook then takes the whole
    // object along.
    EXPECT_EQ(static_cast<bool>(ref), !hookDestroysObject);
    host.Step(1);
  }
}

TEST(Lifecycle, ExceptionInFrameIsLoggedAndTheHookRunsAgain) {
  struct Thrower : SceneBehaviour {
    int calls = 0;
    void OnFrame() override {
      ++calls;
      throw std::runtime_error("boom");
    }
  };
  struct Counter : SceneBehaviour {
    int calls = 0;
    void OnFrame() override { ++calls; }
  };
  TestHost host;
  auto& t = SceneObject::Create("t").AddComponent<Thrower>();
  auto& c = SceneObject::Create("c").AddComponent<Counter>();
  // Two frames give two throws and two log entries. The counter on the other object also reaches
  // 2, so an exception in one behaviour neither ends the frame nor switches the thrower off.
  host.Step(2);
  EXPECT_EQ(t.calls, 2);
  EXPECT_EQ(c.calls, 2);
  EXPECT_EQ(host.log().Count(LogType::Exception), 2u);
  EXPECT_TRUE(host.log().Contains(LogType::Exception, "boom"));
}

TEST(Lifecycle, BehavioursRunInSwitchOnOrder) {
  std::vector<std::string> log;  // outlives the host: hooks run at shutdown
  TestHost host;
  SceneObject& a = SceneObject::Create("a");
  SceneObject& b = SceneObject::Create("b");
  // b's behaviour is added first although object a was created first; the order follows the
  // switching on of behaviours, not the creation of objects.
  auto& rb = b.AddComponent<Recorder>();
  auto& ra = a.AddComponent<Recorder>();
  rb.out = ra.out = &log;
  rb.id = "b";
  ra.id = "a";
  host.Step(1);
  log.clear();
  rb.set_enabled(false);
  // Going off and on moves b to the end of the order, so a now comes first in both the frame and
  // the late round.
  rb.set_enabled(true);  // now switched on after a
  host.Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b:disabled", "b:enabled", "a:frame", "b:frame", "a:late", "b:late"}));
}

TEST(Engine, PostFromAnotherThreadRunsOnTheMainThreadInOrder) {
  TestHost host;
  std::vector<int> order;
  bool onMain = true;
  // Each post captures `i` by value, while `order` and `onMain` are shared by reference. They need
  // no lock, because the posts run on the main thread during Step, after the worker has been
  // joined.
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i)
      host.engine().Post([&order, &onMain, i] {
        onMain = onMain && IsMainThread();
        order.push_back(i);
      });
  });
  worker.join();
  // Posting only queues: even with the worker finished, nothing has run until a frame is stepped.
  EXPECT_TRUE(order.empty());
  host.Step(1);
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
  EXPECT_TRUE(onMain);
}

// One thread posts without pause while a hundred engines are made and torn down on the main
// thread. PostToCurrent returns false when there is no engine, so a post that falls between two
// hosts is dropped and not counted.
TEST(Engine, PostsFromAnotherThreadWhileEnginesComeAndGoReachTheCurrentOneOrNone) {
  std::atomic<bool> stop{false};
  std::atomic<int> posted{0};
  std::thread worker([&] {
    while (!stop)
      if (Engine::PostToCurrent([] {})) ++posted;
  });
  for (int i = 0; i < 100; ++i) {
    TestHost host;
    host.Step(1);
  }
  stop = true;
  worker.join();
  EXPECT_GT(posted.load(), 0);
  EXPECT_FALSE(Engine::Exists()) << "a post never makes an engine";
  EXPECT_FALSE(Engine::PostToCurrent([] {}));
}

TEST(Engine, PhysicsStepsFollowScaledTime) {
  struct Phys : SceneBehaviour {
    int steps = 0;
    float dt = 0;
    void OnPhysicsStep() override {
      ++steps;
      dt = Time::deltaTime();
    }
  };
  // The physics step is 0.02 s of game time. 45 frames of 1/45 s make one second, so scale 1 gives
  // 1 / 0.02 = 50 steps, scale 2 gives 100 and scale 0 none.
  const struct {
    float scale;
    int expected;
  } cases[] = {{0.0f, 0}, {1.0f, 50}, {2.0f, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    TestHost host;
    auto& p = SceneObject::Create("p").AddComponent<Phys>();
    host.Step(1);  // physics steps begin once the behaviour has started
    p.steps = 0;
    host.SetTimeScale(c.scale);
    host.Step(45);  // one second of frames
    // One step of slack, since game time left over from the first frame can push a step into or
    // out of the measured second.
    EXPECT_NEAR(p.steps, c.expected, 1);
    if (c.expected) {
      // Inside a physics step deltaTime is the fixed step, whatever the scale: a higher scale
      // means more steps, not longer ones.
      EXPECT_FLOAT_EQ(p.dt, 0.02f);
    }
  }
}

TEST(Engine, TimeAdvancesByTheFixedStepAndCapsLongFrames) {
  TestHost host;
  host.Step(45);
  EXPECT_EQ(Time::frameCount(), 45);
  EXPECT_NEAR(Time::timeAsDouble(), 1.0, 1e-9);
  host.SetTimeScale(2);
  host.clock().Advance(5.0);  // a stall: the next frame counts at most 1/3 s
  host.Step(1);
  // The cap applies before the scale: the 5 s stall becomes 1/3 s unscaled, and scale 2 then makes
  // it 2/3 s of game time.
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 3.0, 1e-6);
  EXPECT_NEAR(Time::deltaTime(), 2.0 / 3.0, 1e-6);
  for (float bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    host.SetTimeScale(bad);
    // A scale that is not finite is refused with one logged error and the old value 2 stays. A
    // negative one is clamped to 0 instead.
    EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f);
    host.Step(1);  // the physics steps still end
  }
  EXPECT_EQ(host.log().Count(LogType::Error), 2u);
  host.SetTimeScale(-1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

TEST(Scenes, SurvivorsStayAcrossLoads) {
  TestHost host;
  host.engine().scenes().RegisterScene("One", [] {
    SceneObject::Create("keeper");
    SceneObject::Create("one-only");
  });
  host.engine().scenes().RegisterScene("Two", [] { SceneObject::Create("two-only"); });
  ASSERT_TRUE(host.LoadScene("One"));
  // Called after scene One has made the object, so survival is a mark on the living object, not
  // something fixed at creation. `one-only` lacks it and goes when Two loads.
  DontDestroyOnLoad(*SceneObject::Find("keeper"));
  ASSERT_TRUE(host.LoadScene("Two"));
  EXPECT_NE(SceneObject::Find("keeper"), nullptr);
  EXPECT_EQ(SceneObject::Find("one-only"), nullptr);
  EXPECT_NE(SceneObject::Find("two-only"), nullptr);
  EXPECT_EQ(host.engine().scenes().activeSceneName(), "Two");
  EXPECT_FALSE(host.LoadScene("Missing"));
  EXPECT_TRUE(host.log().Contains(LogType::Error, "Missing"));
}
