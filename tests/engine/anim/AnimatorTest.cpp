// Animator parameters, triggers and transitions from a controller.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateMachine.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"

namespace engine {
namespace {

// Conditions in one transition must hold together: status 0 leads back to Idle only while reset is
// set as well. Status 1 works from Idle alone, whereas status 2 reaches Win from any state. No
// transition here starts at Moving or Win, so only the Any entries lead out of those two.
constexpr const char* kController = R"({
  "parameters": {"status": "int", "reset": "trigger"},
  "defaultState": "Idle",
  "states": {"Idle": {"length": 1}, "Moving": {"length": 0.7}, "Win": {"length": 2, "loop": false}},
  "transitions": [
    {"from": "Any", "to": "Idle", "conditions": [{"param": "reset", "mode": "If"}, {"param": "status", "mode": "Equals", "value": 0}]},
    {"from": "Idle", "to": "Moving", "conditions": [{"param": "status", "mode": "Equals", "value": 1}]},
    {"from": "Any", "to": "Win", "conditions": [{"param": "status", "mode": "Equals", "value": 2}]}
  ]})";

TEST(Animator, ParametersLeadToStatesAndTriggersAreConsumed) {
  TestHost host;
  auto& anim = SceneObject::Create("model").AddComponent<Animator>();
  anim.set_controller(AnimatorStateMachine::FromJson(kController, "player"));
  EXPECT_EQ(anim.currentStateName(), "Idle");
  // Setting a parameter does not move the state at once; the transition is taken in the next Step.
  anim.SetInteger("status", 1);
  host.Step();
  EXPECT_EQ(anim.currentStateName(), "Moving");
  anim.SetInteger("status", 2);
  host.Step();
  EXPECT_EQ(anim.currentStateName(), "Win");
  anim.SetInteger("status", 0);
  anim.SetTrigger("reset");
  EXPECT_TRUE(anim.IsTriggerSet("reset"));
  host.Step();
  EXPECT_EQ(anim.currentStateName(), "Idle");
  EXPECT_FALSE(anim.IsTriggerSet("reset"));
  // The count is of SetTrigger calls, so it stays at 1 after the transition has used up the
  // trigger itself.
  EXPECT_EQ(anim.TriggerCount("reset"), 1);
  EXPECT_EQ(anim.GetInteger("status"), 0);
}

TEST(Animator, TheCurrentStatesTransitionsHoldAfterPlayAndAfterTheControllerGrows) {
  TestHost host;
  auto& anim = SceneObject::Create("model").AddComponent<Animator>();
  auto machine = AnimatorStateMachine::FromJson(kController, "player");
  ASSERT_NE(machine, nullptr);
  // Status 3 satisfies none of kController's transitions, so a return to Idle on it can only come
  // from this one.
  AnimatorTransition back{"Moving", "Idle", {{"status", AnimatorConditionMode::Equals, 3.0f}}};
  machine->transitions.push_back(back);
  anim.set_controller(machine);
  host.Step();  // in Idle, where nothing holds
  EXPECT_EQ(anim.currentStateName(), "Idle");
  anim.Play("Moving");  // a jump, not a transition
  anim.SetInteger("status", 3);
  host.Step();
  EXPECT_EQ(anim.currentStateName(), "Idle") << "Moving's own transition";
  // A transition added to the running controller counts from the next frame.
  machine->transitions.push_back({"Idle", "Win", {{"status", AnimatorConditionMode::Equals, 4.0f}}});
  // The push_back above may have moved the vector's storage, so an animator holding pointers to
  // the old transitions would read freed memory here.
  anim.SetInteger("status", 4);
  host.Step();
  EXPECT_EQ(anim.currentStateName(), "Win");
  // Any into the current state needs a trigger: without one the state is not entered again.
  anim.SetInteger("status", 2);
  host.Step();
  anim.Play("Win");
  // Status is still 2, so the condition of Any to Win holds in every frame. Entering Win again
  // would restart its time, and the value after the next Step would not be greater than this one.
  const float before = anim.stateTime();
  host.Step();
  EXPECT_EQ(anim.currentStateName(), "Win");
  EXPECT_GT(anim.stateTime(), before) << "not re-entered";
}

TEST(Animator, AStateWhereNothingHoldsIsLeftOnTheFirstChangeOfAnyKind) {
  TestHost host;
  auto& anim = SceneObject::Create("model").AddComponent<Animator>();
  auto machine = AnimatorStateMachine::FromJson(kController, "player");
  ASSERT_NE(machine, nullptr);
  anim.set_controller(machine);
  // One row of the table: a label for the trace, the change to make, and the state expected one
  // frame later.
  struct Step {
    const char* change;
    std::function<void()> make;
    const char* state;
  };
  // The rows share one animator and build on each other, so their order matters. With status 5
  // nothing holds until the third row adds a transition for 5, which must be noticed although no
  // parameter was written. The trigger set in the fourth row stays set while status is 5, and the
  // fifth row completes its pair by writing 0.
  const Step steps[] = {
      {"nothing holds", [&] { anim.SetInteger("status", 5); }, "Idle"},
      {"still nothing", [] {}, "Idle"},
      {"a transition added, no parameter written",
       [&] { machine->transitions.push_back({"Idle", "Win", {{"status", AnimatorConditionMode::Equals, 5.0f}}}); },
       "Win"},
      {"a trigger set while its other condition fails", [&] { anim.SetTrigger("reset"); }, "Win"},
      {"the other condition comes true", [&] { anim.SetInteger("status", 0); }, "Idle"},
      {"back to where the added transition holds", [&] { anim.SetInteger("status", 5); }, "Win"},
      {"nothing more", [] {}, "Win"},
      {"a jump into a state one of whose transitions holds", [&] { anim.Play("Idle"); }, "Win"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.change);
    step.make();
    host.Step();
    EXPECT_EQ(anim.currentStateName(), step.state);
  }
  // The trigger was used up by the move to Idle in the fifth row; the later moves to Win do not
  // need it.
  EXPECT_FALSE(anim.IsTriggerSet("reset"));
}

TEST(Animator, WithoutAControllerParametersAreStillRecorded) {
  TestHost host;
  auto& anim = SceneObject::Create("model").AddComponent<Animator>();
  anim.SetInteger("status", 7);
  anim.SetTrigger("reset");
  // Setting a trigger that is already set still adds to its count.
  anim.SetTrigger("reset");
  host.Step();
  EXPECT_EQ(anim.GetInteger("status"), 7);
  EXPECT_EQ(anim.TriggerCount("reset"), 2);
  EXPECT_EQ(anim.GetInteger("unknown"), 0);
  // The text is valid JSON, but its top level is an array and not an object, so no machine is
  // made.
  EXPECT_EQ(AnimatorStateMachine::FromJson("[1,2]", "bad"), nullptr);
}

TEST(Animator, AValueOfTheWrongKindInAControllerIsReadAsAbsent) {
  // Each once ended the process with a JSON type error.
  const auto machine = AnimatorStateMachine::FromJson(R"({
    "parameters": {"status": {"type": 7, "default": 2}},
    "defaultState": 3,
    "states": {"Idle": {"loop": 1}, "Win": {"loop": false}},
    "transitions": [{"from": 5, "to": "Win", "conditions": [{"param": "status", "mode": [], "value": 2}]}]})",
                                                      "odd");
  ASSERT_NE(machine, nullptr);
  // The number 3 cannot name a state, so the default falls back to Idle. In the same way loop
  // keeps its default of true for the value 1, while Win's real false is obeyed.
  EXPECT_EQ(machine->defaultState, "Idle");
  ASSERT_EQ(machine->states.size(), 2u);
  EXPECT_TRUE(machine->states[0].loop);
  EXPECT_FALSE(machine->states[1].loop);
  ASSERT_EQ(machine->parameters.size(), 1u);
  EXPECT_EQ(machine->parameters[0].type, AnimatorParameterType::Int);
  EXPECT_EQ(machine->parameters[0].defaultValue, 2.0f);
  ASSERT_EQ(machine->transitions.size(), 1u);
  // A source state that is not text becomes Any, and a mode that is not text becomes If; the
  // transition is kept, not dropped.
  EXPECT_EQ(machine->transitions[0].from, "Any");
  EXPECT_EQ(machine->transitions[0].conditions.at(0).mode, AnimatorConditionMode::If);
}

// The resource cache keeps the animators of the blueprints it holds, and it can
// be made before the first animator: at exit it is then taken down after the
// list of animators, and its animators must still leave that list cleanly. In a
// fresh process, so that the holder here is made before any animator.
TEST(AnimatorDeathTest, AnAnimatorTakenDownAtExitAfterTheFirstAnimatorsStaticsLeavesCleanly) {
  // The threadsafe style runs the test program anew for the death test, so animators made by
  // earlier tests in this process cannot have set up the list first.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The static holder registers its destruction before the Animator is constructed. Destruction at
  // exit runs in reverse order, so statics first made by that constructor are gone by the time the
  // holder deletes its animator. A crash there would end the process with something other than
  // code 0.
  EXPECT_EXIT(
      {
        static std::unique_ptr<Animator> kept;
        kept = std::make_unique<Animator>();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine
